#include "dsp/SZBase5x.h"

#include "dsp/RampLength.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// How far a section's poles and mix are from another's; g on a log scale.
double distance (const SectionParameters& x, const SectionParameters& y)
{
    const double poleShift = x.g > 0.0 && y.g > 0.0 ? std::abs (std::log (x.g / y.g)) : 1.0e3;
    return poleShift + std::abs (x.k - y.k) + std::abs (x.highPass - y.highPass) + std::abs (x.bandPass - y.bandPass)
           + std::abs (x.lowPass - y.lowPass);
}

// The share of an old section's state that a new section takes over: all of
// it for the same section, none from this distance on.
constexpr double carryRange = 0.5;

// A pure-gain section is run as its gain alone.
void setSteps (const SectionParameters* sections, SectionStep* steps)
{
    for (int s = 0; s < cascadeSectionCount; ++s)
        steps[s] = sectionStep (sections[s], isPureGain (sections[s]), cascadeSectionOrders[s]);
}

// A pure-gain section never updates its state: keep it at zero, so that a section
// taking its place later starts from rest.
void clearPureGainStates (const SectionParameters* sections, SectionState* states)
{
    for (int s = 0; s < cascadeSectionCount; ++s)
        if (isPureGain (sections[s]))
            states[s] = {};
}
} // namespace

void SZBase5x::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    setRampLength (rampLengthForRate (rate, 1024));
}

void SZBase5x::clearState()
{
    for (int s = 0; s < cascadeSectionCount; ++s)
        states[s] = previousStates[s] = {};
}

void SZBase5x::resetCoefficients()
{
    for (int s = 0; s < cascadeSectionCount; ++s)
        currentCoeffs[s] = previousCoeffs[s] = {};
    setSteps (currentCoeffs, currentSteps);
    setSteps (previousCoeffs, previousSteps);
    firstUpdate = true;
    targetWaiting = false;
    rampCount = 0;
}

void SZBase5x::setAnalogPrototype (const double* denominator, const double* numerator)
{
    std::copy (denominator, denominator + order + 1, waitingPrototype.denominator);
    std::copy (numerator, numerator + order + 1, waitingPrototype.numerator);
    targetWaiting = true;

    if (firstUpdate)
    {
        SectionParameters designed[cascadeSectionCount];
        targetWaiting = false;
        if (! designCascade (denominator, numerator, sampleRate, designed))
            return;
        std::copy (designed, designed + cascadeSectionCount, currentCoeffs);
        setSteps (currentCoeffs, currentSteps);
        clearPureGainStates (currentCoeffs, states);
        firstUpdate = false;
        rampCount = static_cast<int16_t> (rampLength);
        return;
    }

    if (rampCount >= rampLength)
        startFade();
}

bool SZBase5x::startFade()
{
    targetWaiting = false;
    SectionParameters designed[cascadeSectionCount];
    if (! designCascade (waitingPrototype.denominator, waitingPrototype.numerator, sampleRate, designed))
        return false;

    // The two second-order sections are interchangeable: each takes the place
    // of the running section it is nearer to, so that most state carries over.
    if (distance (designed[0], currentCoeffs[1]) + distance (designed[1], currentCoeffs[0])
        < distance (designed[0], currentCoeffs[0]) + distance (designed[1], currentCoeffs[1]))
        std::swap (designed[0], designed[1]);

    std::copy (currentCoeffs, currentCoeffs + cascadeSectionCount, previousCoeffs);
    std::copy (currentSteps, currentSteps + cascadeSectionCount, previousSteps);
    std::copy (states, states + cascadeSectionCount, previousStates);

    for (int s = 0; s < cascadeSectionCount; ++s)
    {
        const double carry = std::max (0.0, 1.0 - distance (designed[s], previousCoeffs[s]) / carryRange);
        for (int channel = 0; channel < 2; ++channel)
        {
            states[s].s1[channel] *= carry;
            states[s].s2[channel] *= carry;
        }
    }
    std::copy (designed, designed + cascadeSectionCount, currentCoeffs);
    setSteps (currentCoeffs, currentSteps);
    clearPureGainStates (currentCoeffs, states);
    rampCount = 0;
    return true;
}

// A new length ends a running fade: its weights would jump anyway.
void SZBase5x::setRampLength (int32_t length)
{
    rampLength = length;
    rampLengthAsDouble = length;
    rampCount = static_cast<int16_t> (length);
}

void SZBase5x::applyPrototype (const AnalogPrototype<order>& prototype)
{
    setAnalogPrototype (prototype.denominator, prototype.numerator);
}
