/*
 * Evaluates the taper, multiplying by 0.0125, which is 1 / 80.
 */
#include "dsp/AudioTaper.h"

#include <cmath>

float audioTaper (float x)
{
    return (std::pow (81.0f, x) - 1.0f) * 0.0125f;
}
