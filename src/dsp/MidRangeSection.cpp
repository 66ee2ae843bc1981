/*
 * Stores clamped controls; coefficients change only when updateCoefficients runs, which passes the
 * current analog prototype to applyPrototype to start a ramp toward it.
 */
#include "dsp/MidRangeSection.h"

#include "dsp/ControlValue.h"
#include "dsp/RampLength.h"
#include "dsp/SelectorPosition.h"

void MidRangeSection::setFrequency (float x)
{
    frequency = clampToUnit (x);
}

void MidRangeSection::setAmount (float x)
{
    amount = clampToUnit (x);
}

void MidRangeSection::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    setRampLength (rampLengthForRate (rate, 32));
}

void MidRangeSection::updateCoefficients()
{
    prepareUpdate();
    applyPrototype (analogPrototype());
}

int MidRangeSection::position() const
{
    // Positions count from 1.
    return 1 + selectorPosition (frequency, positionCount);
}

int MidRangeSection::rateBand() const
{
    return thresholdsExceeded (sampleRate, bandLimits, bandLimitCount);
}

AnalogPrototype<2> MidRangeSection::peakPrototype (double loadResistance, const SectionElements& elements)
{
    // Both lists share the ratio R + Pa + Pb to R in their constant and s^2 terms, so the two give
    // equal gain at both ends of the band and differ only through the s term.
    const double R = loadResistance;
    const double L = elements.inductance;
    const double C = elements.capacitance;
    const double Pa = elements.bridgedResistance;
    const double Pb = elements.seriesResistance;
    return { { R + Pa + Pb, C * Pa * (Pb + R), C * L * (R + Pa + Pb) },
             { R, R * C * Pa, R * C * L } };
}
