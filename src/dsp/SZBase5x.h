#pragma once

#include "dsp/CascadeDesign.h"
#include "dsp/DirectFormOne.h"
#include "dsp/SZBase.h"

#include <cstdint>

// Fifth-order analog prototype, run as a cascade of sections (see
// designCascade) that ramp linearly per sample to their targets and land
// exactly on them.
//
// Why every filter met during a ramp is stable: a second-order section
// 1 + a1 z^-1 + a2 z^-2 is stable exactly inside the triangle |a2| < 1,
// |a1| < 1 + a2, and a first-order one inside |a1| < 1 (with a2 = 0); both
// regions are convex. The targets come from left-half-plane poles through the
// bilinear transform, so they lie inside. A ramp moves each section along the
// straight line from its present coefficients to its target, and a new update
// starts a new line from the present point, which is itself inside; so every
// point ever used is inside. Each frozen filter is thus stable; the change is
// slow (a ramp lasts at least 32 samples) and every ramp ends, after which
// the filter is fixed and any transient decays. Direct form I keeps the real
// past inputs and outputs of each section, so a change of coefficients never
// meets a state built for others.
//
// The coefficients of the fifth-order direct form, in contrast, have no convex
// stable set: a straight line between two stable fifth-order filters can
// cross unstable ones.
class SZBase5x : public SZBase
{
public:
    static constexpr int order = 5;

    void setSampleRate (float rate) override;
    void clearState() override;
    // Neutral sections give silence until the next prototype, which then applies at once.
    void resetCoefficients() override;
    void prepareUpdate() override {}
    // A prototype that gives no finite cascade (see designCascade) is ignored.
    void setAnalogPrototype (const double* denominator, const double* numerator) override;

    void processStereo (double& left, double& right) override
    {
        stepRamp();
        for (int s = 0; s < cascadeSectionCount; ++s)
        {
            filterDirectFormOne (currentCoeffs[s], history1[s], left);
            filterDirectFormOne (currentCoeffs[s], history2[s], right);
        }
    }

    void processMono (double& sample) override
    {
        stepRamp();
        for (int s = 0; s < cascadeSectionCount; ++s)
            filterDirectFormOne (currentCoeffs[s], history1[s], sample);
    }

    CoefficientSet<2> targetCoeffs[cascadeSectionCount] = { silentCoefficients<2>(), silentCoefficients<2>(), silentCoefficients<2>() };
    CoefficientSet<2> currentCoeffs[cascadeSectionCount] = { silentCoefficients<2>(), silentCoefficients<2>(), silentCoefficients<2>() };
    CoefficientSet<2> stepCoeffs[cascadeSectionCount] = { silentCoefficients<2>(), silentCoefficients<2>(), silentCoefficients<2>() };
    ChannelHistory<2> history1[cascadeSectionCount] {};
    ChannelHistory<2> history2[cascadeSectionCount] {};
    int16_t rampCount = 0;
    bool firstUpdate = true;
    int32_t rampLength = 2048;
    double rampLengthAsDouble = 2048.0;

protected:
    void setRampLength (int32_t length);
    void applyPrototype (const AnalogPrototype<order>& prototype);

private:
    // One ramp step; the step that ends the ramp lands exactly on the targets.
    void stepRamp()
    {
        if (rampCount >= rampLength)
            return;
        ++rampCount;
        for (int s = 0; s < cascadeSectionCount; ++s)
        {
            if (rampCount == rampLength)
                copyFilterCoefficients (targetCoeffs[s], currentCoeffs[s]);
            else
                addRampStep (currentCoeffs[s], stepCoeffs[s]);
        }
    }
};
