#include "chain/HalfBandFilter.h"
#include "SignalTestSupport.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{

// The filter at its own rate; frequencies below are fractions of its Nyquist frequency.
std::vector<double> halfBandImpulse()
{
    HalfBandFilter filter;
    return impulseResponse (20000, [&] (double x)
                            { return filter.process (x); });
}

TEST (HalfBandFilter, PassBandIsFlatWithinATenthOfADecibel)
{
    const std::vector<double> h = halfBandImpulse();
    for (double fraction = 0.0; fraction <= 0.4978; fraction += 0.0125)
        EXPECT_NEAR (magnitudeDb (h, fraction, 2.0), 0.0, 0.1) << fraction;
}

TEST (HalfBandFilter, IsThreeDecibelsDownAtHalfItsNyquistFrequency)
{
    EXPECT_NEAR (magnitudeDb (halfBandImpulse(), 0.5, 2.0), -3.0103, 1e-4);
}

TEST (HalfBandFilter, StopBandIsAtLeast100DecibelsDown)
{
    const std::vector<double> h = halfBandImpulse();
    for (double fraction = 0.51; fraction <= 1.0; fraction += 0.0125)
        EXPECT_LT (magnitudeDb (h, fraction, 2.0), -100.0) << fraction;
}

// Keeping the first output of each interpolated pair gives an all-pass at the base rate.
TEST (HalfBandFilter, FirstInterpolatedOutputKeepsTheInputMagnitude)
{
    HalfBandFilter filter;
    const std::vector<double> h = impulseResponse (4000, [&] (double x)
                                                   {
        double u0, u1;
        filter.interpolate(static_cast<float>(x), u0, u1);
        return u0; });
    for (double hz : { 10.0, 100.0, 1000.0, 5000.0, 10000.0, 15000.0, 20000.0, 22000.0 })
        EXPECT_NEAR (magnitudeDb (h, hz, 44100.0), 0.0, 1e-9) << hz;
}

TEST (HalfBandFilter, FirstInterpolatedOutputKeepsTheEnergyOfAnySignal)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    HalfBandFilter filter;
    double inputEnergy = 0.0, outputEnergy = 0.0;
    for (int n = 0; n < 20000; ++n)
    {
        const float x = n < 2000 ? noise (random) : 0.0f;
        double u0, u1;
        filter.interpolate (x, u0, u1);
        inputEnergy += static_cast<double> (x) * x;
        outputEnergy += u0 * u0;
    }
    EXPECT_NEAR (outputEnergy / inputEnergy, 1.0, 1e-12);
}

// Interpolation is the two calls process(2x) and process(0), also after the filter has
// been fed a stream with non-zero odd samples.
TEST (HalfBandFilter, InterpolationEqualsFeedingTheSignalAndAZero)
{
    HalfBandFilter interpolating, reference;
    for (int part = 0; part < 2; ++part)
    {
        for (int n = 0; n < 500; ++n)
        {
            const float x = static_cast<float> (std::sin (0.37 * n) + 0.2);
            double u0, u1;
            interpolating.interpolate (x, u0, u1);
            ASSERT_EQ (u0, reference.process (static_cast<double> (2.0f * x))) << n;
            ASSERT_EQ (u1, reference.process (0.0)) << n;
        }
        for (int n = 0; n < 7; ++n)
        {
            const double x = 0.1 * n - 0.3;
            ASSERT_EQ (interpolating.process (x), reference.process (x));
        }
    }
}

// Both channels of a stereo run at once, on either instruction set, give what each
// channel's own run gives, bit for bit: from silence, over runs of any length (0 and 1
// among them), and after direct process() calls have left a channel's zero phase with
// signal in it.
class HalfBandStereoRun : public testing::TestWithParam<InstructionSet>
{
};

TEST_P (HalfBandStereoRun, EqualsEachChannelRunAlone)
{
    if (GetParam() == InstructionSet::avx && ! avxAvailable())
        GTEST_SKIP() << "this processor has no AVX";
    std::mt19937 random (11);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    std::uniform_int_distribution<int> runLength (0, 80);
    HalfBandFilter left, right, referenceLeft, referenceRight;
    for (int run = 0; run < 300; ++run)
    {
        if (run == 150)
            for (HalfBandFilter* filter : { &left, &referenceLeft })
                filter->process (0.25);
        const int n = runLength (random);
        std::vector<float> xLeft (static_cast<std::size_t> (n)), xRight (static_cast<std::size_t> (n));
        for (int i = 0; i < n; ++i)
        {
            xLeft[static_cast<std::size_t> (i)] = run < 3 ? 0.0f : noise (random);
            xRight[static_cast<std::size_t> (i)] = run < 5 ? 0.0f : noise (random);
        }
        // One spare frame, so that the channels' interleaved starts exist for empty runs.
        std::vector<double> frames (static_cast<std::size_t> (4 * n + 4)), expected (frames.size());
        HalfBandFilter::interpolateStereoRun (GetParam(), left, right, xLeft.data(), xRight.data(), n, frames.data());
        referenceLeft.interpolateRun (xLeft.data(), n, expected.data(), expected.data() + 2, 4);
        referenceRight.interpolateRun (xRight.data(), n, expected.data() + 1, expected.data() + 3, 4);
        ASSERT_EQ (frames, expected) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P (InstructionSets, HalfBandStereoRun,
                          testing::Values (InstructionSet::sse2, InstructionSet::avx),
                          [] (const testing::TestParamInfo<InstructionSet>& info)
                          { return uma::test::testName ({ info.param == InstructionSet::avx ? "AVX" : "SSE2" }); });

TEST (HalfBandFilter, SilenceAfterALoudSignalSettlesWithoutSubnormals)
{
    HalfBandFilter filter;
    EXPECT_LT (silentTailAfterLoudSignal (2000000, [&] (double x)
                                          { return filter.process (x); }),
               1e-25);
}

TEST (HalfBandFilter, ClearZeroesTheHistory)
{
    HalfBandFilter filter;
    for (int n = 0; n < 100; ++n)
        filter.process (1.0);
    filter.clear();
    EXPECT_EQ (filter.process (0.0), 0.0);
}

} // namespace
