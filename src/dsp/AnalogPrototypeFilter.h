#pragma once

#include "dsp/BilinearTransform.h"
#include "dsp/SZBase.h"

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

// Last inputs and outputs of one channel, most recent first.
template <int Order>
struct ChannelHistory
{
    double x[static_cast<std::size_t> (Order)];
    double y[static_cast<std::size_t> (Order)];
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
        history1 = {};
        history2 = {};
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
    ChannelHistory<Order> history1 {};
    ChannelHistory<Order> history2 {};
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

    // Direct form I, in place.
    void filter (ChannelHistory<Order>& history, double& sample) const
    {
        const double x = sample;
        double y = currentCoeffs.b[0] * x;
        for (int k = 0; k < Order; ++k)
            y += currentCoeffs.b[k + 1] * history.x[k] - currentCoeffs.a[k + 1] * history.y[k];

        for (int k = Order - 1; k > 0; --k)
        {
            history.x[k] = history.x[k - 1];
            history.y[k] = history.y[k - 1];
        }
        history.x[0] = x;
        history.y[0] = y;
        sample = y;
    }

private:
    static constexpr CoefficientSet<Order> neutralCoefficients()
    {
        CoefficientSet<Order> set {};
        set.a[0] = 1.0;
        return set;
    }
};
