/*
 * Checks the in-place saturate curve against fixed points, its exact zero, its two clip limits,
 * its small-signal gain and its monotony. It also checks that the stereo pair and the run of pairs
 * give bit-identical results to the scalar version, so the scalar form serves as the reference for
 * the others.
 */
#include "chain/Saturation.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// Wraps the in-place saturate so the tests can use it as an expression; v is taken by value, so
// the caller's variable is untouched.
double saturated (double v)
{
    saturate (v);
    return v;
}

TEST (Saturate, MatchesTheCurveTable)
{
    struct Point
    {
        double input;
        double output;
    };
    // The curve is asymmetric: input 8 gives about 2.003 but -8 gives about -3.048, so both signs
    // need their own points.
    const Point table[] = { { 0.1, 0.094134 }, { 0.5, 0.455832 }, { 1.0, 0.858396 }, { 2.0, 1.444837 }, { 4.0, 1.903435 }, { 8.0, 2.003402 }, { -0.5, -0.479772 }, { -1.0, -0.950048 }, { -2.0, -1.756333 }, { -4.0, -2.654013 }, { -8.0, -3.048428 } };
    for (const Point& p : table)
        EXPECT_NEAR (saturated (p.input), p.output, 5e-7) << p.input;
}

TEST (Saturate, ZeroStaysExactlyZero)
{
    EXPECT_EQ (saturated (0.0), 0.0);
}

TEST (Saturate, ClipsAtTheLimitsFromTheClippingPointOn)
{
    // Every input from 16.58 up, infinity included, must give exactly this value, and every input
    // from -16.58 down the negative one.
    const double positiveLimit = 2.0081678421986062;
    const double negativeLimit = -3.0881678421986063;
    for (double v : { 16.58, 100.0, 1e9, 1e300, std::numeric_limits<double>::infinity() })
        EXPECT_DOUBLE_EQ (saturated (v), positiveLimit) << v;
    for (double v : { -16.58, -100.0, -1e9, -1e300, -std::numeric_limits<double>::infinity() })
        EXPECT_DOUBLE_EQ (saturated (v), negativeLimit) << v;
    // Just below the clipping point the curve is still short of its limits.
    EXPECT_LT (saturated (16.5), positiveLimit);
    EXPECT_GT (saturated (-16.5), negativeLimit);
}

TEST (Saturate, SmallSignalGainIsMinusHalfADecibel)
{
    // Near zero the slope must be 0.3 * 2.7 * 1.1687..., about 0.9466, which is about -0.476 dB.
    EXPECT_NEAR (saturated (1e-6) / 1e-6, 0.3 * 2.7 * 1.1687023975571047, 1e-6);
}

TEST (Saturate, IsMonotonic)
{
    double previous = saturated (-30.0);
    // Steps of 0.001 over [-30, 30], about 60000 points, cover the knee and both clipped regions;
    // the repeated addition drifts slightly from exact multiples of 0.001.
    for (double v = -30.0; v <= 30.0; v += 0.001)
    {
        const double current = saturated (v);
        EXPECT_GE (current, previous) << v;
        previous = current;
    }
}

// The stereo pair runs the same arithmetic in each lane.
TEST (Saturate, PairGivesTheSameAsEachChannelAlone)
{
    for (double v = -40.0; v <= 40.0; v += 0.0137)
    {
        Double2 pair = { v, -0.5 * v };
        saturate (pair);
        // EXPECT_EQ rather than NEAR: each lane must be bit-identical to the scalar path, not
        // merely close.
        EXPECT_EQ (pair[0], saturated (v)) << v;
        EXPECT_EQ (pair[1], saturated (-0.5 * v)) << v;
    }
}

// A run takes its pairs two at a time; an odd length leaves one pair alone.
TEST (Saturate, RunGivesTheSameAsOnePairAtATime)
{
    // Lengths 0, 1, 2, 7 and 8 cover an empty run, a lone pair, one full step of two, an odd run
    // with a leftover pair and the whole array.
    for (int length : { 0, 1, 2, 7, 8 })
    {
        Double2 run[8];
        for (int k = 0; k < length; ++k)
            run[k] = Double2 { 1.7 * k - 6.0, -0.9 * k + 2.5 };
        saturate (run, length);
        for (int k = 0; k < length; ++k)
        {
            EXPECT_EQ (run[k][0], saturated (1.7 * k - 6.0)) << length << " " << k;
            EXPECT_EQ (run[k][1], saturated (-0.9 * k + 2.5)) << length << " " << k;
        }
    }
}

} // namespace
