/*
 * Turns the eight normalised controls into the element values of one passive fifth-order network,
 * then expands that network into an exact transfer function in s, which updateCoefficients hands
 * to the cascade fade of SZBase5x. elements picks the capacitors and the resonator from the
 * selector positions and scales the resonator by the factor of the current rate band. It then maps
 * the potentiometers onto resistances, and analogPrototype multiplies the impedances out into
 * numerator and denominator polynomials. rateBand reads sampleRate, so the element values follow
 * the last setSampleRate.
 */
#include "dsp/PultecEqp1a.h"

#include "dsp/AudioTaper.h"
#include "dsp/ControlValue.h"
#include "dsp/Polynomial.h"
#include "dsp/RampLength.h"
#include "dsp/SelectorPosition.h"

#include <iterator>

namespace
{
// Capacitor pair per low-frequency position: Cla bridges the low-attenuation resistance, Clb the
// low-boost one.
struct LowCapacitors
{
    double Cla, Clb;
};
constexpr LowCapacitors lowCapacitors[] = {
    { 100e-9, 2.2e-6 }, // 20 Hz
    { 47e-9, 1e-6 },    // 30 Hz
    { 22e-9, 0.47e-6 }, // 60 Hz
    { 15e-9, 0.33e-6 }, // 100 Hz
};

// 5, 10 and 20 kHz.
constexpr double highAttenCapacitors[] = { 150e-9, 94e-9, 47e-9 };

// L and C of the resonator are scaled by the same factor per rate band: the
// resonance moves, its characteristic impedance stays.
struct HighBoostStep
{
    double inductance, capacitance;
    double bandFactor[6];
};
constexpr HighBoostStep highBoostSteps[] = {
    { 0.175, 15e-9, { 1.022, 1.026, 1.034, 1.036, 1.036, 1.036 } }, // 3 kHz
    { 0.1, 15e-9, { 1.002, 1.004, 1.022, 1.018, 1.018, 1.018 } },   // 4 kHz
    { 0.09, 10e-9, { 1.016, 1.022, 1.05, 1.052, 1.052, 1.052 } },   // 5 kHz
    { 0.047, 6.8e-9, { 0.986, 1.004, 1.088, 1.09, 1.11, 1.11 } },   // 8 kHz
    { 0.035, 6.8e-9, { 0.844, 0.878, 0.99, 1.0, 1.02, 1.02 } },     // 10 kHz
    { 0.023, 6.8e-9, { 0.79, 0.836, 0.992, 1.006, 1.032, 1.038 } }, // 12 kHz
    { 0.019, 3.3e-9, { 0.652, 0.764, 1.116, 1.138, 1.22, 1.229 } }, // 16 kHz
};

// Each rate these exceed moves one band on, so the five thresholds index the six factors of every
// HighBoostStep row.
constexpr float bandThresholds[] = { 46000.0f, 68100.0f, 92100.0f, 136200.0f, 184200.0f };

constexpr double branchResistor = 75.0;    // in series with the high-attenuation capacitor
constexpr double outputResistor = 10000.0; // between the output and B
constexpr double pathResistors = 11000.0;  // 1000 ohm between X and the output, plus the 10000 ohm
} // namespace

// Each setter only clamps into 0 ... 1 and stores; nothing is recomputed until updateCoefficients.
void PultecEqp1a::setLowFrequency (float x) { lowFrequency = clampToUnit (x); }
void PultecEqp1a::setLowBoost (float x) { lowBoost = clampToUnit (x); }
void PultecEqp1a::setLowAtten (float x) { lowAtten = clampToUnit (x); }
void PultecEqp1a::setHighBoostFrequency (float x) { highBoostFrequency = clampToUnit (x); }
void PultecEqp1a::setBandwidth (float x) { bandwidth = clampToUnit (x); }
void PultecEqp1a::setHighBoost (float x) { highBoost = clampToUnit (x); }
void PultecEqp1a::setHighAttenFrequency (float x) { highAttenFrequency = clampToUnit (x); }
void PultecEqp1a::setHighAtten (float x) { highAtten = clampToUnit (x); }

void PultecEqp1a::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    // The fade to each new prototype starts from 32 samples here, against 1024 in
    // SZBase5x::setSampleRate: 64 samples at 48000 Hz, 128 at 96000 Hz.
    setRampLength (rampLengthForRate (rate, 32));
}

void PultecEqp1a::updateCoefficients()
{
    // prepareUpdate first, as SZBase requires; the prototype then starts a fade or waits for the
    // running one to end.
    prepareUpdate();
    applyPrototype (analogPrototype());
}

int PultecEqp1a::lowFrequencyPosition() const
{
    // The selector's result plus one, so elements reads each table at position - 1.
    return 1 + selectorPosition (lowFrequency, static_cast<int> (std::size (lowCapacitors)));
}

int PultecEqp1a::highBoostPosition() const
{
    return 1 + selectorPosition (highBoostFrequency, static_cast<int> (std::size (highBoostSteps)));
}

int PultecEqp1a::highAttenPosition() const
{
    return 1 + selectorPosition (highAttenFrequency, static_cast<int> (std::size (highAttenCapacitors)));
}

int PultecEqp1a::rateBand() const
{
    // With these thresholds, 96000 Hz lies above 92100 and below 136200, which is band 3 by the
    // ranges in the header.
    return thresholdsExceeded (sampleRate, bandThresholds);
}

Eqp1aElements PultecEqp1a::elements() const
{
    // The chain may write the fields directly; out-of-range values would give
    // negative resistances and an unstable network.
    const float highAttenPart = clampToUnit (highAtten);
    const float highBoostPart = clampToUnit (highBoost);
    const LowCapacitors& low = lowCapacitors[lowFrequencyPosition() - 1];
    const HighBoostStep& boost = highBoostSteps[highBoostPosition() - 1];
    // One factor for both L and C: the 3 kHz row at band 0 has k = 1.022, giving Lhb 0.17885 H and
    // Chb 15.33 nF.
    const double k = boost.bandFactor[rateBand()];

    Eqp1aElements e;
    // Linear splits of the 1000 ohm and 10000 ohm potentiometers whose parts always add up to the
    // whole: highAtten 0.25 gives Rha1 250 and Rha2 750 ohm.
    e.Rha1 = highAttenPart * 1000.0f;
    e.Rha2 = (1.0f - highAttenPart) * 1000.0f;
    e.Rhb1 = highBoostPart * 10000.0f;
    e.Rhb2 = (1.0f - highBoostPart) * 10000.0f;
    // Bandwidth spans 100 ... 2200 ohm linearly; 0.5 gives 1150 ohm.
    e.Rbw = clampToUnit (bandwidth) * 2100.0f + 100.0f;
    // The added 1 and 10 ohm make Rlb and Rla 1 and 10 ohm rather than 0 where the taper gives 0.
    e.Rlb = audioTaper (clampToUnit (lowBoost)) * 9999.0f + 1.0f;
    e.Rla = audioTaper (clampToUnit (lowAtten)) * 99990.0f + 10.0f;
    e.Cla = low.Cla;
    e.Clb = low.Clb;
    e.Cha = highAttenCapacitors[highAttenPosition() - 1];
    e.Lhb = boost.inductance * k;
    e.Chb = boost.capacitance * k;
    return e;
}

AnalogPrototype<5> PultecEqp1a::analogPrototype() const
{
    return analogPrototype (elements());
}

AnalogPrototype<5> PultecEqp1a::analogPrototype (const Eqp1aElements& e)
{
    // H(s) multiplied above and below by Dhb Dha Dla Dlb, where
    // Zhb = Nhb / Dhb, Zha = Nha / Dha, Zla = Rla / Dla, Zlb = Rlb / Dlb.
    const Polynomial Dhb = secondOrder (1.0, e.Chb * (e.Rbw + e.Rhb1), e.Lhb * e.Chb);
    // Zhb is Rhb2 plus Rhb1 in parallel with Rbw, Lhb and Chb in series; Dhb is the denominator of
    // that parallel pair.
    const Polynomial Nhb = e.Rhb2 * Dhb + e.Rhb1 * secondOrder (1.0, e.Chb * e.Rbw, e.Lhb * e.Chb);
    const Polynomial Dha = firstOrder (1.0, e.Cha * (branchResistor + e.Rha1));
    // Likewise Zha is Rha2 plus Rha1 in parallel with the 75 ohm and Cha branch.
    const Polynomial Nha = e.Rha2 * Dha + e.Rha1 * firstOrder (1.0, branchResistor * e.Cha);
    const Polynomial Dla = firstOrder (1.0, e.Cla * e.Rla);
    const Polynomial Dlb = firstOrder (1.0, e.Clb * e.Rlb);
    const Polynomial T = Nha * Dla + e.Rla * Dha + pathResistors * (Dha * Dla);

    // Degrees: T is 2, the numerator 2 + 3, the denominator terms 3 + 2 and 4 + 1, so every
    // product stays within Polynomial::maxDegree of 5.
    const Polynomial numerator = Dhb * (e.Rlb * T + outputResistor * (Nha * Dla * Dlb));
    const Polynomial denominator = (Nhb * Dlb + e.Rlb * Dhb) * T
                                   + Nha * Dhb * Dlb * (constant (e.Rla) + pathResistors * Dla);

    AnalogPrototype<5> prototype;
    // All six coefficients are copied; those above a polynomial's degree are zero, since
    // Polynomial zero-initialises c.
    for (int i = 0; i <= 5; ++i)
    {
        prototype.denominator[i] = denominator.c[i];
        prototype.numerator[i] = numerator.c[i];
    }
    return prototype;
}
