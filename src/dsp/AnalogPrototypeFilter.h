#pragma once

#include "dsp/BilinearTransform.h"
#include "dsp/DirectFormOne.h"
#include "dsp/SZBase.h"

#include <cstdint>

// Machinery of SZBase2x: the bilinear transform of an analog prototype of the
// given order, a linear per-sample ramp of the direct-form coefficients and a
// direct-form-I filter on two channels with shared coefficients. Linear ramps
// are safe up to second order only: there the stable coefficients form a
// convex triangle, so every point between two stable filters is stable.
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
        targetCoeffs = silentCoefficients<Order>();
        currentCoeffs = silentCoefficients<Order>();
        stepCoeffs = silentCoefficients<Order>();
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
        setRampSteps (targetCoeffs, currentCoeffs, stepCoeffs, 1.0 / rampLengthAsDouble);
    }

    CoefficientSet<Order> targetCoeffs = silentCoefficients<Order>();
    CoefficientSet<Order> currentCoeffs = silentCoefficients<Order>();
    CoefficientSet<Order> stepCoeffs = silentCoefficients<Order>();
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
        addRampStep (currentCoeffs, stepCoeffs);
        return rampCount == rampLength;
    }

    // Lands a finished ramp exactly on its target instead of the accumulated sum.
    void copyTargetToCurrent() { copyFilterCoefficients (targetCoeffs, currentCoeffs); }

    void filter (ChannelHistory<Order>& history, double& sample) const
    {
        filterDirectFormOne (currentCoeffs, history, sample);
    }
};
