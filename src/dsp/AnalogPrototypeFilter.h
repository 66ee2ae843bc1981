#pragma once

#include "dsp/BilinearTransform.h"
#include "dsp/SZBase.h"
#include "dsp/StereoLanes.h"

#include <cstddef>
#include <cstdint>

// Digital filter H(z) = (b0 + b1 z^-1 + ... + bN z^-N) / (1 + a1 z^-1 + ... + aN z^-N).
// a[0] is not used by the difference equation; in a target set it holds the
// transformed a0 that the other entries were divided by.
template <int Order>
struct CoefficientSet
{
    double a[static_cast<std::size_t> (Order) + 1];
    double b[static_cast<std::size_t> (Order) + 1];
};

// Last inputs and outputs, most recent first, of both channels interleaved as
// [channel 1, channel 2] so that a stereo step runs both in one register and a mono
// step uses channel 1 alone.
template <int Order>
struct ChannelHistory
{
    alignas (16) double x[static_cast<std::size_t> (Order)][2];
    alignas (16) double y[static_cast<std::size_t> (Order)][2];
};

// Machinery of SZBase2x: the bilinear transform of an analog prototype of the
// given order, a linear per-sample ramp of the direct-form coefficients and a
// direct-form-I filter on two channels with shared coefficients. Such a ramp
// is safe up to second order only: there the stable coefficients form a
// convex triangle, so every filter between two stable ones is stable.
template <int Order>
class AnalogPrototypeFilter : public SZBase
{
public:
    static constexpr int order = Order;

    void clearState() override
    {
        history = {};
    }

    // Neutral coefficients give silence (all b are 0) until the next prototype,
    // which then applies at once.
    void resetCoefficients() override
    {
        targetCoeffs = neutralCoefficients();
        currentCoeffs = neutralCoefficients();
        stepCoeffs = neutralCoefficients();
        firstUpdate = true;
        rampCount = 0;
    }

    void prepareUpdate() override {}

    void setAnalogPrototype (const double* denominator, const double* numerator) override
    {
        const double rate = sampleRate;
        const double a0 = bilinearCoefficient (denominator, Order, 0, rate);
        targetCoeffs.a[0] = a0;
        for (int k = 1; k <= Order; ++k)
            targetCoeffs.a[k] = bilinearCoefficient (denominator, Order, k, rate) / a0;
        for (int k = 0; k <= Order; ++k)
            targetCoeffs.b[k] = bilinearCoefficient (numerator, Order, k, rate) / a0;

        if (firstUpdate)
        {
            copyTargetToCurrent();
            firstUpdate = false;
        }

        // A new prototype during a ramp ramps on from wherever the coefficients are.
        rampCount = 0;
        const double stepScale = 1.0 / rampLengthAsDouble;
        for (int k = 1; k <= Order; ++k)
            stepCoeffs.a[k] = (targetCoeffs.a[k] - currentCoeffs.a[k]) * stepScale;
        for (int k = 0; k <= Order; ++k)
            stepCoeffs.b[k] = (targetCoeffs.b[k] - currentCoeffs.b[k]) * stepScale;
    }

    CoefficientSet<Order> targetCoeffs = neutralCoefficients();
    CoefficientSet<Order> currentCoeffs = neutralCoefficients();
    CoefficientSet<Order> stepCoeffs = neutralCoefficients();
    ChannelHistory<Order> history {};
    int16_t rampCount = 0;
    bool firstUpdate = true;
    int32_t rampLength = 2048;
    double rampLengthAsDouble = 2048.0;

protected:
    AnalogPrototypeFilter() = default;

    void setRampLength (int32_t length)
    {
        rampLength = length;
        rampLengthAsDouble = length;
    }

    void applyPrototype (const AnalogPrototype<Order>& prototype)
    {
        setAnalogPrototype (prototype.denominator, prototype.numerator);
    }

    // One ramp step; returns true when this step ended the ramp.
    bool advanceRamp()
    {
        if (rampCount >= rampLength)
            return false;
        ++rampCount;
        for (int k = 1; k <= Order; ++k)
            currentCoeffs.a[k] += stepCoeffs.a[k];
        for (int k = 0; k <= Order; ++k)
            currentCoeffs.b[k] += stepCoeffs.b[k];
        return rampCount == rampLength;
    }

    // Lands a finished ramp exactly on its target instead of the accumulated sum.
    void copyTargetToCurrent()
    {
        for (int k = 1; k <= Order; ++k)
            currentCoeffs.a[k] = targetCoeffs.a[k];
        for (int k = 0; k <= Order; ++k)
            currentCoeffs.b[k] = targetCoeffs.b[k];
    }

    // Direct form I, in place, on a left/right pair (Lanes = StereoLanes) or on
    // channel 1 (MonoLane).
    template <typename Lanes>
    void filter (typename Lanes::Value& sample)
    {
        using Value = typename Lanes::Value;
        const Value x = sample;
        Value y = currentCoeffs.b[0] * x;
        for (int k = 0; k < Order; ++k)
            y += currentCoeffs.b[k + 1] * Lanes::load (history.x[k]) - currentCoeffs.a[k + 1] * Lanes::load (history.y[k]);

        for (int k = Order - 1; k > 0; --k)
        {
            Lanes::store (history.x[k], Lanes::load (history.x[k - 1]));
            Lanes::store (history.y[k], Lanes::load (history.y[k - 1]));
        }
        Lanes::store (history.x[0], x);
        Lanes::store (history.y[0], y);
        sample = y;
    }

    // The same on n successive values with fixed coefficients (no ramp running), the
    // history in registers over the run.
    template <typename Lanes>
    void filterRun (typename Lanes::Value* run, int n)
    {
        using Value = typename Lanes::Value;
        const CoefficientSet<Order> c = currentCoeffs;
        Value xs[static_cast<std::size_t> (Order)], ys[static_cast<std::size_t> (Order)];
        for (int k = 0; k < Order; ++k)
        {
            xs[k] = Lanes::load (history.x[k]);
            ys[k] = Lanes::load (history.y[k]);
        }
        for (int i = 0; i < n; ++i)
        {
            const Value x = run[i];
            Value y = c.b[0] * x;
            for (int k = 0; k < Order; ++k)
                y += c.b[k + 1] * xs[k] - c.a[k + 1] * ys[k];
            for (int k = Order - 1; k > 0; --k)
            {
                xs[k] = xs[k - 1];
                ys[k] = ys[k - 1];
            }
            xs[0] = x;
            ys[0] = y;
            run[i] = y;
        }
        for (int k = 0; k < Order; ++k)
        {
            Lanes::store (history.x[k], xs[k]);
            Lanes::store (history.y[k], ys[k]);
        }
    }

    void filterStereo (double& left, double& right)
    {
        Double2 pair = { left, right };
        filter<StereoLanes> (pair);
        left = pair[0];
        right = pair[1];
    }

private:
    static constexpr CoefficientSet<Order> neutralCoefficients()
    {
        CoefficientSet<Order> set {};
        set.a[0] = 1.0;
        return set;
    }
};
