#pragma once

#include "chain/FlushTiny.h"
#include "chain/StereoLanes.h"

// Fixed recursive low-pass of order N with a symmetric numerator, run in direct form on
// two channels with shared coefficients. The saturation stage uses one object to
// interpolate its zero-stuffed input and a second one to decimate its output.
template <int Order>
class RecursiveLowPass {
public:
    static constexpr int taps = Order + 1;

    // Channel 1 is the left sample, channel 2 the right one.
    void processStereo(double& left, double& right) {
        Double2 pair = {left, right};
        pair = step<StereoLanes>(pair);
        left = pair[0];
        right = pair[1];
    }

    // Filters one sample of channel 1; channel 2's history is left as it is.
    void processMono(double& sample) { sample = step<MonoLane>(sample); }

    void clear();

protected:
    // numeratorHalf holds b(0) .. b(Order / 2), denominator holds a(0) .. a(Order).
    RecursiveLowPass(const double* numeratorHalf, const double* denominator);

private:
    template <typename Lanes>
    typename Lanes::Value step(typename Lanes::Value x);

    double b[taps];
    double a[taps];
    // History slots interleave the two channels: [k][0] channel 1, [k][1] channel 2.
    // inputs[k] is x[n-k]; outputs[k] is y[n-1-k].
    alignas(16) double inputs[taps][2];
    alignas(16) double outputs[Order][2];
};

template <int Order>
template <typename Lanes>
inline typename Lanes::Value RecursiveLowPass<Order>::step(typename Lanes::Value x) {
    using Value = typename Lanes::Value;
    for (int k = Order; k > 0; --k)
        Lanes::store(inputs[k], Lanes::load(inputs[k - 1]));
    Lanes::store(inputs[0], x);

    Value sum = b[0] * (x + Lanes::load(inputs[Order]));
    for (int k = 1; k <= (Order - 1) / 2; ++k)
        sum += b[k] * (Lanes::load(inputs[k]) + Lanes::load(inputs[Order - k]));
    if (Order % 2 == 0) sum += b[Order / 2] * Lanes::load(inputs[Order / 2]);

    // Oldest outputs first so the newest one, which the recursion waits for, comes last.
    for (int k = Order; k > 0; --k) sum -= a[k] * Lanes::load(outputs[k - 1]);

    const Value y = flushTiny(sum);
    for (int k = Order - 1; k > 0; --k)
        Lanes::store(outputs[k], Lanes::load(outputs[k - 1]));
    Lanes::store(outputs[0], y);
    return y;
}

// 14th order: interpolates and decimates by two around the saturation at rates of
// 68100 Hz and above.
class OversamplingFilter2x : public RecursiveLowPass<14> {
public:
    OversamplingFilter2x();
};

// 15th order: interpolates and decimates by four around the saturation below 68100 Hz.
class OversamplingFilter4x : public RecursiveLowPass<15> {
public:
    OversamplingFilter4x();
};
