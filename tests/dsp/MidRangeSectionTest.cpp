/*
 * Checks the low, mid and high resonant sections through their shared MidRangeSection base. It
 * covers which inductor and capacitor each frequency position and sample-rate band selects, and
 * how the amount splits a potentiometer. It compares the second-order analogue prototype and the
 * digital coefficients with worked numbers and with a direct complex-impedance solution, and
 * checks how coefficient updates ramp the current coefficients to their targets. AnySection holds
 * one instance of every concrete type and forwards to the one named by kind, so one table of cases
 * covers all three. makeSection only sets rate, frequency and amount, so each test calls
 * updateCoefficients itself before reading targets or running samples.
 */
#include "DspTestSupport.h"

#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace dsptest;

namespace
{
// Picks which of AnySection's three members a case drives.
enum class Kind
{
    low,
    mid,
    high
};

// Labels failure messages; any kind that is neither low nor mid is reported as high.
const char* nameOf (Kind kind)
{
    return kind == Kind::low ? "low" : kind == Kind::mid ? "mid"
                                                         : "high";
}

// One section of any kind, driven through its concrete type.
struct AnySection
{
    // Only the member named here is configured; the other two stay default-constructed and are
    // never read.
    Kind kind;
    PultecMeq5Low low;
    PultecMeq5Mid mid;
    PultecMeq5High high;

    // Returns the chosen member as its base, so ramp, reset and processing tests run the same code
    // for every kind; anything not low or mid falls through to high.
    MidRangeSection& section()
    {
        return kind == Kind::low   ? static_cast<MidRangeSection&> (low)
               : kind == Kind::mid ? static_cast<MidRangeSection&> (mid)
                                   : high;
    }
    // Position, rate band, elements and prototype are read from the concrete member, chosen by the
    // same kind test as section().
    int position() { return kind == Kind::low ? low.position() : kind == Kind::mid ? mid.position()
                                                                                   : high.position(); }
    int rateBand() { return kind == Kind::low ? low.rateBand() : kind == Kind::mid ? mid.rateBand()
                                                                                   : high.rateBand(); }
    SectionElements elements()
    {
        return kind == Kind::low ? low.elements() : kind == Kind::mid ? mid.elements()
                                                                      : high.elements();
    }
    // Numerator and denominator arrays are indexed by power of s, as the worked-example failure
    // messages label them.
    AnalogPrototype<2> prototype()
    {
        return kind == Kind::low ? low.analogPrototype() : kind == Kind::mid ? mid.analogPrototype()
                                                                             : high.analogPrototype();
    }
};

// Sets the sample rate before frequency and amount and computes no coefficients. The reference
// taken inside is not used after the AnySection is returned by value.
AnySection makeSection (Kind kind, float frequency, float amount, float rate)
{
    // All three members start default-constructed; only the one named by kind is then configured.
    AnySection any { kind, {}, {}, {} };
    MidRangeSection& s = any.section();
    s.setSampleRate (rate);
    s.setFrequency (frequency);
    s.setAmount (amount);
    return any;
}

// The section networks solved directly with complex impedances.
Complex networkResponse (Kind kind, const SectionElements& e, Complex s)
{
    // The series LC branch sL + 1/(sC) vanishes at s = j/sqrt(LC), the resonance the full-amount
    // test evaluates.
    const Complex resonatorImpedance = s * e.inductance + 1.0 / (s * e.capacitance);
    const double bridged = e.bridgedResistance;
    const double series = e.seriesResistance;
    if (kind == Kind::mid)
    {
        // Mid network: the resonator plus 270 ohm is bridged by the bridged resistance, and the
        // series resistance is added. That leg shunts the output of a 510 ohm divider. At full
        // amount and resonance, bridged 2500 and series 0 give 2500 * 270 / 2770 = 675000 / 2770
        // ohm. The divider then gives 675000 / (510 * 2770 + 675000) = 675000 / 2087700.
        const Complex branch = resonatorImpedance + 270.0;
        const Complex shunt = series + bridged * branch / (bridged + branch);
        return shunt / (510.0 + shunt);
    }
    // Low and high: the resonator is bridged by the bridged resistance and, with the series
    // resistance, feeds a 1000 ohm (low) or 5100 ohm (high) load. At resonance the bridge is 0, so
    // the gain is load / (series + load), which is 1 when series is 0.
    const double load = kind == Kind::low ? 1000.0 : 5100.0;
    const Complex bridge = bridged * resonatorImpedance / (bridged + resonatorImpedance);
    return load / (series + bridge + load);
}

// Gain when the bridged resistance is 0, so the resonator drops out and only series and load
// remain: low 1000 / (2500 + 1000), mid 2500 / (510 + 2500), high 5100 / (10000 + 5100).
double flatGain (Kind kind)
{
    return kind == Kind::low ? 1000.0 / 3500.0 : kind == Kind::mid ? 2500.0 / 3010.0
                                                                   : 5100.0 / 15100.0;
}
} // namespace

// Each example pins the elements, prototype and digital coefficients for one setting. Inductance
// and capacitance must match exactly, resistances to eight significant digits, and the rest to the
// default precision of matchesSignificantDigits.
TEST (MidRangeSection, WorkedExamplesReproduceToTenDigits)
{
    struct Example
    {
        Kind kind;
        float frequency, amount, rate;
        double inductance, capacitance, bridged, series;
        // numerator and denominator run from s^0 to s^2; a holds a1 and a2 only, b holds b0 to b2.
        double numerator[3], denominator[3], a[2], b[3];
    };
    const Example examples[] = {
        { Kind::mid, 0.7f, 0.5f, 96000.0f, 0.034, 0.06e-6 * 1.372, 2250.0, 250.00006, { 2500.000061, 0.1018710127, 6.997200171e-6 }, { 3010.000061, 0.2076686767, 8.424628971e-6 }, { -1.740315985, 0.7743804109 }, { 0.7922073238, -1.445445176, 0.6815305651 } },
        { Kind::low, 0.5f, 0.6f, 88200.0f, 0.2, 0.47e-6 * 1.072, 1500.0, 999.99994, { 1000.0, 0.75576, 1.00768e-4 }, { 3499.999939, 1.511519954, 3.526879938e-4 }, { -1.951331406, 0.952576436 }, { 0.2907953871, -0.5575232686, 0.2670836043 } },
    };
    for (const auto& ex : examples)
    {
        SCOPED_TRACE (nameOf (ex.kind));
        AnySection any = makeSection (ex.kind, ex.frequency, ex.amount, ex.rate);
        const SectionElements e = any.elements();
        EXPECT_EQ (e.inductance, ex.inductance);
        EXPECT_EQ (e.capacitance, ex.capacitance);
        EXPECT_TRUE (matchesSignificantDigits (e.bridgedResistance, ex.bridged, 8));
        EXPECT_TRUE (matchesSignificantDigits (e.seriesResistance, ex.series, 8));

        const AnalogPrototype<2> p = any.prototype();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE (matchesSignificantDigits (p.numerator[i], ex.numerator[i])) << "numerator s^" << i;
            EXPECT_TRUE (matchesSignificantDigits (p.denominator[i], ex.denominator[i])) << "denominator s^" << i;
        }

        // targetCoeffs are filled only by updateCoefficients; comparing targets rather than
        // current coefficients keeps the check independent of any ramp.
        any.section().updateCoefficients();
        const auto& target = any.section().targetCoeffs;
        for (int k = 1; k <= 2; ++k)
            EXPECT_TRUE (matchesSignificantDigits (target.a[k], ex.a[k - 1])) << "a" << k;
        for (int k = 0; k <= 2; ++k)
            EXPECT_TRUE (matchesSignificantDigits (target.b[k], ex.b[k])) << "b" << k;
    }
}

TEST (MidRangeSection, PotentiometerParts)
{
    // Mid: o = 1 - audioTaper (1 - a) in single precision, then 2500 o and 2500 (1 - o).
    EXPECT_EQ (makeSection (Kind::mid, 0.0f, 0.5f, 48000.0f).elements().bridgedResistance, double (0.9f * 2500.0f));
    // The mid split is formed in single precision: at amount 0.5, 0.9f * 2500 is bridged and (1 -
    // 0.9f) * 2500 is series, so the expected doubles are built from the same float products.
    EXPECT_EQ (makeSection (Kind::mid, 0.0f, 0.5f, 48000.0f).elements().seriesResistance, double ((1.0f - 0.9f) * 2500.0f));
    // Amount 1 puts the whole 2500 ohm in the bridge; amount 0 on the next line puts none there,
    // which is the flat case.
    EXPECT_EQ (makeSection (Kind::mid, 0.0f, 1.0f, 48000.0f).elements().bridgedResistance, 2500.0);
    EXPECT_EQ (makeSection (Kind::mid, 0.0f, 0.0f, 48000.0f).elements().bridgedResistance, 0.0);
    // The high pot splits linearly: amount 0.3 gives 0.3 * 10000 bridged and 0.7 * 10000 series,
    // again formed in float.
    EXPECT_EQ (makeSection (Kind::high, 0.0f, 0.3f, 48000.0f).elements().bridgedResistance, double (0.3f * 10000.0f));
    EXPECT_EQ (makeSection (Kind::high, 0.0f, 0.3f, 48000.0f).elements().seriesResistance, double ((1.0f - 0.3f) * 10000.0f));
    // Low at full amount has no series resistance, so at resonance its divider passes unity gain.
    EXPECT_EQ (makeSection (Kind::low, 0.0f, 1.0f, 48000.0f).elements().seriesResistance, 0.0);
}

// Low and high step through five positions at quarters, mid through eleven at tenths. A frequency
// exactly on a step boundary keeps the lower position and the next value above it moves up: low
// 0.25 is position 2 and 0.2500001 is position 3.
TEST (MidRangeSection, PositionsAtTheirThresholds)
{
    struct Case
    {
        Kind kind;
        float frequency;
        int position;
    };
    const Case cases[] = {
        { Kind::low, 0.0f, 1 },
        { Kind::low, 1e-7f, 2 },
        { Kind::low, 0.25f, 2 },
        { Kind::low, 0.2500001f, 3 },
        { Kind::low, 0.5f, 3 },
        { Kind::low, 0.75f, 4 },
        { Kind::low, 0.7500001f, 5 },
        { Kind::low, 1.0f, 5 },
        { Kind::high, 0.0f, 1 },
        { Kind::high, 0.25f, 2 },
        { Kind::high, 0.2500001f, 3 },
        { Kind::high, 0.75f, 4 },
        { Kind::high, 1.0f, 5 },
        { Kind::mid, 0.0f, 1 },
        { Kind::mid, 0.1f, 2 },
        { Kind::mid, 0.1000001f, 3 },
        { Kind::mid, 0.9f, 10 },
        { Kind::mid, 0.9000001f, 11 },
        { Kind::mid, 1.0f, 11 },
    };
    for (const auto& test : cases)
        EXPECT_EQ (makeSection (test.kind, test.frequency, 0.5f, 48000.0f).position(), test.position)
            << nameOf (test.kind) << " at " << test.frequency;

    // The stepped parameter values k / 10 fall on the lower position of each pair.
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ (makeSection (Kind::mid, float (k) / 10.0f, 0.5f, 48000.0f).position(), k + 1) << k;
}

// A rate exactly on a threshold (46000, 68100, 136200) stays in the lower band, and the next float
// up moves on. Low tops out at band 2 even at 192000, where mid and high reach band 3.
TEST (MidRangeSection, RateBandsAtTheirThresholds)
{
    struct Case
    {
        Kind kind;
        float rate;
        int band;
    };
    const Case cases[] = {
        { Kind::low, 44100.0f, 0 },
        { Kind::low, 46000.0f, 0 },
        { Kind::low, 46000.004f, 1 },
        { Kind::low, 68100.0f, 1 },
        { Kind::low, 68100.01f, 2 },
        { Kind::low, 192000.0f, 2 },
        { Kind::mid, 46000.0f, 0 },
        { Kind::mid, 68100.01f, 2 },
        { Kind::mid, 136200.0f, 2 },
        { Kind::mid, 136200.02f, 3 },
        { Kind::high, 88200.0f, 2 },
        { Kind::high, 192000.0f, 3 },
    };
    for (const auto& test : cases)
        EXPECT_EQ (makeSection (test.kind, 0.5f, 0.5f, test.rate).rateBand(), test.band)
            << nameOf (test.kind) << " at " << test.rate;
}

// Element values are compared exactly, so each expected capacitance is written as the same double
// product, such as 0.68e-6 * 0.98. The second factor changes with the rate band at a fixed
// position, as the two low cases at 0.25 show.
TEST (MidRangeSection, ElementTablesPerPositionAndBand)
{
    struct Case
    {
        Kind kind;
        float frequency, rate;
        double inductance, capacitance;
    };
    const Case cases[] = {
        { Kind::low, 0.0f, 192000.0f, 0.52, 1.23e-6 },
        { Kind::low, 0.25f, 88200.0f, 0.42, 0.68e-6 * 0.98 },
        { Kind::low, 0.25f, 48000.0f, 0.42, 0.68e-6 * 0.99 },
        { Kind::low, 0.75f, 44100.0f, 0.2, 0.22e-6 * 1.172 },
        { Kind::low, 1.0f, 96000.0f, 0.12, 0.22e-6 * 0.962 },
        { Kind::mid, 0.0f, 96000.0f, 0.42, 1.515e-6 },
        { Kind::mid, 0.3f, 44100.0f, 0.145, 0.33e-6 * 1.08 },
        { Kind::mid, 0.4f, 44100.0f, 0.1, 0.25432e-6 },
        { Kind::mid, 0.6f, 192000.0f, 0.034, 0.17e-6 * 1.083 },
        { Kind::mid, 0.8f, 48000.0f, 0.034, 0.03e-6 * 1.48 },
        { Kind::mid, 0.9f, 192000.0f, 0.034, 0.016e-6 * 1.86 },
        { Kind::mid, 1.0f, 96000.0f, 0.034, 0.01e-6 * 1.47 },
        { Kind::high, 0.25f, 96000.0f, 0.625, 10.086e-9 },
        { Kind::high, 0.5f, 192000.0f, 0.625, 3.9e-9 * 1.145 },
        { Kind::high, 0.75f, 44100.0f, 0.477, 3.3e-9 * 0.952 },
        { Kind::high, 1.0f, 88200.0f, 0.477, 2e-9 * 1.04 },
    };
    for (const auto& test : cases)
    {
        const SectionElements e = makeSection (test.kind, test.frequency, 0.5f, test.rate).elements();
        EXPECT_EQ (e.inductance, test.inductance) << nameOf (test.kind) << " " << test.frequency << " " << test.rate;
        EXPECT_EQ (e.capacitance, test.capacitance) << nameOf (test.kind) << " " << test.frequency << " " << test.rate;
    }
}

// For every kind the setters clamp frequency and amount into [0, 1] and store 0 for NaN;
// makeSection feeds the same input to both.
TEST (MidRangeSection, SettersClampToTheUnitRange)
{
    struct Case
    {
        float input, stored;
    };
    const Case cases[] = { { -0.5f, 0.0f }, { 1.5f, 1.0f }, { 0.3f, 0.3f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f } };
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
        for (const auto& test : cases)
        {
            AnySection any = makeSection (kind, test.input, test.input, 48000.0f);
            EXPECT_EQ (any.section().frequency, test.stored) << nameOf (kind) << " " << test.input;
            EXPECT_EQ (any.section().amount, test.stored) << nameOf (kind) << " " << test.input;
        }
}

// Writing amount directly skips the setter's clamp, yet elements() still treats -0.4 as 0: no
// bridged resistance and the whole 2500 ohm in series.
TEST (MidRangeSection, NegativeAmountWrittenDirectlyActsAsZero)
{
    PultecMeq5Low low;
    low.setSampleRate (48000.0f);
    low.amount = -0.4f;
    const SectionElements e = low.elements();
    EXPECT_EQ (e.bridgedResistance, 0.0);
    EXPECT_EQ (e.seriesResistance, 2500.0);
}

// Before setSampleRate a section reports rate 44100 and a 2048-sample ramp. Afterwards the length
// follows the rate: 32 at 32000, 64 from 34050 to just under 68000, 128 from 68000 to 96000, and
// 256 at 136000 and 192000. rampLengthAsDouble stays equal to rampLength.
TEST (MidRangeSection, RampLengthsAndConstruction)
{
    struct Case
    {
        float rate;
        int32_t length;
    };
    const Case cases[] = { { 32000.0f, 32 }, { 34050.0f, 64 }, { 44100.0f, 64 }, { 67999.995f, 64 }, { 68000.0f, 128 }, { 96000.0f, 128 }, { 136000.0f, 256 }, { 192000.0f, 256 } };
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
    {
        AnySection fresh { kind, {}, {}, {} };
        EXPECT_EQ (fresh.section().rampLength, 2048);
        EXPECT_EQ (fresh.section().sampleRate, 44100.0f);
        EXPECT_EQ (fresh.section().frequency, 0.0f);
        EXPECT_EQ (fresh.section().amount, 0.0f);
        for (const auto& test : cases)
        {
            AnySection any = makeSection (kind, 0.5f, 0.5f, test.rate);
            EXPECT_EQ (any.section().rampLength, test.length) << nameOf (kind) << " " << test.rate;
            EXPECT_EQ (any.section().rampLengthAsDouble, double (test.length));
        }
    }
}

// At amount 0 the ramp ends in a pure gain. Until the last step the coefficients still form a full
// filter whose pole and zero cancel. Only the final step sets a1, a2, b1 and b2 to exactly 0 and
// b0 to the flat gain.
TEST (MidRangeSection, FlatAmountEndsInPureGain)
{
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
        for (float frequency : { 0.0f, 0.5f, 1.0f })
            for (float rate : { 44100.0f, 96000.0f, 192000.0f })
            {
                SCOPED_TRACE (::testing::Message() << nameOf (kind) << " " << frequency << " " << rate);
                AnySection any = makeSection (kind, frequency, 0.0f, rate);
                MidRangeSection& s = any.section();
                s.updateCoefficients();
                // Leaves exactly one ramp step to go, so the next check sees the filter just
                // before it collapses.
                runSilence (s, s.rampLength - 1);
                EXPECT_NE (s.currentCoeffs.a[1], 0.0); // still the full, self-cancelling filter
                runSilence (s, 1);
                EXPECT_EQ (s.currentCoeffs.a[1], 0.0);
                EXPECT_EQ (s.currentCoeffs.a[2], 0.0);
                EXPECT_EQ (s.currentCoeffs.b[1], 0.0);
                EXPECT_EQ (s.currentCoeffs.b[2], 0.0);
                EXPECT_NEAR (s.currentCoeffs.b[0], flatGain (kind), 1e-12);

                double left = 0.5, right = -0.25;
                s.processStereo (left, right);
                // Exact equality shows that once the higher coefficients are 0 the output is the
                // input times b0, with no history term added.
                EXPECT_EQ (left, 0.5 * s.currentCoeffs.b[0]);
                EXPECT_EQ (right, -0.25 * s.currentCoeffs.b[0]);
            }
}

// Amount 1e-7f still collapses to pure gain after the ramp, while 2e-7f keeps a real filter with
// nonzero a1 and b2.
TEST (MidRangeSection, PureGainThresholdIsOneTenMillionth)
{
    struct Case
    {
        float amount;
        bool pureGain;
    };
    const Case cases[] = { { 1e-7f, true }, { 2e-7f, false }, { 0.5f, false } };
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
        for (const auto& test : cases)
        {
            AnySection any = makeSection (kind, 0.5f, test.amount, 48000.0f);
            MidRangeSection& s = any.section();
            s.updateCoefficients();
            runSilence (s, s.rampLength);
            EXPECT_EQ (s.currentCoeffs.a[1] == 0.0, test.pureGain) << nameOf (kind) << " " << test.amount;
            EXPECT_EQ (s.currentCoeffs.b[2] == 0.0, test.pureGain) << nameOf (kind) << " " << test.amount;
        }
}

// After a full ramp the current coefficients equal the targets bit for bit, so the last step lands
// on the target rather than on a sum of rounded steps.
TEST (MidRangeSection, RampEndsExactlyOnTarget)
{
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
    {
        AnySection any = makeSection (kind, 0.25f, 0.3f, 48000.0f);
        MidRangeSection& s = any.section();
        s.updateCoefficients();
        s.setAmount (0.9f);
        s.updateCoefficients();
        runSilence (s, s.rampLength);
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ (s.currentCoeffs.a[k], s.targetCoeffs.a[k]) << nameOf (kind);
        for (int k = 0; k <= 2; ++k)
            EXPECT_EQ (s.currentCoeffs.b[k], s.targetCoeffs.b[k]) << nameOf (kind);
    }
}

// At 48000 the ramp is 64 samples. An update 20 samples into a ramp restarts the count at 0 and
// sets each step to (target - present coefficient) / 64 from wherever the ramp had reached. 63
// samples then leave one step to go, and the 64th lands on the target.
TEST (MidRangeSection, RampRestartsFromThePresentCoefficients)
{
    AnySection any = makeSection (Kind::mid, 0.5f, 0.2f, 48000.0f);
    MidRangeSection& s = any.section();
    s.updateCoefficients();
    runSilence (s, 64);
    s.setAmount (0.8f);
    s.updateCoefficients();
    runSilence (s, 20);
    const CoefficientSet<2> partWay = s.currentCoeffs;
    s.setAmount (0.4f);
    s.updateCoefficients();
    EXPECT_EQ (s.rampCount, 0);
    EXPECT_EQ (s.stepCoeffs.a[1], (s.targetCoeffs.a[1] - partWay.a[1]) * (1.0 / 64.0));
    runSilence (s, 63);
    EXPECT_EQ (s.rampCount, 63);
    runSilence (s, 1);
    EXPECT_EQ (s.currentCoeffs.b[1], s.targetCoeffs.b[1]);
}

// At 44100 the ramp is 64 samples. Leaving pure gain, a1 and b2 start from 0, so their steps are
// the target over 64. After 16 samples a2 is 16 steps and b0 has moved 16 steps from the flat
// gain.
TEST (MidRangeSection, LeavingPureGainRampsLinearlyFromIt)
{
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
    {
        AnySection any = makeSection (kind, 0.5f, 0.0f, 44100.0f);
        MidRangeSection& s = any.section();
        s.updateCoefficients();
        runSilence (s, s.rampLength);
        const double gain = s.currentCoeffs.b[0];
        s.setAmount (0.7f);
        s.updateCoefficients();
        EXPECT_EQ (s.stepCoeffs.a[1], s.targetCoeffs.a[1] * (1.0 / 64.0)) << nameOf (kind);
        EXPECT_EQ (s.stepCoeffs.b[2], s.targetCoeffs.b[2] * (1.0 / 64.0)) << nameOf (kind);
        runSilence (s, 16);
        EXPECT_NEAR (s.currentCoeffs.a[2], 16.0 * s.stepCoeffs.a[2], 1e-15) << nameOf (kind);
        EXPECT_NEAR (s.currentCoeffs.b[0], gain + 16.0 * s.stepCoeffs.b[0], 1e-15) << nameOf (kind);
    }
}

// reset keeps frequency and amount and clears the history. The first updateCoefficients after it
// sets the current coefficients to the targets at once instead of resuming the interrupted fade.
TEST (MidRangeSection, ResetKeepsControlsAndNextUpdateAppliesAtOnce)
{
    AnySection any = makeSection (Kind::high, 0.75f, 0.6f, 48000.0f);
    MidRangeSection& s = any.section();
    s.updateCoefficients();
    s.setAmount (0.2f);
    s.updateCoefficients();
    runSilence (s, 10);
    s.reset();
    EXPECT_EQ (s.frequency, 0.75f);
    EXPECT_EQ (s.amount, 0.2f);
    EXPECT_EQ (s.history.y[0][0], 0.0);
    s.updateCoefficients();
    EXPECT_EQ (s.currentCoeffs.a[1], s.targetCoeffs.a[1]);
    EXPECT_EQ (s.currentCoeffs.b[0], s.targetCoeffs.b[0]);
}

// At resonance the LC branch has zero impedance. At full amount the low and high sections then
// pass unity gain and the mid section 675000 / 2087700, the value traced in networkResponse, at
// every frequency position tried.
TEST (MidRangeSection, FullAmountReachesTheNetworkLevelsAtResonance)
{
    struct Case
    {
        Kind kind;
        double gain;
    };
    const Case cases[] = { { Kind::low, 1.0 }, { Kind::high, 1.0 }, { Kind::mid, 675000.0 / 2087700.0 } };
    for (const auto& test : cases)
        for (float frequency : { 0.0f, 0.5f, 1.0f })
        {
            AnySection any = makeSection (test.kind, frequency, 1.0f, 48000.0f);
            const SectionElements e = any.elements();
            const Complex resonance (0.0, 1.0 / std::sqrt (e.inductance * e.capacitance));
            const AnalogPrototype<2> p = any.prototype();
            const Complex h = evaluate (p.numerator, 2, resonance) / evaluate (p.denominator, 2, resonance);
            EXPECT_NEAR (std::abs (h), test.gain, 1e-12) << nameOf (test.kind) << " " << frequency;
        }
}

// At each test frequency the digital target response must equal the analogue network evaluated at
// the warped frequency for that rate, within one part in 10^9.
TEST (MidRangeSection, DigitalResponseIsTheNetworkAtTheWarpedFrequency)
{
    struct Case
    {
        Kind kind;
        float frequency, amount, rate;
    };
    const Case cases[] = {
        { Kind::low, 0.0f, 1.0f, 44100.0f },
        { Kind::low, 0.5f, 0.6f, 88200.0f },
        { Kind::low, 1.0f, 0.3f, 192000.0f },
        { Kind::mid, 0.0f, 0.5f, 48000.0f },
        { Kind::mid, 0.7f, 0.5f, 96000.0f },
        { Kind::mid, 1.0f, 1.0f, 192000.0f },
        { Kind::mid, 0.4f, 0.05f, 44100.0f },
        { Kind::high, 0.25f, 1.0f, 48000.0f },
        { Kind::high, 1.0f, 0.5f, 96000.0f },
        { Kind::high, 0.5f, 0.2f, 192000.0f },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (::testing::Message() << nameOf (test.kind) << " " << test.frequency << " " << test.amount << " " << test.rate);
        AnySection any = makeSection (test.kind, test.frequency, test.amount, test.rate);
        any.section().updateCoefficients();
        const SectionElements e = any.elements();
        for (double hz : { 30.0, 200.0, 700.0, 1500.0, 4000.0, 12000.0 })
        {
            // omega is the digital angle 2 pi hz / rate; the analogue side takes
            // warpedAnalogFrequency of the same hz and rate as the imaginary part of s.
            const Complex digital = digitalResponse (any.section().targetCoeffs, 2.0 * pi * hz / test.rate);
            const Complex analog = networkResponse (test.kind, e, Complex (0.0, warpedAnalogFrequency (hz, test.rate)));
            EXPECT_LT (std::abs (digital - analog), 1e-9 * std::abs (analog)) << hz << " Hz";
        }
    }
}

// After a finished ramp and cleared history, the response the running filter produces at 1 kHz,
// measured by impulseResponseAt from 1 << 15 samples, must match its target coefficients within
// 1e-9.
TEST (MidRangeSection, RunningFilterMatchesItsCoefficients)
{
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
    {
        AnySection any = makeSection (kind, 0.5f, 0.8f, 48000.0f);
        MidRangeSection& s = any.section();
        s.updateCoefficients();
        runSilence (s, s.rampLength);
        s.clearState();
        const double omega = 2.0 * pi * 1000.0 / 48000.0;
        const Complex expected = digitalResponse (s.targetCoeffs, omega);
        EXPECT_LT (std::abs (impulseResponseAt (s, omega, 1 << 15) - expected), 1e-9) << nameOf (kind);
    }
}

// Runs of any length, across ramps starting and ending inside them, give what as many
// single steps give, bit for bit, in stereo and in mono.
TEST (MidRangeSection, RunsMatchSingleSteps)
{
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
    {
        // Two identical sections: single is stepped one sample at a time and inRuns through
        // processRun, and both receive the same updates at the same sample.
        AnySection single = makeSection (kind, 0.5f, 0.8f, 44100.0f), inRuns = makeSection (kind, 0.5f, 0.8f, 44100.0f);
        for (MidRangeSection* s : { &single.section(), &inRuns.section() })
            s->updateCoefficients();
        int n = 0;
        for (int run = 0; run < 400; ++run)
        {
            // Updates land at runs 30, 130, 230 and 330 with amounts 0.2, 0.9, 0.2, 0.9. Ramps
            // therefore begin partway through the stream and end inside later runs.
            if (run % 100 == 30)
                for (MidRangeSection* s : { &single.section(), &inRuns.section() })
                {
                    s->setAmount (run % 200 == 30 ? 0.2f : 0.9f);
                    s->updateCoefficients();
                }
            // Run lengths go from 0 to 60, including empty runs; every run with run % 7 == 3 is
            // mono.
            const int length = run % 61;
            const bool mono = run % 7 == 3;
            std::vector<Double2> pairs;
            std::vector<double> singles;
            for (int i = 0; i < length; ++i, ++n)
            {
                // The input depends only on the overall sample index n, so both sections hear the
                // same signal however the runs are cut.
                const double x = std::sin (0.37 * (n % 1009)), y = std::cos (0.21 * (n % 883));
                pairs.push_back (Double2 { x, y });
                singles.push_back (x);
            }
            // processRun overwrites pairs and singles in place with its output, so the untouched
            // input is copied first for the single-step section.
            const std::vector<Double2> inputs = pairs;
            if (mono)
                inRuns.section().processRun (singles.data(), length);
            else
                inRuns.section().processRun (pairs.data(), length);
            for (int i = 0; i < length; ++i)
            {
                const auto j = static_cast<std::size_t> (i);
                double left = inputs[j][0], right = inputs[j][1];
                if (mono)
                {
                    single.section().processMono (left);
                    // ASSERT stops at the first mismatch instead of reporting every later sample.
                    ASSERT_EQ (singles[j], left) << nameOf (kind) << " run " << run;
                    continue;
                }
                single.section().processStereo (left, right);
                ASSERT_EQ (pairs[j][0], left) << nameOf (kind) << " run " << run;
                ASSERT_EQ (pairs[j][1], right) << nameOf (kind) << " run " << run;
            }
        }
    }
}

// setSampleRate alone leaves the current and target coefficients as they were; the new rate shows
// only once updateCoefficients runs again.
TEST (MidRangeSection, NewRateTakesEffectAtTheNextUpdate)
{
    for (Kind kind : { Kind::low, Kind::mid, Kind::high })
    {
        AnySection any = makeSection (kind, 0.5f, 0.5f, 44100.0f);
        MidRangeSection& s = any.section();
        s.updateCoefficients();
        const CoefficientSet<2> before = s.currentCoeffs;
        s.setSampleRate (96000.0f);
        EXPECT_EQ (s.currentCoeffs.a[1], before.a[1]) << nameOf (kind);
        EXPECT_EQ (s.targetCoeffs.b[0], before.b[0]) << nameOf (kind);
        s.updateCoefficients();
        EXPECT_NE (s.targetCoeffs.a[1], before.a[1]) << nameOf (kind);
    }
}
