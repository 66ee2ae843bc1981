/*
 * Tests the emphasis shelf filter and the chain's high-pass by measuring impulse responses taken
 * through their stereo processing, both against a decibel table at the chain's settings and at
 * each corner frequency. Further tests cover several behaviours: emphasis followed by its inverse
 * restores the input, and reset coefficients pass samples untouched. Settings take effect only on
 * updateCoefficients, and an unchanged update keeps the running state. After a loud signal,
 * silence decays below 1e-25.
 */
#include "chain/EmphasisFilter.h"
#include "chain/OrvaneHighPass.h"
#include "SignalTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

// 176400 is four times 44100, the rate at which the table and the corner tests are computed.
constexpr double saturationRate = 176400.0;

// Every parameter is set first and updateCoefficients comes last, because the setters alone do not
// change the filtering. Q is fixed at 0.4 for every call.
void configure (EmphasisFilter& filter, bool highShelf, float hz, float gainDb, float rate)
{
    filter.setSampleRate (rate);
    filter.setHighShelf (highShelf);
    filter.setFrequency (hz);
    filter.setQ (0.4f);
    filter.setGainDb (gainDb);
    filter.updateCoefficients();
}

// Only the left channel is measured; the right is fed zero. Callers that need a longer response
// pass their own length, as the high-pass rate sweep does with 800000.
template <typename Module>
std::vector<double> moduleImpulse (Module& module, int length = 400000)
{
    return impulseResponse (length, [&] (double x)
                            {
        double right = 0.0;
        // processStereo rewrites x in place, so returning x gives the filtered left sample.
        module.processStereo(x, right);
        return x; });
}

// The chain's settings at a saturation rate of 176400 Hz; the table is rounded to
// hundredths of a decibel.
TEST (EmphasisAndHighPass, MatchTheMagnitudeTable)
{
    EmphasisFilter lowEmphasis, highEmphasis;
    configure (lowEmphasis, false, 100.0f, 3.0f, static_cast<float> (saturationRate));
    configure (highEmphasis, true, 10000.0f, 6.0f, static_cast<float> (saturationRate));
    OrvaneHighPass highPass;
    highPass.setSampleRate (static_cast<float> (saturationRate));
    highPass.setCutoff (10.0f);

    const std::vector<double> low = moduleImpulse (lowEmphasis);
    const std::vector<double> high = moduleImpulse (highEmphasis);
    const std::vector<double> hp = moduleImpulse (highPass);

    struct Row
    {
        double hz, lowDb, highDb, highPassDb;
    };
    // Worked values: the 3 dB low shelf reaches its full 3.00 dB at 1 Hz and half of it, 1.50, at
    // its 100 Hz corner. The 6 dB high shelf reads 3.00 at 10 kHz. The high-pass is -3.01 at its
    // 10 Hz cutoff and -20.04 a decade below.
    const Row table[] = { { 1, 3.00, 0.00, -20.04 }, { 10, 2.94, 0.00, -3.01 }, { 100, 1.50, 0.00, -0.04 }, { 1000, 0.06, 0.12, 0.00 }, { 5000, 0.00, 1.67, 0.00 }, { 10000, 0.00, 3.00, 0.00 }, { 20000, 0.00, 4.38, 0.00 } };
    for (const Row& row : table)
    {
        EXPECT_NEAR (magnitudeDb (low, row.hz, saturationRate), row.lowDb, 0.01) << row.hz;
        EXPECT_NEAR (magnitudeDb (high, row.hz, saturationRate), row.highDb, 0.01) << row.hz;
        EXPECT_NEAR (magnitudeDb (hp, row.hz, saturationRate), row.highPassDb, 0.01) << row.hz;
    }
}

// The shelves are placed exactly: at its corner frequency each is at half its gain in
// decibels. A corner off by the rounding of 2 pi to single precision (3e-8) misses this
// by 3e-8 dB.
TEST (EmphasisFilter, IsAtHalfItsGainAtItsCornerFrequency)
{
    EmphasisFilter lowEmphasis, highEmphasis;
    configure (lowEmphasis, false, 100.0f, 3.0f, static_cast<float> (saturationRate));
    configure (highEmphasis, true, 10000.0f, 6.0f, static_cast<float> (saturationRate));
    // The tolerance of 3e-9 dB is tighter than the 3e-8 dB miss described above, so a corner off
    // by that rounding fails.
    EXPECT_NEAR (magnitudeDb (moduleImpulse (lowEmphasis), 100.0, saturationRate), 1.5, 3e-9);
    EXPECT_NEAR (magnitudeDb (moduleImpulse (highEmphasis), 10000.0, saturationRate), 3.0, 3e-9);
}

TEST (EmphasisFilter, FollowedByItsInverseReturnsTheInput)
{
    struct Setting
    {
        bool highShelf;
        float hz, gainDb, rate;
    };
    // The first two rows are the chain's settings. The others add a cut, a large boost and other
    // rates.
    const Setting settings[] = { { false, 100.0f, 3.0f, 176400.0f }, { true, 10000.0f, 6.0f, 176400.0f }, { false, 300.0f, -12.0f, 44100.0f }, { true, 2000.0f, 15.0f, 96000.0f } };
    // A fixed seed keeps the noise, and so any failure, reproducible.
    std::mt19937 random (3);
    std::uniform_real_distribution<double> noise (-2.0, 2.0);
    for (const Setting& s : settings)
    {
        EmphasisFilter filter;
        configure (filter, s.highShelf, s.hz, s.gainDb, s.rate);
        double worst = 0.0;
        for (int n = 0; n < 20000; ++n)
        {
            // The channels get independent noise in [-2, 2], so each channel's restoration is
            // checked on its own.
            const double x = noise (random), y = noise (random);
            double left = x, right = y;
            filter.processStereo (left, right);
            filter.processInverseStereo (left, right);
            worst = std::max ({ worst, std::abs (left - x), std::abs (right - y) });
        }
        EXPECT_LT (worst, 1e-10) << s.hz;
    }
}

TEST (EmphasisFilter, PassesSamplesUnchangedAfterResetCoefficients)
{
    EmphasisFilter filter;
    configure (filter, true, 10000.0f, 6.0f, 176400.0f);
    // After reset, exact equality must hold in both directions and in mono, not merely nearness.
    filter.reset();
    for (double x : { 0.3, -1.0, 0.7 })
    {
        double left = x, right = -x, mono = x;
        filter.processStereo (left, right);
        EXPECT_EQ (left, x);
        EXPECT_EQ (right, -x);
        filter.processInverseMono (mono);
        EXPECT_EQ (mono, x);
    }
}

TEST (EmphasisFilter, SettingsTakeEffectOnlyWithUpdateCoefficients)
{
    EmphasisFilter filter;
    filter.setHighShelf (true);
    filter.setFrequency (1000.0f);
    filter.setGainDb (10.0f);
    filter.setSampleRate (48000.0f);
    double sample = 0.25;
    // Before any updateCoefficients the filter passes 0.25 exactly, even with settings made.
    filter.processMono (sample);
    EXPECT_EQ (sample, 0.25);
    filter.updateCoefficients();
    sample = 0.25;
    filter.processMono (sample);
    EXPECT_NE (sample, 0.25);
}

// New coefficients start from rest; a repeated update with the same settings
// leaves the running filter alone.
TEST (EmphasisFilter, OnlyChangedCoefficientsRestartFromRest)
{
    EmphasisFilter filter, untouched;
    for (EmphasisFilter* f : { &filter, &untouched })
        configure (*f, false, 100.0f, 3.0f, 48000.0f);
    // Both copies run the same 100 samples, cycling -1, 0, 1 on the left, so they hold identical
    // nonzero state.
    for (int n = 0; n < 100; ++n)
    {
        double left = n % 3 - 1.0, right = 0.5, copyLeft = left, copyRight = right;
        filter.processStereo (left, right);
        filter.processInverseStereo (left, right);
        untouched.processStereo (copyLeft, copyRight);
        untouched.processInverseStereo (copyLeft, copyRight);
    }
    // An update with unchanged settings must leave that state alone: zero input then still rings,
    // matching the untouched copy.
    filter.updateCoefficients();
    double left = 0.0, right = 0.0, copyLeft = 0.0, copyRight = 0.0;
    filter.processStereo (left, right);
    untouched.processStereo (copyLeft, copyRight);
    EXPECT_EQ (left, copyLeft);
    EXPECT_NE (left, 0.0);

    // A real change restarts from rest, so zero input yields exactly zero in both directions.
    filter.setGainDb (6.0f);
    filter.updateCoefficients();
    double emphasised[2] = { 0.0, 0.0 }, restored[2] = { 0.0, 0.0 };
    filter.processStereo (emphasised[0], emphasised[1]);
    filter.processInverseStereo (restored[0], restored[1]);
    for (double value : { emphasised[0], emphasised[1], restored[0], restored[1] })
        EXPECT_EQ (value, 0.0);
}

TEST (EmphasisFilter, IsNamed)
{
    EXPECT_STREQ (EmphasisFilter().getName(), "Emphasis Filter");
    EXPECT_EQ (OrvaneHighPass().getName(), nullptr);
}

TEST (OrvaneHighPass, RemovesDcAndIsThreeDecibelsDownAtTheCutoffAtAnyRate)
{
    // For each rate, -3.0103 dB is 10 log10 (0.5), half power at the cutoff.
    for (float rate : { 44100.0f, 88200.0f, 96000.0f, 176400.0f, 384000.0f })
    {
        OrvaneHighPass highPass;
        highPass.setSampleRate (rate);
        highPass.setCutoff (10.0f);
        EXPECT_NEAR (magnitudeDb (moduleImpulse (highPass, 800000), 10.0, rate), -3.0103, 1e-3) << rate;

        // Clearing state first keeps the impulse history out of the DC test. A constant 0.5 is fed
        // for up to 20 seconds of samples, stopping once the output falls below 1e-12.
        highPass.clearState();
        double left = 0.0;
        for (int n = 0; n < 20 * static_cast<int> (rate); n += 1)
        {
            left = 0.5;
            double right = 0.5;
            highPass.processStereo (left, right);
            if (std::abs (left) < 1e-12)
                break;
        }
        EXPECT_LT (std::abs (left), 1e-12) << rate;
    }
}

TEST (OrvaneHighPass, PassesSamplesUnchangedAfterResetCoefficients)
{
    OrvaneHighPass highPass;
    // No sample rate is set here; resetCoefficients alone must make the filter pass 0.6 exactly.
    highPass.setCutoff (10.0f);
    highPass.resetCoefficients();
    double sample = 0.6;
    highPass.processMono (sample);
    EXPECT_EQ (sample, 0.6);
}

TEST (EmphasisAndHighPass, SilenceAfterALoudSignalSettlesWithoutSubnormals)
{
    EmphasisFilter emphasis;
    configure (emphasis, false, 100.0f, 3.0f, 176400.0f);
    OrvaneHighPass highPass;
    highPass.setSampleRate (176400.0f);
    highPass.setCutoff (10.0f);
    // The right channel carries the inverted signal through emphasis, inverse and high-pass in
    // chain order. Only the left output's silent tail is judged against 1e-25.
    const double tail = silentTailAfterLoudSignal (2000000, [&] (double x)
                                                   {
        double left = x, right = -x;
        emphasis.processStereo(left, right);
        emphasis.processInverseStereo(left, right);
        highPass.processStereo(left, right);
        return left; });
    EXPECT_LT (tail, 1e-25);
}

} // namespace
