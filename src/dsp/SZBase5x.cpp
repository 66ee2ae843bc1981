#include "dsp/SZBase5x.h"

#include "dsp/RampLength.h"

void SZBase5x::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    setRampLength (rampLengthForRate (rate, 1024));
}

void SZBase5x::clearState()
{
    for (int s = 0; s < cascadeSectionCount; ++s)
    {
        history1[s] = {};
        history2[s] = {};
    }
}

void SZBase5x::resetCoefficients()
{
    for (int s = 0; s < cascadeSectionCount; ++s)
    {
        targetCoeffs[s] = silentCoefficients<2>();
        currentCoeffs[s] = silentCoefficients<2>();
        stepCoeffs[s] = silentCoefficients<2>();
    }
    firstUpdate = true;
    rampCount = 0;
}

void SZBase5x::setAnalogPrototype (const double* denominator, const double* numerator)
{
    if (! designCascade (denominator, numerator, sampleRate, targetCoeffs))
        return;

    if (firstUpdate)
    {
        for (int s = 0; s < cascadeSectionCount; ++s)
            copyFilterCoefficients (targetCoeffs[s], currentCoeffs[s]);
        firstUpdate = false;
    }

    // A new prototype during a ramp ramps on from wherever the sections are.
    rampCount = 0;
    for (int s = 0; s < cascadeSectionCount; ++s)
        setRampSteps (targetCoeffs[s], currentCoeffs[s], stepCoeffs[s], 1.0 / rampLengthAsDouble);
}

void SZBase5x::setRampLength (int32_t length)
{
    rampLength = length;
    rampLengthAsDouble = length;
}

void SZBase5x::applyPrototype (const AnalogPrototype<order>& prototype)
{
    setAnalogPrototype (prototype.denominator, prototype.numerator);
}
