/*
 * Builds the response the plug-in should measure with one equaliser stage on, from the same DSP
 * classes the plug-in uses. Each stage's analog prototype is built at the equaliser rate and
 * evaluated at the imaginary frequency that the unwarped bilinear transform maps to the test
 * frequency, then scaled by the chain's make-up gain. stageAloneSettings gives the host settings
 * that switch on just that stage with the same controls. A test opens the plug-in with those
 * settings and compares its measurement with analogResponse for the same controls and host rate.
 * The mid-range stage is a product of three section responses; the program stage is evaluated as
 * one network.
 */
#include "AnalogReference.h"

#include "chain/OrvanePtc.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"
#include "parameters/ParameterTable.h"

namespace uma::e2e
{
namespace
{
// Ratio of the prototype's numerator and denominator polynomials at s, each evaluated with degree
// Order.
template <int Order>
Complex evaluate (const AnalogPrototype<Order>& prototype, Complex s)
{
    return test::evaluate (prototype.numerator, Order, s) / test::evaluate (prototype.denominator, Order, s);
}

// s = j 2 fs tan(pi f / fs): the bilinear transform without prewarping maps it to f.
Complex warpedFrequency (double hostRate, double hz)
{
    // Uses equaliserRate, not the host rate, because the warp must follow the rate the filters run
    // at: at 44100 Hz the tangent is taken at 88200 Hz.
    return { 0.0, test::warpedAnalogFrequency (hz, equaliserRate (hostRate)) };
}

template <class Section>
Complex sectionResponse (float frequency, float amount, double hostRate, Complex s)
{
    // A fresh section for every call, so nothing from an earlier evaluation carries over.
    Section section;
    section.setSampleRate (static_cast<float> (equaliserRate (hostRate)));
    section.setFrequency (frequency);
    section.setAmount (amount);
    return evaluate (section.analogPrototype(), s);
}

std::vector<Setting> withStages (bool midRangeOn, std::vector<Setting> controls)
{
    // The three stage switches go in front of the stage's own controls: saturation off, and
    // exactly one of meqOn and eqpOn at 1.
    controls.insert (controls.begin(), { { saturationOn, 0.0f },
                                         { meqOn, midRangeOn ? 1.0f : 0.0f },
                                         { eqpOn, midRangeOn ? 0.0f : 1.0f } });
    return controls;
}
} // namespace

double equaliserRate (double hostRate)
{
    // The comparison and the doubling run in float before widening: 44100 becomes 88200, 48000
    // becomes 96000, and 96000 stays 96000.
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
    return withStages (false, { { eqpLowFreq, c.lowFrequency },
                                { eqpLowBoost, c.lowBoost },
                                { eqpLowAtten, c.lowAtten },
                                { eqpHighBoostFreq, c.highBoostFrequency },
                                { eqpHighBoost, c.highBoost },
                                { eqpHighBoostBandwidth, c.bandwidth },
                                { eqpHighAttenFreq, c.highAttenFrequency },
                                { eqpHighAtten, c.highAtten } });
}

Complex analogResponse (const MidRangeControls& c, double hostRate, double hz)
{
    const Complex s = warpedFrequency (hostRate, hz);
    // The three sections are in series, so their responses multiply at the same s, with
    // meqMakeUpGain applied once to the product.
    return OrvanePtc::meqMakeUpGain * sectionResponse<PultecMeq5Low> (c.lowFreq, c.lowPeak, hostRate, s)
           * sectionResponse<PultecMeq5Mid> (c.midFreq, c.midDip, hostRate, s)
           * sectionResponse<PultecMeq5High> (c.highFreq, c.highPeak, hostRate, s);
}

Complex analogResponse (const ProgramControls& c, double hostRate, double hz)
{
    PultecEqp1a eq;
    eq.setSampleRate (static_cast<float> (equaliserRate (hostRate)));
    // test::setProgramControls sets all eight controls on one network, so the branches interact as
    // they do in the plug-in.
    test::setProgramControls (eq, c);
    return OrvanePtc::eqpMakeUpGain * evaluate (eq.analogPrototype(), warpedFrequency (hostRate, hz));
}

} // namespace uma::e2e
