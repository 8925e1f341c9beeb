/*
 * Clamps a stored colour number into the 0x00BBGGRR range, dropping any fraction towards zero.
 */
#include "bgrcolour.h"

#include <cmath>

namespace Bgr {

quint32 fromStored(double stored)
{
    if (!std::isfinite(stored) || stored <= 0)
        return black;
    if (stored >= double(white))
        return white;
    return quint32(stored);
}

} // namespace Bgr
