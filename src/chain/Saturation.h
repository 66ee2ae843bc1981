#pragma once

#include "dsp/StereoLanes.h"

// Both limits of a value at once, in place; a NaN passes unchanged. Works on a sample or
// on each lane of a vector (Double2 or Double4), taken by reference so that a vector
// wider than the baseline never crosses a call.
template <typename Value>
inline void limit (Value& v, double bound)
{
    const Value upper = Value {} + bound;
    const Value lower = -upper;
    v = v > upper ? upper : v;
    v = v < lower ? lower : v;
}

// The tube-like curve of the saturation stage, in place: a [7/6] Pade approximant of
// tanh(0.3 v), clipped to +-1, plus second- and third-harmonic Chebyshev terms at -20
// and -25 dB, the constant of the second term removed, scaled by 2.7. Monotonic and
// asymmetric: the output runs from -3.0881678421986063 to 2.0081678421986062. Works on
// one sample, on a left/right pair or on two pairs.
template <typename Value>
inline void saturate (Value& v)
{
    // From |u| = 4.9718 up the approximant stays above 1 and is clipped anyway; limiting
    // u first keeps it from overflowing (inf / inf) for huge inputs.
    Value u = 0.3 * v;
    limit (u, 5.0);
    const Value s = u * u;
    Value t = u * (((s + 378.0) * s + 17325.0) * s + 135135.0) / (((28.0 * s + 3150.0) * s + 62370.0) * s + 135135.0);
    limit (t, 1.0);
    // 2.7 (t - 0.1 (2t^2 - 1) - c (4t^3 - 3t) - 0.1) with its constants cancelled and
    // gathered by powers of t, so that zero maps to exactly zero.
    constexpr double c = 0.05623413251903491;
    constexpr double linear = 2.7 * (1.0 + 3.0 * c), square = 2.7 * -0.2, cube = 2.7 * -4.0 * c;
    v = t * (linear + t * (square + t * cube));
}

// The curve over n successive values in place. Pairs go two at a time, in one register
// where the processor has four lanes: each lane takes the same steps, so the results
// equal those of one pair at a time bit for bit.
inline void saturate (double* run, int n)
{
    for (int k = 0; k < n; ++k)
        saturate (run[k]);
}

inline void saturate (Double2* run, int n)
{
    int k = 0;
    for (; k + 2 <= n; k += 2)
    {
        // Joined and split in registers: one wide load over two narrow stores just made
        // by the stage before would wait for them to reach the cache.
        Double4 pairs = __builtin_shufflevector (run[k], run[k + 1], 0, 1, 2, 3);
        saturate (pairs);
        run[k] = __builtin_shufflevector (pairs, pairs, 0, 1);
        run[k + 1] = __builtin_shufflevector (pairs, pairs, 2, 3);
    }
    if (k < n)
        saturate (run[k]);
}
