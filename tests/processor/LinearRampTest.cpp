/*
 * Checks the ramp in small steps: which length each sample rate gets, that a ramp moves by a fixed
 * increment and stops on the sum of its increments, that a new target mid-ramp restarts the full
 * length from the present value, and that a NaN is left behind once a finite target is set. Each
 * test drives a fresh ramp through setLength, jumpTo, setTarget and advance, then reads its public
 * current, position and increment.
 */
#include "processor/LinearRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using uma::LinearRamp;

TEST (LinearRamp, RampLengthsPerSampleRate)
{
    struct Case
    {
        float rate;
        int length;
    };
    // Each boundary is tested from both sides: 34049 still gets 1024 and 34050 gets 2048. The
    // length doubles again at 68000 and 136000, and 384000 shows it stays at 8192 above that.
    const Case cases[] = { { 8000.0f, 1024 }, { 32000.0f, 1024 }, { 34049.0f, 1024 }, { 34050.0f, 2048 }, { 44100.0f, 2048 }, { 48000.0f, 2048 }, { 67999.0f, 2048 }, { 68000.0f, 4096 }, { 96000.0f, 4096 }, { 135999.0f, 4096 }, { 136000.0f, 8192 }, { 192000.0f, 8192 }, { 384000.0f, 8192 } };
    for (const auto& c : cases)
        EXPECT_EQ (uma::gainRampLengthFor (c.rate), c.length) << c.rate;
}

TEST (LinearRamp, MovesLinearlyAndStopsWithoutSnapping)
{
    LinearRamp ramp;
    ramp.setLength (3);
    ramp.jumpTo (0.0f);
    ramp.setTarget (1.0f);
    float expected = 0.0f;
    // The increment is built as distance times one over length, so EXPECT_EQ can compare exactly;
    // after three steps the sum need not be exactly 1.0.
    const float increment = 1.0f * (1.0f / 3.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE (ramp.isFinished());
        ramp.advance();
        expected += increment;
        EXPECT_EQ (ramp.current, expected);
    }
    EXPECT_TRUE (ramp.isFinished());
    ramp.advance();
    EXPECT_EQ (ramp.current, expected); // the sum of increments, no snap to the target
}

TEST (LinearRamp, NewTargetMidRampStartsFullLengthFromPresentValue)
{
    LinearRamp ramp;
    ramp.setLength (8);
    ramp.jumpTo (0.0f);
    ramp.setTarget (1.0f);
    for (int i = 0; i < 3; ++i)
        ramp.advance();
    // Three steps of 1/8 from 0 reach 0.375. The new increment spreads the remaining 0.375 over
    // the full 8 steps, not over the 5 steps that were left.
    EXPECT_FLOAT_EQ (ramp.current, 0.375f);
    ramp.setTarget (0.0f);
    EXPECT_EQ (ramp.position, 0);
    EXPECT_FLOAT_EQ (ramp.increment, -0.375f / 8.0f);
    ramp.setTarget (0.0f); // same target again: nothing restarts
    ramp.advance();
    EXPECT_EQ (ramp.position, 1);
}

TEST (LinearRamp, RecoversAfterANonFiniteValue)
{
    LinearRamp ramp;
    ramp.setLength (4);
    ramp.jumpTo (1.0f);
    ramp.setTarget (std::numeric_limits<float>::quiet_NaN());
    ramp.advance();
    EXPECT_TRUE (std::isnan (ramp.current));
    ramp.setTarget (2.0f);
    ramp.advance();
    // From a NaN current, one advance lands exactly on 2.0 rather than a quarter of the way there,
    // so the ramp cannot stay NaN.
    EXPECT_EQ (ramp.current, 2.0f);
}
