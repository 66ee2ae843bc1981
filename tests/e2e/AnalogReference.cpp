#include "AnalogReference.h"

#include "chain/OrvanePtc.h"
#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"
#include "parameters/ParameterTable.h"

#include <cmath>

namespace uma::e2e
{
namespace
{
constexpr double pi = 3.14159265358979323846;

template <int Order>
Complex evaluate (const double* c, Complex s)
{
    Complex value = 0.0;
    for (int i = Order; i >= 0; --i)
        value = value * s + c[i];
    return value;
}

template <int Order>
Complex evaluate (const AnalogPrototype<Order>& prototype, Complex s)
{
    return evaluate<Order> (prototype.numerator, s) / evaluate<Order> (prototype.denominator, s);
}

// s = j 2 fs tan(pi f / fs): the bilinear transform without prewarping maps it to f.
Complex warpedFrequency (double hostRate, double hz)
{
    const double rate = equaliserRate (hostRate);
    return { 0.0, 2.0 * rate * std::tan (pi * hz / rate) };
}

template <class Section>
Complex sectionResponse (float frequency, float amount, double hostRate, Complex s)
{
    Section section;
    section.setSampleRate (static_cast<float> (equaliserRate (hostRate)));
    section.setFrequency (frequency);
    section.setAmount (amount);
    return evaluate (section.analogPrototype(), s);
}

std::vector<Setting> withStages (bool midRangeOn, std::vector<Setting> controls)
{
    controls.insert (controls.begin(), { { saturationOn, 0.0f },
                                         { meqOn, midRangeOn ? 1.0f : 0.0f },
                                         { eqpOn, midRangeOn ? 0.0f : 1.0f } });
    return controls;
}
} // namespace

double equaliserRate (double hostRate)
{
    const auto rate = static_cast<float> (hostRate);
    return rate < 68100.0f ? 2.0f * rate : rate;
}

std::vector<Setting> stageAloneSettings (const MidRangeControls& c)
{
    return withStages (true, { { meqLowFreq, c.lowFreq },
                               { meqLowPeak, c.lowPeak },
                               { meqMidFreq, c.midFreq },
                               { meqMidDip, c.midDip },
                               { meqHighFreq, c.highFreq },
                               { meqHighPeak, c.highPeak } });
}

std::vector<Setting> stageAloneSettings (const ProgramControls& c)
{
    return withStages (false, { { eqpLowFreq, c.lowFreq },
                                { eqpLowBoost, c.lowBoost },
                                { eqpLowAtten, c.lowAtten },
                                { eqpHighBoostFreq, c.highBoostFreq },
                                { eqpHighBoost, c.highBoost },
                                { eqpHighBoostBandwidth, c.bandwidth },
                                { eqpHighAttenFreq, c.highAttenFreq },
                                { eqpHighAtten, c.highAtten } });
}

Complex analogResponse (const MidRangeControls& c, double hostRate, double hz)
{
    const Complex s = warpedFrequency (hostRate, hz);
    return OrvanePtc::meqMakeUpGain * sectionResponse<PultecMeq5Low> (c.lowFreq, c.lowPeak, hostRate, s)
           * sectionResponse<PultecMeq5Mid> (c.midFreq, c.midDip, hostRate, s)
           * sectionResponse<PultecMeq5High> (c.highFreq, c.highPeak, hostRate, s);
}

Complex analogResponse (const ProgramControls& c, double hostRate, double hz)
{
    PultecEqp1a eq;
    eq.setSampleRate (static_cast<float> (equaliserRate (hostRate)));
    eq.setLowFrequency (c.lowFreq);
    eq.setLowBoost (c.lowBoost);
    eq.setLowAtten (c.lowAtten);
    eq.setHighBoostFrequency (c.highBoostFreq);
    eq.setHighBoost (c.highBoost);
    eq.setBandwidth (c.bandwidth);
    eq.setHighAttenFrequency (c.highAttenFreq);
    eq.setHighAtten (c.highAtten);
    return OrvanePtc::eqpMakeUpGain * evaluate (eq.analogPrototype(), warpedFrequency (hostRate, hz));
}

} // namespace uma::e2e
