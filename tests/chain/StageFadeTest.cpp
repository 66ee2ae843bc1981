/*
 * Checks StageFade: its length of 25 ms at a given rate, its linear rise and hold, a fade-out
 * whose end is reported only at the end of a block, and the fields rewind resets.
 */
#include "chain/StageFade.h"

#include <gtest/gtest.h>

namespace
{

TEST (StageFade, LastsTwentyFiveMillisecondsAtTheRateItAdvances)
{
    struct Case
    {
        float rate;
        int length;
    };
    // 44100 * 0.025 = 1102.5 is truncated to 1102, and 88200 gives 2205; a rate of zero or below
    // must still give a length of 1.
    for (const Case c : { Case { 44100.0f, 1102 }, Case { 88200.0f, 2205 }, Case { 96000.0f, 2400 },
                          Case { 192000.0f, 4800 }, Case { 0.0f, 1 }, Case { -5.0f, 1 } })
    {
        StageFade fade;
        fade.setLengthForRate (c.rate);
        EXPECT_EQ (fade.length, c.length) << c.rate;
        EXPECT_EQ (fade.lengthAsDouble, c.length) << c.rate;
    }
}

TEST (StageFade, RisesLinearlyAndHoldsAtTheTopUntilTheBlockEnds)
{
    StageFade fade;
    fade.setLengthForRate (44100.0f);
    fade.target = 1.0;
    fade.start();
    for (int n = 1; n < fade.length; ++n)
    {
        EXPECT_FALSE (fade.advance (false));
        // Advance n must put the position at n / 1102; the last advance, below, must land on
        // exactly 1.0 rather than on a rounded sum of steps.
        ASSERT_NEAR (fade.position, n / 1102.0, 1e-12);
    }
    fade.advance (false);
    EXPECT_EQ (fade.position, 1.0);
    // Reaching the top does not stop the fade; only an advance flagged as the last of its block
    // does, after which mix returns the wet value unchanged.
    EXPECT_TRUE (fade.running);
    fade.advance (true);
    EXPECT_FALSE (fade.running);
    EXPECT_EQ (fade.mix (0.25, 0.75), 0.75);
}

TEST (StageFade, FadingOutReportsTheEndOnlyAtTheEndOfTheBlock)
{
    StageFade fade;
    fade.length = 4;
    fade.lengthAsDouble = 4.0;
    // From 0.5 toward 0 in 4 steps the step is -0.125, so the first advance gives 0.375 and the
    // fourth gives 0.
    fade.position = 0.5;
    fade.target = 0.0;
    fade.start();
    EXPECT_FALSE (fade.advance (false));
    EXPECT_DOUBLE_EQ (fade.position, 0.375);
    for (int n = 0; n < 4; ++n)
        EXPECT_FALSE (fade.advance (false));
    EXPECT_EQ (fade.position, 0.0);
    EXPECT_TRUE (fade.running);
    // Only an advance that is the last of its block, with the position at zero, reports the end,
    // so the caller can drop the stage there.
    EXPECT_TRUE (fade.advance (true));
    EXPECT_FALSE (fade.running);
}

TEST (StageFade, RewindMakesTheNextSwitchJump)
{
    StageFade fade;
    fade.position = 0.4;
    fade.step = 0.1;
    fade.count = 3;
    fade.first = false;
    fade.rewind();
    EXPECT_EQ (fade.position, 0.0);
    EXPECT_EQ (fade.step, 0.0);
    EXPECT_EQ (fade.count, 0);
    EXPECT_TRUE (fade.first);
}

} // namespace
