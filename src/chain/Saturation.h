#pragma once

#include "dsp/StereoLanes.h"

// Both limits of a value at once; a NaN passes unchanged.
inline double limited (double v, double bound)
{
    return v > bound ? bound : (v < -bound ? -bound : v);
}

inline Double2 limited (Double2 v, double bound)
{
    const Double2 upper = { bound, bound };
    const Double2 lower = -upper;
    v = v > upper ? upper : v;
    return v < lower ? lower : v;
}

// The tube-like curve of the saturation stage, in place: a [7/6] Pade approximant of
// tanh(0.3 v), clipped to +-1, plus second- and third-harmonic Chebyshev terms at -20
// and -25 dB, the constant of the second term removed, scaled by 2.7. Monotonic and
// asymmetric: the output runs from -3.0881678421986063 to 2.0081678421986062. Works on
// one sample or on a left/right pair.
template <typename Value>
inline void saturate (Value& v)
{
    // From |u| = 4.9718 up the approximant stays above 1 and is clipped anyway; limiting
    // u first keeps it from overflowing (inf / inf) for huge inputs.
    const Value u = limited (0.3 * v, 5.0);
    const Value s = u * u;
    const Value t = limited (u * (((s + 378.0) * s + 17325.0) * s + 135135.0) / (((28.0 * s + 3150.0) * s + 62370.0) * s + 135135.0),
                             1.0);
    // 2.7 (t - 0.1 (2t^2 - 1) - c (4t^3 - 3t) - 0.1) with its constants cancelled and
    // gathered by powers of t, so that zero maps to exactly zero.
    constexpr double c = 0.05623413251903491;
    constexpr double linear = 2.7 * (1.0 + 3.0 * c), square = 2.7 * -0.2, cube = 2.7 * -4.0 * c;
    v = t * (linear + t * (square + t * cube));
}
