#include "dsp/MidRangeSection.h"

#include "dsp/ControlValue.h"
#include "dsp/RampLength.h"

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

AnalogPrototype<2> MidRangeSection::peakPrototype (double loadResistance, const SectionElements& elements)
{
    const double R = loadResistance;
    const double L = elements.inductance;
    const double C = elements.capacitance;
    const double Pa = elements.bridgedResistance;
    const double Pb = elements.seriesResistance;
    return { { R + Pa + Pb, C * Pa * (Pb + R), C * L * (R + Pa + Pb) },
             { R, R * C * Pa, R * C * L } };
}
