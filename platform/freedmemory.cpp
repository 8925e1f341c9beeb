#include "freedmemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    // Also the whole free pages inside the heap, not only at its top.
    malloc_trim(0);
#endif
}
