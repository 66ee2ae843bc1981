/*
 * Checks the analog-prototype filters SZBase2x and SZBase5x and the bilinearCoefficient helper. A
 * prototype is given as denominator and numerator coefficients in ascending powers of s and is
 * mapped to digital coefficients. SZBase2x runs these in direct form one, and SZBase5x splits them
 * into a cascade of sections. Each test sets the rate, then a prototype, then runs samples, and
 * reads the public fields (targetCoeffs, currentCoeffs, previousCoeffs, rampCount, targetWaiting)
 * to see whether an update was applied at once or ramped over rampLength samples. Exact
 * comparisons show that two paths do the same arithmetic, and tolerances appear where sums are
 * formed in another order.
 */
#include "DspTestSupport.h"

#include "dsp/BilinearTransform.h"
#include "dsp/FlushToZero.h"
#include "dsp/Polynomial.h"
#include "dsp/SZBase2x.h"
#include "dsp/SZBase5x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A resonant second-order low-pass and a fifth-order product of simple
// sections: stable prototypes with all coefficients positive.
constexpr double lowPassDen[] = { 1.0, 2.0e-4, 2.5e-8 };
// Only the constant term is set, so this low-pass has unit gain at s = 0 and falls off as 1/s^2
// above its resonance.
constexpr double lowPassNum[] = { 1.0, 0.0, 0.0 };
// The two polynomials share their s^0 and s^2 terms and differ only in s^1, so the gain is 1 at DC
// and at infinity. At s = j·1e4 the constant and s^2 terms cancel, which leaves 3e-4·j·1e4 over
// 1e-4·j·1e4, a peak gain of 3.
constexpr double peakDen[] = { 1.0, 1.0e-4, 1.0e-8 };
constexpr double peakNum[] = { 1.0, 3.0e-4, 1.0e-8 };
// The s^5 term 1e-22 is non-zero, so this is a true fifth-order denominator; with a zero there the
// prototype would be fourth order, a case the fifth-order filter refuses.
constexpr double fifthDen[] = { 1.0, 4.0e-4, 6.0e-8, 4.0e-12, 1.0e-16, 1.0e-22 };
// The s^5 term of this numerator is zero, so it has degree four.
constexpr double fifthNum[] = { 0.5, 1.0e-4, 3.0e-8, 2.0e-12, 1.0e-16, 0.0 };
// Differs from fifthNum in every term and serves as the second target whenever a test needs a
// fade.
constexpr double fifthNumB[] = { 1.0, 2.0e-4, 1.0e-8, 3.0e-12, 2.0e-16, 1.0e-22 };

// Feeds count stereo samples of silence; each processStereo call counts as one sample of a running
// ramp, so this only moves the ramp forward.
template <class Filter>
void processSamples (Filter& filter, int count)
{
    for (int i = 0; i < count; ++i)
    {
        double left = 0.0, right = 0.0;
        filter.processStereo (left, right);
    }
}

// Compares exactly but skips a[0], because targetCoeffs keeps the unnormalised a0 there while
// currentCoeffs holds 1.0, so the two differ at index 0 even when the filter has fully taken its
// target.
template <int Order>
void expectCoefficientsEqual (const CoefficientSet<Order>& actual, const CoefficientSet<Order>& expected)
{
    for (int k = 1; k <= Order; ++k)
        EXPECT_EQ (actual.a[k], expected.a[k]) << "a" << k;
    for (int k = 0; k <= Order; ++k)
        EXPECT_EQ (actual.b[k], expected.b[k]) << "b" << k;
}

// Pointers to the five listed fields of SectionParameters, so a loop can compare or check each
// field of each section.
constexpr double SectionParameters::*sectionFields[] = { &SectionParameters::g, &SectionParameters::k,
                                                         &SectionParameters::highPass, &SectionParameters::bandPass,
                                                         &SectionParameters::lowPass };

void expectSectionsEqual (const SectionParameters* actual, const SectionParameters* expected)
{
    for (int s = 0; s < cascadeSectionCount; ++s)
        for (auto field : sectionFields)
            EXPECT_EQ (actual[s].*field, expected[s].*field) << "section " << s;
}

// Wraps the section array in a struct so that a snapshot of a filter's sections can be returned
// and kept by value.
struct SavedSections
{
    SectionParameters sets[cascadeSectionCount];
};

SavedSections saved (const SectionParameters* sections)
{
    SavedSections copy;
    std::copy (sections, sections + cascadeSectionCount, copy.sets);
    return copy;
}
} // namespace

// Expands the substitution s = K (1 - z^-1) / (1 + z^-1) with K = 2·rate for a second-order
// polynomial multiplied through by (1 + z^-1)^2. Because K^2 = 9.216e9 makes the terms large, the
// tolerance scales with expected[0].
TEST (BilinearCoefficient, MatchesTheExpandedSecondOrderSubstitution)
{
    const double c[] = { 3.0, 5.0e-3, 7.0e-7 };
    const double rate = 48000.0, K = 2.0 * rate;
    const double expected[] = { c[0] + c[1] * K + c[2] * K * K,
                                2.0 * c[0] - 2.0 * c[2] * K * K,
                                c[0] - c[1] * K + c[2] * K * K };
    for (int k = 0; k <= 2; ++k)
        EXPECT_NEAR (bilinearCoefficient (c, 2, k, rate), expected[k], 1e-12 * std::abs (expected[0])) << "k = " << k;
}

TEST (BilinearCoefficient, FifthOrderPowersGiveBinomialRows)
{
    // s^i alone transforms to K^i (1 - z^-1)^i (1 + z^-1)^(5 - i).
    struct Case
    {
        int power;
        double row[6];
    };
    // Worked for s^1: (1 - z^-1)(1 + 4z^-1 + 6z^-2 + 4z^-3 + z^-4) gives 1, 3, 2, -2, -3, -1. With
    // K = 1 every row is made of integers, so the checks can be exact.
    const Case cases[] = { { 0, { 1, 5, 10, 10, 5, 1 } },
                           { 1, { 1, 3, 2, -2, -3, -1 } },
                           { 2, { 1, 1, -2, -2, 1, 1 } },
                           { 3, { 1, -1, -2, 2, 1, -1 } },
                           { 5, { 1, -5, 10, -10, 5, -1 } } };
    const double rate = 0.5; // K = 1
    for (const auto& test : cases)
    {
        double c[6] = {};
        c[test.power] = 1.0;
        for (int k = 0; k <= 5; ++k)
            EXPECT_EQ (bilinearCoefficient (c, 5, k, rate), test.row[k]) << "s^" << test.power << ", k = " << k;
    }
}

TEST (BilinearCoefficient, IndexOutsideTheOrderGivesZero)
{
    const double c[] = { 1.0, 1.0, 1.0 };
    // Any index below zero or above the order returns exactly 0.
    EXPECT_EQ (bilinearCoefficient (c, 2, -1, 44100.0), 0.0);
    EXPECT_EQ (bilinearCoefficient (c, 2, 3, 44100.0), 0.0);
}

// Before any call a module assumes 44100 Hz with a 2048-sample ramp and has its first update
// pending. SZBase5x starts with all-zero sections, which keeps its output silent until a prototype
// arrives.
TEST (AnalogPrototypeFilter, ConstructionValues)
{
    SZBase2x second;
    SZBase5x fifth;
    EXPECT_EQ (second.sampleRate, 44100.0f);
    EXPECT_EQ (second.rampLength, 2048);
    EXPECT_EQ (second.rampLengthAsDouble, 2048.0);
    EXPECT_TRUE (second.firstUpdate);
    EXPECT_EQ (second.rampCount, 0);
    EXPECT_EQ (second.currentCoeffs.a[0], 1.0);
    EXPECT_EQ (second.currentCoeffs.b[0], 0.0);
    EXPECT_EQ (fifth.rampLength, 2048);
    EXPECT_TRUE (fifth.firstUpdate);
    for (int s = 0; s < cascadeSectionCount; ++s)
        for (auto field : sectionFields)
        {
            EXPECT_EQ (fifth.currentCoeffs[s].*field, 0.0);
            EXPECT_EQ (fifth.previousCoeffs[s].*field, 0.0);
        }
}

TEST (AnalogPrototypeFilter, RampLengthFollowsTheRate)
{
    struct Case
    {
        float rate;
        int32_t length;
    };
    // The ramp length doubles at 34050, 68000 and 136000 Hz. Each switch point is bracketed by a
    // float just below it and by the value itself, so 48000 Hz gives 2048 and 96000 Hz gives 4096.
    const Case cases[] = { { 22050.0f, 1024 }, { 34049.996f, 1024 }, { 34050.0f, 2048 }, { 48000.0f, 2048 }, { 67999.995f, 2048 }, { 68000.0f, 4096 }, { 96000.0f, 4096 }, { 135999.98f, 4096 }, { 136000.0f, 8192 }, { 192000.0f, 8192 } };
    for (const auto& test : cases)
    {
        SZBase2x second;
        SZBase5x fifth;
        second.setSampleRate (test.rate);
        fifth.setSampleRate (test.rate);
        EXPECT_EQ (second.rampLength, test.length) << test.rate;
        EXPECT_EQ (fifth.rampLength, test.length) << test.rate;
        EXPECT_EQ (fifth.rampLengthAsDouble, double (test.length)) << test.rate;
        EXPECT_EQ (second.sampleRate, test.rate);
    }
}

TEST (AnalogPrototypeFilter, NeverUpdatedModuleIsSilent)
{
    SZBase5x filter;
    filter.setSampleRate (48000.0f);
    for (int i = 0; i < 100; ++i)
    {
        // The inputs are non-zero, so a zero output comes from the all-zero sections and not from
        // silence going in.
        double left = 1.0, right = -0.5, mono = 0.25;
        filter.processStereo (left, right);
        filter.processMono (mono);
        EXPECT_EQ (left, 0.0);
        EXPECT_EQ (right, 0.0);
        EXPECT_EQ (mono, 0.0);
    }
}

TEST (AnalogPrototypeFilter, TargetIsTheTransformDividedByA0)
{
    SZBase2x filter;
    filter.setSampleRate (48000.0f);
    filter.setAnalogPrototype (peakDen, peakNum);
    const double a0 = bilinearCoefficient (peakDen, 2, 0, 48000.0);
    // targetCoeffs.a[0] keeps the raw a0, while every other target is the bilinear coefficient
    // divided by it. Exact equality means the filter divides the very values the helper returns.
    EXPECT_EQ (filter.targetCoeffs.a[0], a0);
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ (filter.targetCoeffs.a[k], bilinearCoefficient (peakDen, 2, k, 48000.0) / a0);
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ (filter.targetCoeffs.b[k], bilinearCoefficient (peakNum, 2, k, 48000.0) / a0);
}

TEST (AnalogPrototypeFilter, FifthOrderSectionsMultiplyOutToTheTransform)
{
    // Real and complex roots, a factor shared above and below, roots at
    // s = 0 and at infinity, and close real poles.
    const Polynomial resonance = secondOrder (1.0, 1.0e-4, 1.0e-8);
    // shared appears in both the denominator and the numerator, giving pole-zero pairs that cancel
    // in the full filter.
    const Polynomial shared = resonance * firstOrder (1.0, 2.0e-5);
    const Polynomial sharedDen = shared * secondOrder (1.0, 3.0e-3, 1.0e-6);
    const Polynomial sharedNum = 0.3 * shared * firstOrder (1.0, 4.0e-3) * firstOrder (1.0, 1.0e-4);
    // Real poles at s = -1000 and at about -999.9, nearly coincident, plus a lightly damped
    // complex pair.
    const Polynomial closeDen = firstOrder (1.0, 1.0e-3) * firstOrder (1.0, 1.0001e-3) * firstOrder (1.0, 2.0e-3)
                                * secondOrder (1.0, 2.0e-5, 1.0e-9);
    // A zero at s = 0 from 0 + 1e-3 s and zeros on the imaginary axis from 1 + 1e-9 s^2. This
    // gives degree three, so two zeros of the fifth-order transform lie at infinity.
    const Polynomial highPassNum = firstOrder (0.0, 1.0e-3) * secondOrder (1.0, 0.0, 1.0e-9);
    struct Case
    {
        const double* denominator;
        const double* numerator;
        float rate;
    };
    const Case cases[] = {
        { fifthDen, fifthNum, 48000.0f },
        { fifthDen, fifthNumB, 8000.0f },
        { fifthDen, fifthNumB, 384000.0f },
        { sharedDen.c, sharedNum.c, 44100.0f },
        { closeDen.c, highPassNum.c, 96000.0f },
        { closeDen.c, fifthNum, 22050.0f },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (::testing::Message() << "rate " << test.rate << ", numerator s^1 " << test.numerator[1]);
        SZBase5x filter;
        filter.setSampleRate (test.rate);
        filter.setAnalogPrototype (test.denominator, test.numerator);
        // multipliedOut rebuilds the fifth-order digital filter from the sections, so the cascade
        // is checked against the direct transform divided by a0.
        const CoefficientSet<5> product = dsptest::multipliedOut (filter.currentCoeffs);
        const double a0 = bilinearCoefficient (test.denominator, 5, 0, test.rate);
        // The tolerance scales with the largest normalised denominator coefficient, never below 1,
        // because rounding in the multiplied-out product grows with the size of the terms summed.
        double scale = 1.0;
        for (int k = 0; k <= 5; ++k)
            scale = std::max (scale, std::abs (bilinearCoefficient (test.denominator, 5, k, test.rate) / a0));
        for (int k = 1; k <= 5; ++k)
            EXPECT_NEAR (product.a[k], bilinearCoefficient (test.denominator, 5, k, test.rate) / a0, 1e-12 * scale) << "a" << k;
        for (int k = 0; k <= 5; ++k)
            EXPECT_NEAR (product.b[k], bilinearCoefficient (test.numerator, 5, k, test.rate) / a0, 1e-12 * scale) << "b" << k;

        // The last section is of first order.
        EXPECT_EQ (filter.currentCoeffs[2].k, 0.0);
        // A first-order section uses only g, lowPass and highPass (see digitalSection), so k and
        // bandPass must stay zero.
        EXPECT_EQ (filter.currentCoeffs[2].bandPass, 0.0);
    }
}

TEST (AnalogPrototypeFilter, FifthOrderIgnoresPrototypesWithoutAStableCascade)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double nanDen[] = { 1.0, nan, 6.0e-8, 4.0e-12, 1.0e-16, 1.0e-22 };
    const double infiniteNum[] = { 1.0, 0.0, 0.0, infinity, 0.0, 0.0 };
    const double zeroDen[] = { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    // The s^5 coefficient is zero, so this denominator is only fourth order.
    const double fourthOrderDen[] = { 1.0, 4.0e-4, 6.0e-8, 4.0e-12, 1.0e-16, 0.0 };
    // (1 - 1e-4 s) (1 + 3e-4 s + 1e-8 s^2)^2: a pole in the right half-plane.
    const Polynomial unstable = firstOrder (1.0, -1.0e-4) * secondOrder (1.0, 3.0e-4, 1.0e-8) * secondOrder (1.0, 3.0e-4, 1.0e-8);
    const struct
    {
        const double* denominator;
        const double* numerator;
    } cases[] = { { nanDen, fifthNum }, { fifthDen, infiniteNum }, { zeroDen, fifthNum }, { fourthOrderDen, fifthNum }, { unstable.c, fifthNum } };
    for (const auto& test : cases)
    {
        SZBase5x filter;
        filter.setSampleRate (48000.0f);
        // A valid prototype comes first so that there is a cascade to keep. As the first update it
        // applies at once and leaves rampCount at rampLength.
        filter.setAnalogPrototype (fifthDen, fifthNum);
        const SavedSections before = saved (filter.currentCoeffs);
        filter.setAnalogPrototype (test.denominator, test.numerator);
        expectSectionsEqual (filter.currentCoeffs, before.sets);
        // rampCount still at rampLength shows that the refused prototype started no fade.
        EXPECT_EQ (filter.rampCount, filter.rampLength);
        double left = 1.0, right = -1.0;
        // One sample through the kept cascade must give finite outputs on both channels.
        filter.processStereo (left, right);
        EXPECT_TRUE (std::isfinite (left) && std::isfinite (right));
    }
}

TEST (AnalogPrototypeFilter, FirstUpdateAppliesAtOnceAndLaterOnesRamp)
{
    SZBase2x filter;
    filter.setSampleRate (22050.0f);
    // At 22050 Hz the ramp is 1024 samples. SZBase2x copies its first target straight into
    // currentCoeffs with a zero step, yet sets rampCount to 0, so the next 1024 samples count a
    // ramp that changes nothing.
    filter.setAnalogPrototype (lowPassDen, lowPassNum);
    expectCoefficientsEqual (filter.currentCoeffs, filter.targetCoeffs);
    EXPECT_FALSE (filter.firstUpdate);
    EXPECT_EQ (filter.rampCount, 0);
    EXPECT_EQ (filter.stepCoeffs.b[0], 0.0);
    processSamples (filter, 1024);
    EXPECT_EQ (filter.rampCount, 1024);
    expectCoefficientsEqual (filter.currentCoeffs, filter.targetCoeffs);

    const CoefficientSet<2> start = filter.currentCoeffs;
    filter.setAnalogPrototype (peakDen, peakNum);
    // Each later update sets the step to (target - current) / 1024 and restarts the count, so the
    // coefficients move linearly to the target.
    EXPECT_EQ (filter.stepCoeffs.a[1], (filter.targetCoeffs.a[1] - start.a[1]) * (1.0 / 1024.0));

    const int done = 300;
    processSamples (filter, done);
    EXPECT_EQ (filter.rampCount, done);
    for (int k = 1; k <= 2; ++k)
        EXPECT_NEAR (filter.currentCoeffs.a[k], start.a[k] + done * filter.stepCoeffs.a[k], 1e-13);
    for (int k = 0; k <= 2; ++k)
        EXPECT_NEAR (filter.currentCoeffs.b[k], start.b[k] + done * filter.stepCoeffs.b[k], 1e-13);

    // Running 10 samples past the end leaves rampCount at 1024, and the coefficients sit at the
    // target to rounding.
    processSamples (filter, 1024 - done + 10);
    EXPECT_EQ (filter.rampCount, 1024);
    for (int k = 1; k <= 2; ++k)
        EXPECT_NEAR (filter.currentCoeffs.a[k], filter.targetCoeffs.a[k], 1e-12);
}

TEST (AnalogPrototypeFilter, ResetCoefficientsSilencesAndNextUpdateAppliesAtOnce)
{
    SZBase5x filter;
    filter.setSampleRate (48000.0f);
    filter.setAnalogPrototype (fifthDen, fifthNum);
    // The second update starts a fade, so the reset below has ramp state to clear.
    filter.setAnalogPrototype (fifthDen, fifthNumB);
    processSamples (filter, 10);
    filter.resetCoefficients();
    EXPECT_TRUE (filter.firstUpdate);
    EXPECT_EQ (filter.rampCount, 0);
    for (int s = 0; s < cascadeSectionCount; ++s)
        for (auto field : sectionFields)
        {
            EXPECT_EQ (filter.currentCoeffs[s].*field, 0.0);
            EXPECT_EQ (filter.previousCoeffs[s].*field, 0.0);
        }
    // After a reset the next update counts as first again. For SZBase5x it applies at once, with
    // rampCount going straight to rampLength and the sections becoming non-zero.
    filter.setAnalogPrototype (fifthDen, fifthNumB);
    EXPECT_FALSE (filter.firstUpdate);
    EXPECT_EQ (filter.rampCount, filter.rampLength);
    EXPECT_GT (filter.currentCoeffs[0].g, 0.0);
}

TEST (AnalogPrototypeFilter, FifthOrderFadesToTheNewCascadeAndThenRunsItAlone)
{
    SZBase5x filter, reference;
    for (SZBase5x* f : { &filter, &reference })
        f->setSampleRate (22050.0f);
    filter.setAnalogPrototype (fifthDen, fifthNum);
    // The first update already applied at once; 1024 more samples leave the filter settled before
    // the next update starts a fade.
    processSamples (filter, 1024);
    filter.setAnalogPrototype (fifthDen, fifthNumB);
    reference.setAnalogPrototype (fifthDen, fifthNumB);
    // The new cascade goes straight into currentCoeffs, matching a reference that only ever got
    // fifthNumB. The fade shows only in rampCount restarting at 0, with the old cascade kept in
    // previousCoeffs.
    EXPECT_EQ (filter.rampCount, 0);
    expectSectionsEqual (filter.currentCoeffs, reference.currentCoeffs);

    // The first sample is nearly all old cascade, later ones move towards the
    // new one; after rampLength samples the new cascade alone.
    const double input[] = { 1.0, -0.5, 0.25 };
    int n = 0;
    for (; n < 1024; ++n)
    {
        double mixed = input[n % 3], alone = mixed;
        filter.processMono (mixed);
        reference.processMono (alone);
        // Sample 1022 is still inside the 1024-sample fade, so the old cascade still adds to the
        // output.
        if (n == 1022)
        {
            EXPECT_NE (mixed, alone);
        }
    }
    EXPECT_EQ (filter.rampCount, 1024);
    // Both histories are cleared so the two filters start alike. From here equal coefficients must
    // give bit-identical outputs, which holds only if no share of the old cascade remains.
    filter.clearState();
    reference.clearState();
    for (; n < 1100; ++n)
    {
        double faded = input[n % 3], alone = faded;
        filter.processMono (faded);
        reference.processMono (alone);
        EXPECT_EQ (faded, alone) << n;
    }
}

TEST (AnalogPrototypeFilter, FifthOrderPrototypeDuringAFadeWaitsForItsEnd)
{
    SZBase5x filter;
    filter.setSampleRate (22050.0f);
    filter.setAnalogPrototype (fifthDen, fifthNum);
    const SavedSections first = saved (filter.currentCoeffs);
    filter.setAnalogPrototype (fifthDen, fifthNumB);
    const SavedSections second = saved (filter.currentCoeffs);
    processSamples (filter, 1);
    // An update one sample into a fade leaves the running sections alone. It is stored in
    // waitingPrototype, targetWaiting is set, and rampCount keeps counting.
    filter.setAnalogPrototype (fifthDen, fifthNum);
    EXPECT_TRUE (filter.targetWaiting);
    EXPECT_EQ (filter.rampCount, 1);
    expectSectionsEqual (filter.currentCoeffs, second.sets);
    EXPECT_EQ (filter.waitingPrototype.numerator[1], fifthNum[1]);

    processSamples (filter, 1023);
    EXPECT_TRUE (filter.targetWaiting);
    EXPECT_EQ (filter.rampCount, 1024);
    // The waiting prototype is taken at the first sample after the fade ends. The fade's sections
    // become previousCoeffs, the new ones become currentCoeffs, and that sample already counts as
    // the first of the new fade.
    processSamples (filter, 1);
    EXPECT_FALSE (filter.targetWaiting);
    EXPECT_EQ (filter.rampCount, 1);
    expectSectionsEqual (filter.previousCoeffs, second.sets);
    expectSectionsEqual (filter.currentCoeffs, first.sets);
    processSamples (filter, 1023);
    EXPECT_EQ (filter.rampCount, 1024);
}

TEST (AnalogPrototypeFilter, MonoAndStereoAdvanceTheSameRamp)
{
    SZBase2x filter;
    filter.setSampleRate (22050.0f);
    filter.setAnalogPrototype (lowPassDen, lowPassNum);
    filter.setAnalogPrototype (peakDen, peakNum);
    for (int i = 0; i < 5; ++i)
    {
        double left = 0.0, right = 0.0, mono = 0.0;
        filter.processStereo (left, right);
        filter.processMono (mono);
    }
    // Each processStereo call and each processMono call advances the ramp by one, so five of each
    // give 10.
    EXPECT_EQ (filter.rampCount, 10);
}

// A run of pairs gives what the same pairs give one by one, bit for bit, in stereo and in
// mono, while fades start (some waiting for the end of the last) and finish between and
// within runs.
TEST (AnalogPrototypeFilter, FifthOrderRunsMatchSingleSteps)
{
    // Both filters get the same updates and inputs. single takes one sample per call and inRuns
    // takes two per processRun call, and every output must match exactly.
    SZBase5x single, inRuns;
    for (SZBase5x* filter : { &single, &inRuns })
    {
        filter->setSampleRate (8000.0f);
        filter->setAnalogPrototype (fifthDen, fifthNum);
    }
    for (int n = 0; n < 30000; ++n)
    {
        // At 8000 Hz the ramp is 1024 samples. Updates come every 1500 iterations of two samples
        // and alternate between fifthNumB (n % 3000 == 700) and fifthNum.
        if (n % 1500 == 700)
            for (SZBase5x* filter : { &single, &inRuns })
                filter->setAnalogPrototype (fifthDen, n % 3000 == 700 ? fifthNumB : fifthNum);
        const double x0 = std::sin (0.37 * (n % 1009)), x1 = std::cos (0.21 * (n % 883));
        // The first 500 of every 4000 iterations run in mono and the rest in stereo. The update at
        // 3700 is still fading when mono starts at 4000, so some mode switches happen mid-fade.
        if (n % 4000 < 500)
        {
            double expected[2] = { x0, x1 };
            single.processMono (expected[0]);
            single.processMono (expected[1]);
            double run[2] = { x0, x1 };
            inRuns.processRun (run, 2);
            ASSERT_EQ (run[0], expected[0]) << n;
            ASSERT_EQ (run[1], expected[1]) << n;
            continue;
        }
        double left0 = x0, right0 = -x1, left1 = x1, right1 = 0.5 * x0;
        single.processStereo (left0, right0);
        single.processStereo (left1, right1);
        Double2 run[2] = { { x0, -x1 }, { x1, 0.5 * x0 } };
        // Each run element is one stereo frame: [0] is left and [1] is right, compared with
        // single's left and right outputs.
        inRuns.processRun (run, 2);
        ASSERT_EQ (run[0][0], left0) << n;
        ASSERT_EQ (run[0][1], right0) << n;
        ASSERT_EQ (run[1][0], left1) << n;
        ASSERT_EQ (run[1][1], right1) << n;
    }
}

// Pairs in two steps at once follow single steps to rounding, while fades start and
// finish between pairs; stereo pairs and mono pairs agree bit for bit. Only the first
// value of each pair is an output.
TEST (AnalogPrototypeFilter, FifthOrderPairsFollowSingleSteps)
{
    // single is the reference. stereoPairs and monoPairs take the same samples two at a time, one
    // pair per processPairsKeepingFirst call.
    SZBase5x single, stereoPairs, monoPairs;
    for (SZBase5x* filter : { &single, &stereoPairs, &monoPairs })
    {
        filter->setSampleRate (8000.0f);
        filter->setAnalogPrototype (fifthDen, fifthNum);
    }
    double largestError = 0.0;
    // n steps by two samples, so updates at n % 3000 == 700 stay on even n and fall between pairs.
    for (int n = 0; n < 30000; n += 2)
    {
        if (n % 3000 == 700)
            for (SZBase5x* filter : { &single, &stereoPairs, &monoPairs })
                filter->setAnalogPrototype (fifthDen, n % 6000 == 700 ? fifthNumB : fifthNum);
        const double x0 = std::sin (0.37 * (n % 1009)), x1 = std::cos (0.21 * (n % 883));
        double left0 = x0, right0 = -x1, left1 = x1, right1 = 0.5 * x0;
        single.processStereo (left0, right0);
        single.processStereo (left1, right1);
        Double2 pair[2] = { { x0, -x1 }, { x1, 0.5 * x0 } };
        stereoPairs.processPairsKeepingFirst (pair, 1);
        double mono[2] = { x0, x1 };
        monoPairs.processPairsKeepingFirst (mono, 1);
        // The first value of a mono pair and the left value of a stereo pair must agree exactly.
        ASSERT_EQ (mono[0], pair[0][0]) << n;
        // Only first values are compared with single. The largest gap over both channels and all
        // pairs must stay below 1e-12.
        largestError = std::max ({ largestError, std::abs (pair[0][0] - left0), std::abs (pair[0][1] - right0) });
    }
    EXPECT_LT (largestError, 1e-12);
}

TEST (AnalogPrototypeFilter, NewRampLengthEndsTheFade)
{
    SZBase5x filter;
    filter.setSampleRate (96000.0f);
    filter.setAnalogPrototype (fifthDen, fifthNum);
    filter.setAnalogPrototype (fifthDen, fifthNumB);
    // At 96000 Hz the ramp is 4096 samples, so after 3000 samples the fade is still running.
    processSamples (filter, 3000);
    filter.setSampleRate (44100.0f);
    // Lowering the length to 2048 sets rampCount to the new length rather than keeping 3000, which
    // ends the fade.
    EXPECT_EQ (filter.rampCount, 2048);
    filter.setAnalogPrototype (fifthDen, fifthNum);
    EXPECT_FALSE (filter.targetWaiting);
    // With no fade running, the next update starts its own at once instead of waiting.
    EXPECT_EQ (filter.rampCount, 0);

    // A raised length leaves a settled filter settled.
    processSamples (filter, 1024);
    filter.setSampleRate (96000.0f);
    // Raising the length to 4096 also sets rampCount to the new length, here from 1024 samples
    // into a 2048-sample fade.
    EXPECT_EQ (filter.rampCount, 4096);
}

TEST (AnalogPrototypeFilter, DifferenceEquationIsDirectFormOne)
{
    SZBase2x filter;
    filter.setSampleRate (48000.0f);
    filter.setAnalogPrototype (peakDen, peakNum);
    const auto& c = filter.currentCoeffs;
    const double input[] = { 1.0, -0.5, 0.25, 0.0, 0.75 };
    // Past inputs and outputs are tracked by hand from currentCoeffs. After this first update they
    // stay fixed, so each output must follow the direct-form-one equation.
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (double x : input)
    {
        const double expected = c.b[0] * x + c.b[1] * x1 + c.b[2] * x2 - c.a[1] * y1 - c.a[2] * y2;
        // The right input is twice the left, so a linear filter gives twice the output, and the
        // tolerance doubles with it.
        double left = x, right = 2.0 * x;
        filter.processStereo (left, right);
        EXPECT_NEAR (left, expected, 1e-15);
        EXPECT_NEAR (right, 2.0 * expected, 2e-15);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = expected;
    }
    // history holds the latest left input, 0.75, and the right channel's input one step back,
    // 2·0.0.
    EXPECT_EQ (filter.history.x[0][0], 0.75);
    EXPECT_EQ (filter.history.x[1][1], 0.0);
}

TEST (AnalogPrototypeFilter, SubnormalOutputsBecomeExactZeroUnderFlushToZero)
{
    // Prototypes of constant gain: the output is the input times the gain.
    struct Case
    {
        double input;
        double gain;
        bool flushed;
    };
    // Outputs are input times gain. 5e-320 and 1e-310 (1e-300 times 1e-10) lie below the smallest
    // normal double, about 2.2e-308, and must flush to zero; 7e-37, 1e-300 and -1e-30 are normal
    // and must pass.
    const Case cases[] = { { 5.0e-320, 1.0, true }, { -5.0e-320, 1.0, true }, { 1.0e-300, 1.0e-10, true }, { 7.0e-37, 1.0, false }, { 1.0e-300, 1.0, false }, { -1.0e-30, 1.0, false } };
    const ScopedFlushToZero flushToZero;
    for (const auto& test : cases)
    {
        const double denominator[] = { 1.0, 1.0e-4, 1.0e-8 };
        // The numerator is gain times the denominator, so H(s) equals the constant gain at every
        // frequency.
        const double numerator[] = { test.gain, test.gain * 1.0e-4, test.gain * 1.0e-8 };
        SZBase2x filter;
        filter.setSampleRate (48000.0f);
        filter.setAnalogPrototype (denominator, numerator);
        double left = test.input, right = test.input;
        filter.processStereo (left, right);
        if (test.flushed)
        {
            EXPECT_EQ (left, 0.0) << test.input;
            // The stored outputs of both channels in history.y must be zero as well.
            EXPECT_EQ (filter.history.y[0][0], 0.0) << test.input;
            EXPECT_EQ (filter.history.y[0][1], 0.0) << test.input;
        }
        else
        {
            EXPECT_NEAR (left, test.input * test.gain, std::abs (test.input) * 1e-15) << test.input;
            EXPECT_NE (left, 0.0);
        }
    }
}

TEST (AnalogPrototypeFilter, ClearStateZeroesHistoryOnly)
{
    SZBase5x filter;
    filter.setSampleRate (48000.0f);
    filter.setAnalogPrototype (fifthDen, fifthNum);
    double left = 1.0, right = 1.0;
    filter.processStereo (left, right);
    const SavedSections coefficients = saved (filter.currentCoeffs);
    // One impulse must reach the last section's state, so the clear below has something to zero.
    EXPECT_NE (filter.states[2].s1[0], 0.0);
    filter.clearState();
    for (int s = 0; s < cascadeSectionCount; ++s)
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ (filter.states[s].s1[channel], 0.0);
            EXPECT_EQ (filter.states[s].s2[channel], 0.0);
        }
    expectSectionsEqual (filter.currentCoeffs, coefficients.sets);
    // rampCount stays at rampLength, as the first update left it.
    EXPECT_EQ (filter.rampCount, filter.rampLength);
}
