#include "chain/HalfBandFilter.h"
#include "SignalTestSupport.h"

#include <gtest/gtest.h>

#include <random>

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
