/*
 * Checks the program equaliser's passive network model. Selector positions and sample-rate bands
 * pick the capacitors and the high-boost inductor, and the continuous controls set the
 * resistances. The resulting fifth-order analogue prototype and digital coefficients are compared
 * with worked numbers and with a direct divider solution of the network. currentCoeffs holds the
 * filter as a list of sections, which multipliedOut combines into one fifth-order coefficient set
 * before any frequency response is taken. Further tests cover the coefficient fade, reset, late
 * rate changes and which settings reduce a section to a pure gain.
 */
#include "DspTestSupport.h"

#include "dsp/PultecEqp1a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dsptest;

namespace
{
// Sets the rate before the controls through setProgramControls and computes no coefficients; the
// first updateCoefficients afterwards applies at once.
PultecEqp1a makeEqualiser (const ProgramControls& c, float rate)
{
    PultecEqp1a eq;
    eq.setSampleRate (rate);
    setProgramControls (eq, c);
    return eq;
}

// The network solved as a divider: A and B are joined by Zha in parallel with
// the path Zla, 1000 ohm, O, 10000 ohm; the output taps that path.
Complex networkResponse (const Eqp1aElements& e, Complex s)
{
    // Impedance of x and y in parallel.
    const auto parallel = [] (Complex x, Complex y)
    { return x * y / (x + y); };
    // Zhb is Rhb2 in series with Rhb1, which bridges the resonant branch Rbw + s Lhb + 1/(s Chb).
    const Complex Zhb = e.Rhb2 + parallel (e.Rhb1, e.Rbw + s * e.Lhb + 1.0 / (s * e.Chb));
    // Zha is Rha2 in series with Rha1, which bridges 75 ohm plus the capacitor Cha.
    const Complex Zha = e.Rha2 + parallel (e.Rha1, 75.0 + 1.0 / (s * e.Cha));
    const Complex Zla = parallel (e.Rla, 1.0 / (s * e.Cla));
    const Complex Zlb = parallel (e.Rlb, 1.0 / (s * e.Clb));
    // Zla plus 1000 and 10000 ohm gives the path between A and B described above.
    const Complex path = Zla + 11000.0;
    const Complex between = parallel (Zha, path);
    // A unit input drives Zhb, the A-B span and Zlb in series. vB is the drop across Zlb, and vA
    // adds the span's drop.
    const Complex current = 1.0 / (Zhb + between + Zlb);
    const Complex vB = current * Zlb;
    const Complex vA = current * (between + Zlb);
    // The output sits 10000 ohm above B on the path, so it takes that fraction of vA - vB on top
    // of vB.
    return vB + (vA - vB) * 10000.0 / path;
}

// Reads currentCoeffs, so it shows what is playing now rather than a waiting target.
Complex digitalAt (const PultecEqp1a& eq, double hz)
{
    return digitalResponse (multipliedOut (eq.currentCoeffs), 2.0 * pi * hz / eq.sampleRate);
}

// No fade runs and none waits: the latest update is all that plays.
void expectSettled (const PultecEqp1a& eq)
{
    EXPECT_FALSE (eq.targetWaiting);
    EXPECT_EQ (eq.rampCount, eq.rampLength);
}

// Every control at 0: the prototype's constant terms are then 10012010 and 131122010, and two
// sections reduce to pure gains.
constexpr ProgramControls allZero { 0, 0, 0, 0, 0, 0, 0, 0 };
} // namespace

// Each example fixes all twelve elements exactly. The prototype and the multiplied-out digital
// coefficients must match to the default precision of matchesSignificantDigits.
TEST (ProgramEqualiser, WorkedExamplesReproduceToTenDigits)
{
    struct Example
    {
        ProgramControls controls;
        float rate;
        Eqp1aElements elements;
        double numerator[6], denominator[6], a[5], b[6];
    };
    const Example examples[] = {
        { { 0, 0, 0, 0, 0, 0.5f, 0, 0 },
          88200.0f,
          { 0, 1000, 0, 10000, 1150, 1, 10, 100e-9, 2.2e-6, 150e-9, 0.175 * 1.034, 15e-9 * 1.034 },
          { 10012010, 323.2263289, 0.0310611847, 4.130205625e-7, 1.076889595e-12, 6.946172887e-19 },
          { 131122010, 4233.334344, 0.406798118, 5.409745257e-6, 1.411031001e-11, 9.099486483e-18 },
          { -1.076162268, -0.6678383440, 0.7814322512, 0.1292003561, -0.09484233862 },
          { 0.07634238372, -0.08213902819, -0.05100708711, 0.05964703080, 0.009883915707, -0.007245612274 } },
        { { 1.0f / 3.0f, 0.5f, 0.25f, 0.5f, 0.7f, 0.3f, 0.5f, 0.4f },
          96000.0f,
          { 400, 600, 7000, 3000, 730, 1000.9000244140625, 2509.75, 47e-9, 1e-6, 94e-9, 0.047 * 1.09, 6.8e-9 * 1.09 },
          { 24522809.13, 14939.87408, 2.358208766, 1.302470776e-4, 2.600414703e-9, 1.327447013e-14 },
          { 173130059.1, 187630.5992, 27.44605717, 1.268767404e-3, 2.380112599e-8, 2.480640267e-13 },
          { -4.001184568, 6.461644937, -5.291356432, 2.208027673, -0.3770798799 },
          { 0.07478336019, -0.2684056637, 0.370612855, -0.2418690443, 0.07205223302, -0.007166412974 } },
    };
    for (const auto& ex : examples)
    {
        SCOPED_TRACE (::testing::Message() << "rate " << ex.rate);
        PultecEqp1a eq = makeEqualiser (ex.controls, ex.rate);
        const Eqp1aElements e = eq.elements();
        const Eqp1aElements& x = ex.elements;
        // Both arrays list the elements in one order, so the index in a failure message names the
        // same element on both sides.
        const double actual[] = { e.Rha1, e.Rha2, e.Rhb1, e.Rhb2, e.Rbw, e.Rlb, e.Rla, e.Cla, e.Clb, e.Cha, e.Lhb, e.Chb };
        const double expected[] = { x.Rha1, x.Rha2, x.Rhb1, x.Rhb2, x.Rbw, x.Rlb, x.Rla, x.Cla, x.Clb, x.Cha, x.Lhb, x.Chb };
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (actual[i], expected[i]) << "element " << i;

        const AnalogPrototype<5> p = eq.analogPrototype();
        for (int i = 0; i <= 5; ++i)
        {
            EXPECT_TRUE (matchesSignificantDigits (p.numerator[i], ex.numerator[i])) << "numerator s^" << i;
            EXPECT_TRUE (matchesSignificantDigits (p.denominator[i], ex.denominator[i])) << "denominator s^" << i;
        }

        eq.updateCoefficients();
        // The sections are multiplied out so the result can be compared with one fifth-order set;
        // a0 is implied and the example lists a1 to a5.
        const CoefficientSet<5> target = multipliedOut (eq.currentCoeffs);
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE (matchesSignificantDigits (target.a[k], ex.a[k - 1])) << "a" << k;
        for (int k = 0; k <= 5; ++k)
            EXPECT_TRUE (matchesSignificantDigits (target.b[k], ex.b[k])) << "b" << k;
        // The first update after construction applies at once.
        expectSettled (eq);
    }
}

// With every control at 0 the constant terms are exact, so the DC gain is 10012010 / 131122010,
// about 0.07636, at every rate. These s^0 terms equal those of the first worked example.
TEST (ProgramEqualiser, AllControlsAtZeroAreFlat)
{
    for (float rate : { 44100.0f, 88200.0f, 192000.0f })
    {
        PultecEqp1a eq = makeEqualiser (allZero, rate);
        const AnalogPrototype<5> p = eq.analogPrototype();
        EXPECT_EQ (p.numerator[0], 10012010.0);
        EXPECT_EQ (p.denominator[0], 131122010.0);
        eq.updateCoefficients();
        EXPECT_NEAR (std::abs (digitalAt (eq, 0.0)), 10012010.0 / 131122010.0, 1e-12) << rate;
        EXPECT_NEAR (std::abs (digitalAt (eq, 0.0)), 0.07636, 5e-6) << rate;
    }
}

// The low selector has four positions at thirds, high boost seven at sixths and high attenuation
// three at halves. A value exactly on a boundary keeps the lower position. The fields are written
// directly, so -1 reaches the position code unclamped and still reads as position 1.
TEST (ProgramEqualiser, SelectorPositionsAtTheirThresholds)
{
    // The smallest float above 1/3, the first value past that boundary.
    const float justAbove = std::nextafter (1.0f / 3.0f, 1.0f);
    struct Case
    {
        float value;
        int low, highBoost, highAtten;
    };
    const Case cases[] = {
        { -1.0f, 1, 1, 1 },
        { 0.0f, 1, 1, 1 },
        { 1e-7f, 2, 2, 2 },
        { 1.0f / 6.0f, 2, 2, 2 },
        { 0.16666669f, 2, 3, 2 },
        { 1.0f / 3.0f, 2, 3, 2 },
        { justAbove, 3, 4, 2 },
        { 0.5f, 3, 4, 2 },
        { 0.5000001f, 3, 5, 3 },
        { 2.0f / 3.0f, 3, 5, 3 },
        { 0.6666668f, 4, 6, 3 },
        { 5.0f / 6.0f, 4, 6, 3 },
        { 0.8333334f, 4, 7, 3 },
        { 1.0f, 4, 7, 3 },
    };
    for (const auto& test : cases)
    {
        PultecEqp1a eq;
        eq.lowFrequency = test.value;
        eq.highBoostFrequency = test.value;
        eq.highAttenFrequency = test.value;
        EXPECT_EQ (eq.lowFrequencyPosition(), test.low) << test.value;
        EXPECT_EQ (eq.highBoostPosition(), test.highBoost) << test.value;
        EXPECT_EQ (eq.highAttenPosition(), test.highAtten) << test.value;
    }
    // Stepped parameter values k / 6 select position k + 1.
    for (int k = 0; k <= 6; ++k)
    {
        PultecEqp1a eq;
        eq.setHighBoostFrequency (float (k) / 6.0f);
        EXPECT_EQ (eq.highBoostPosition(), k + 1) << k;
    }
}

// Six bands, with thresholds at 46000, 68100, 92100, 136200 and 184200; a rate exactly on a
// threshold stays in the lower band.
TEST (ProgramEqualiser, RateBandsAtTheirThresholds)
{
    struct Case
    {
        float rate;
        int band;
    };
    const Case cases[] = { { 44100.0f, 0 }, { 46000.0f, 0 }, { 46000.004f, 1 }, { 68100.0f, 1 }, { 68100.01f, 2 }, { 92100.0f, 2 }, { 92100.01f, 3 }, { 136200.0f, 3 }, { 136200.02f, 4 }, { 184200.0f, 4 }, { 184200.02f, 5 }, { 384000.0f, 5 } };
    for (const auto& test : cases)
    {
        PultecEqp1a eq;
        eq.setSampleRate (test.rate);
        EXPECT_EQ (eq.rateBand(), test.band) << test.rate;
    }
}

// Cla and Clb follow the low selector and Cha the attenuation selector. Lhb and Chb follow the
// high-boost position and share one scale factor that depends on both that position and the rate
// band, e.g. 0.652 at 44100 but 1.138 at 92100.01 for the top position.
TEST (ProgramEqualiser, CapacitorsAndInductorPerPosition)
{
    struct Case
    {
        float lowFrequency, highBoostFrequency, highAttenFrequency, rate;
        double Cla, Clb, Cha, Lhb, Chb;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 0.0f, 44100.0f, 100e-9, 2.2e-6, 150e-9, 0.175 * 1.022, 15e-9 * 1.022 },
        { 2.0f / 3.0f, 1.0f / 6.0f, 1.0f, 48000.0f, 22e-9, 0.47e-6, 47e-9, 0.1 * 1.004, 15e-9 * 1.004 },
        { 1.0f, 1.0f / 3.0f, 0.5f, 88200.0f, 15e-9, 0.33e-6, 94e-9, 0.09 * 1.05, 10e-9 * 1.05 },
        { 1.0f, 2.0f / 3.0f, 0.0f, 176400.0f, 15e-9, 0.33e-6, 150e-9, 0.035 * 1.02, 6.8e-9 * 1.02 },
        { 0.0f, 5.0f / 6.0f, 0.0f, 192000.0f, 100e-9, 2.2e-6, 150e-9, 0.023 * 1.038, 6.8e-9 * 1.038 },
        { 0.0f, 1.0f, 0.0f, 44100.0f, 100e-9, 2.2e-6, 150e-9, 0.019 * 0.652, 3.3e-9 * 0.652 },
        { 0.0f, 1.0f, 0.0f, 92100.01f, 100e-9, 2.2e-6, 150e-9, 0.019 * 1.138, 3.3e-9 * 1.138 },
    };
    for (const auto& test : cases)
    {
        PultecEqp1a eq = makeEqualiser ({ test.lowFrequency, 0, 0, test.highBoostFrequency, 0, 0, test.highAttenFrequency, 0 }, test.rate);
        const Eqp1aElements e = eq.elements();
        EXPECT_EQ (e.Cla, test.Cla) << test.lowFrequency;
        EXPECT_EQ (e.Clb, test.Clb) << test.lowFrequency;
        EXPECT_EQ (e.Cha, test.Cha) << test.highAttenFrequency;
        EXPECT_EQ (e.Lhb, test.Lhb) << test.highBoostFrequency << " " << test.rate;
        EXPECT_EQ (e.Chb, test.Chb) << test.highBoostFrequency << " " << test.rate;
    }
}

// Rbw is 100, 1150 and 2200 at 0, 0.5 and 1. Rhb1 is 10000 times its control and Rha1 1000 times,
// each with its partner taking the rest. Rlb spans 1 to 10000 and Rla 10 to 100000, sitting at
// 1000.9 and 10009 at mid-travel, far from the linear midpoint.
TEST (ProgramEqualiser, ResistancesFromTheContinuousControls)
{
    struct Case
    {
        float value;
        double Rlb, Rla, Rbw, Rhb1, Rha1;
    };
    const Case cases[] = {
        { 0.0f, 1.0, 10.0, 100.0, 0.0, 0.0 },
        { 0.5f, 1000.9, 10009.0, 1150.0, 5000.0, 500.0 },
        { 1.0f, 10000.0, 100000.0, 2200.0, 10000.0, 1000.0 },
    };
    for (const auto& test : cases)
    {
        const float v = test.value;
        const Eqp1aElements e = makeEqualiser ({ 0, v, v, 0, v, v, 0, v }, 48000.0f).elements();
        EXPECT_NEAR (e.Rlb, test.Rlb, 1e-3) << v;
        EXPECT_NEAR (e.Rla, test.Rla, 1e-2) << v;
        EXPECT_EQ (e.Rbw, test.Rbw) << v;
        EXPECT_EQ (e.Rhb1, test.Rhb1) << v;
        EXPECT_EQ (e.Rhb2, 10000.0 - test.Rhb1) << v;
        EXPECT_EQ (e.Rha1, test.Rha1) << v;
        EXPECT_EQ (e.Rha2, 1000.0 - test.Rha1) << v;
    }
}

// The setters reached through setProgramControls clamp every control into [0, 1] and store 0 for
// NaN.
TEST (ProgramEqualiser, SettersAndDirectWritesStayInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float input, stored;
    };
    const Case cases[] = { { -0.5f, 0.0f }, { 1.5f, 1.0f }, { 0.25f, 0.25f }, { nan, 0.0f } };
    for (const auto& test : cases)
    {
        PultecEqp1a eq = makeEqualiser ({ test.input, test.input, test.input, test.input, test.input, test.input, test.input, test.input },
                                        48000.0f);
        const float stored[] = { eq.lowFrequency, eq.lowBoost, eq.lowAtten, eq.highBoostFrequency,
                                 eq.bandwidth, eq.highBoost, eq.highAttenFrequency, eq.highAtten };
        for (float value : stored)
            EXPECT_EQ (value, test.stored) << test.input;
    }

    // Fields written directly with out-of-range values still give a passive network.
    PultecEqp1a eq;
    eq.setSampleRate (48000.0f);
    eq.highBoost = 1.5f;
    eq.highAtten = -2.0f;
    eq.lowBoost = nan;
    eq.lowAtten = 3.0f;
    eq.bandwidth = -1.0f;
    // elements() bounds out-of-range fields itself: 1.5 acts as 1 (Rhb2 0), -2 and -1 as 0 (Rha1
    // 0, Rbw 100), NaN as 0 (Rlb 1), and 3 as 1 (Rla 100000).
    const Eqp1aElements e = eq.elements();
    EXPECT_EQ (e.Rhb2, 0.0);
    EXPECT_EQ (e.Rha1, 0.0);
    EXPECT_EQ (e.Rlb, 1.0);
    EXPECT_NEAR (e.Rla, 100000.0, 1e-2);
    EXPECT_EQ (e.Rbw, 100.0);
}

TEST (ProgramEqualiser, ShortedSectionsIgnoreTheirFrequencySelectors)
{
    // highBoost 0 shorts the resonator; highAtten 0 shorts the capacitor branch.
    PultecEqp1a reference = makeEqualiser ({ 0.5f, 0.3f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, 48000.0f);
    PultecEqp1a changed = makeEqualiser ({ 0.5f, 0.3f, 0.6f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f }, 48000.0f);
    reference.updateCoefficients();
    changed.updateCoefficients();
    // Both settings must give the same response within one part in 10^9 at each test frequency.
    for (double hz : { 20.0, 100.0, 1000.0, 5000.0, 12000.0, 20000.0 })
    {
        const Complex r = digitalAt (reference, hz);
        EXPECT_LT (std::abs (digitalAt (changed, hz) - r), 1e-9 * std::abs (r)) << hz;
    }
}

// Same check as for the single sections but across all five orders, with a tolerance of one part
// in 10^8.
TEST (ProgramEqualiser, DigitalResponseIsTheNetworkAtTheWarpedFrequency)
{
    struct Case
    {
        ProgramControls controls;
        float rate;
    };
    const Case cases[] = {
        { allZero, 44100.0f },
        { { 0, 0, 0, 0, 0, 0.5f, 0, 0 }, 88200.0f },
        { { 1.0f / 3.0f, 0.5f, 0.25f, 0.5f, 0.7f, 0.3f, 0.5f, 0.4f }, 96000.0f },
        { { 0, 1, 1, 0, 1, 0, 0, 1 }, 48000.0f },
        { { 1, 0.8f, 0, 1, 1, 1, 1, 0.2f }, 192000.0f },
        { { 2.0f / 3.0f, 0.1f, 0.9f, 5.0f / 6.0f, 0.4f, 0.8f, 1, 1 }, 44100.0f },
        { { 0.2f, 0.6f, 0.4f, 0.25f, 0.9f, 0.1f, 0.2f, 0.6f }, 176400.0f },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (::testing::Message() << "rate " << test.rate << ", high boost " << test.controls.highBoost);
        PultecEqp1a eq = makeEqualiser (test.controls, test.rate);
        eq.updateCoefficients();
        const Eqp1aElements e = eq.elements();
        for (double hz : { 10.0, 40.0, 150.0, 1000.0, 3000.0, 8000.0, 15000.0, 20000.0 })
        {
            const Complex digital = digitalAt (eq, hz);
            const Complex analog = networkResponse (e, Complex (0.0, warpedAnalogFrequency (hz, test.rate)));
            EXPECT_LT (std::abs (digital - analog), 1e-8 * std::abs (analog)) << hz << " Hz";
        }
    }
}

TEST (ProgramEqualiser, RunningFilterMatchesItsCoefficients)
{
    PultecEqp1a eq = makeEqualiser ({ 0.5f, 0.7f, 0.3f, 0.5f, 0.6f, 0.5f, 0.5f, 0.5f }, 48000.0f);
    eq.updateCoefficients();
    for (double hz : { 60.0, 2000.0, 9000.0 })
    {
        // Clearing history before each frequency makes every measurement start from silence.
        eq.clearState();
        const double omega = 2.0 * pi * hz / 48000.0;
        EXPECT_LT (std::abs (impulseResponseAt (eq, omega, 1 << 16) - digitalAt (eq, hz)), 1e-9) << hz;
    }
}

// A new equaliser has a 2048-sample fade. Once the rate is set, the first update leaves rampCount
// already at rampLength. The second starts a fade at 0 that finishes after exactly rampLength
// samples and leaves nothing waiting.
TEST (ProgramEqualiser, RampLengthsAndExactLanding)
{
    struct Case
    {
        float rate;
        int32_t length;
    };
    const Case cases[] = { { 22050.0f, 32 }, { 34050.0f, 64 }, { 48000.0f, 64 }, { 68000.0f, 128 }, { 96000.0f, 128 }, { 136000.0f, 256 }, { 192000.0f, 256 } };
    EXPECT_EQ (PultecEqp1a().rampLength, 2048);
    for (const auto& test : cases)
    {
        PultecEqp1a eq = makeEqualiser ({ 0.5f, 0.2f, 0.2f, 0.5f, 0.2f, 0.5f, 0.5f, 0.2f }, test.rate);
        EXPECT_EQ (eq.rampLength, test.length) << test.rate;
        eq.updateCoefficients();
        EXPECT_EQ (eq.rampCount, test.length) << test.rate;
        eq.setHighBoost (0.9f);
        eq.setLowBoost (0.8f);
        eq.updateCoefficients();
        EXPECT_EQ (eq.rampCount, 0) << test.rate;
        runSilence (eq, test.length - 1);
        EXPECT_EQ (eq.rampCount, test.length - 1) << test.rate;
        runSilence (eq, 1);
        EXPECT_EQ (eq.rampCount, test.length) << test.rate;
        SCOPED_TRACE (::testing::Message() << "rate " << test.rate);
        expectSettled (eq);
    }
}

TEST (ProgramEqualiser, ResetKeepsControlsAndNextUpdateAppliesAtOnce)
{
    PultecEqp1a eq = makeEqualiser ({ 0.5f, 0.2f, 0.2f, 0.5f, 0.2f, 0.5f, 0.5f, 0.2f }, 48000.0f);
    eq.updateCoefficients();
    eq.setHighAtten (0.7f);
    eq.updateCoefficients();
    runSilence (eq, 5);
    eq.reset();
    EXPECT_EQ (eq.highAtten, 0.7f);
    EXPECT_EQ (eq.lowFrequency, 0.5f);
    // reset zeroes the lowPass and highPass parts of every section while keeping the controls.
    for (const auto& section : eq.currentCoeffs)
    {
        EXPECT_EQ (section.highPass, 0.0);
        EXPECT_EQ (section.lowPass, 0.0);
    }
    eq.updateCoefficients();
    expectSettled (eq);
}

// setSampleRate leaves the playing sections unchanged; the first section's g changes only after
// the next update.
TEST (ProgramEqualiser, NewRateTakesEffectAtTheNextUpdate)
{
    PultecEqp1a eq = makeEqualiser ({ 0.5f, 0.2f, 0.2f, 0.5f, 0.2f, 0.5f, 0.5f, 0.2f }, 44100.0f);
    eq.updateCoefficients();
    const SectionParameters before = eq.currentCoeffs[0];
    eq.setSampleRate (96000.0f);
    EXPECT_EQ (eq.currentCoeffs[0].g, before.g);
    EXPECT_EQ (eq.currentCoeffs[0].lowPass, before.lowPass);
    eq.updateCoefficients();
    EXPECT_NE (eq.currentCoeffs[0].g, before.g);
}

// High boost 0 cancels the resonator's factor and high attenuation 0 the branch's:
// each leaves one section that is exactly a pure gain. A control just above 0 is a
// real (if tiny) filter and must not be taken for one.
TEST (ProgramEqualiser, OnlyFactorsThatCancelGivePureGainSections)
{
    struct Case
    {
        const char* name;
        ProgramControls controls;
        int pureGainSections;
    };
    // A control of 1e-6 gives a real but tiny filter, so those settings must yield no pure-gain
    // section.
    const Case cases[] = {
        { "all controls at 0", allZero, 2 },
        { "high boost 0", { 1, 1, 0.5f, 1, 0, 1, 1, 0.5f }, 1 },
        { "high attenuation 0", { 0.3f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0 }, 1 },
        { "high boost and attenuation just above 0", { 0, 0, 0, 0, 1e-6f, 0, 0, 1e-6f }, 0 },
        { "everything mid-travel", { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, 0 },
    };
    for (float rate : { 44100.0f, 88200.0f, 192000.0f })
        for (const auto& c : cases)
        {
            PultecEqp1a eq = makeEqualiser (c.controls, rate);
            eq.updateCoefficients();
            int pureGains = 0;
            // Counts the sections that isPureGain accepts, for each case at every rate.
            for (const auto& section : eq.currentCoeffs)
                pureGains += isPureGain (section) ? 1 : 0;
            EXPECT_EQ (pureGains, c.pureGainSections) << c.name << " at " << rate;
        }
}
