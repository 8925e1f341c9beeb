#include "freedmemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h> // brings __GLIBC__ where it is glibc's
#endif

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    // Also the whole free pages inside the heap, not only at its top.
    malloc_trim(0);
#endif
}
