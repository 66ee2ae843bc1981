/*
 * Checks how the processor hands its parameter store to the chain as blocks run. A knob glides to
 * its target in 32 equal steps over the level-ramp length, whatever the block size, and a new
 * target restarts from where it stands. Selectors act at once and out-of-range values are clamped
 * in the modules. A stage switched on or off fades over 25 ms, taking its knobs at once while
 * silent and holding them while it fades. Each test sets parameters, prepares, runs silent blocks
 * and reads the chain through getChain().
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace uma;
namespace Block = ChainParameterBlock;

// Every test sets parameters with the index-based setParameter, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
struct HandOffFixture : ::testing::Test
{
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    juce::AudioBuffer<float> buffer { 2, 64 };
    juce::MidiBuffer midi;

    const OrvanePtc& chain() const { return processor.getChain(); }

    // Blocks of 64 samples; at the default 44.1 kHz a glide step also spans 64 samples, so one
    // block is one step.
    void prepare (double rate = 44100.0) { host.prepareToPlay (rate, 64); }

    // Feeds `count` silent blocks, since only the hand-off of parameters is observed, not the
    // audio; a block size of 0 gives empty blocks.
    void runBlocks (int count, int blockSize = 64)
    {
        buffer.setSize (2, blockSize, false, false, true);
        for (int b = 0; b < count; ++b)
        {
            buffer.clear();
            host.processBlock (buffer, midi);
        }
    }
};
} // namespace

// A knob glides in 32 equal steps over the samples the level ramps take (2048 at 44.1 kHz,
// 4096 at 96 kHz), whatever the block size, so that knobs and levels moved together arrive
// together. Each step is handed over as its stretch of samples begins.
struct GlideCase
{
    const char* name;
    double rate;
    int blockSize;
    int levelRampSamples;
};

class KnobGlide : public ::testing::TestWithParam<GlideCase>
{
};

TEST_P (KnobGlide, ArrivesWithTheLevelsInThirtyTwoEqualSteps)
{
    const auto& test = GetParam();
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    host.prepareToPlay (test.rate, test.blockSize);
    host.setParameter (meqMidDip, 1.0f);
    host.setParameter (inputVol, 1.0f);

    const int stepSamples = test.levelRampSamples / 32;
    juce::AudioBuffer<float> buffer (2, test.blockSize);
    juce::MidiBuffer midi;
    // The loop runs while the block just processed began inside the ramp: with blocks of 1000 at
    // 44.1 kHz, heard goes 1000, 2000, 3000 and stops, since 3000 - 1000 is below 2048 but 4000 -
    // 1000 is not.
    for (int heard = test.blockSize; heard - test.blockSize < test.levelRampSamples; heard += test.blockSize)
    {
        buffer.clear();
        host.processBlock (buffer, midi);
        // Steps begun is heard / stepSamples rounded up, at most 32: blocks of 48 at 44.1 kHz give
        // 1, 2, 3 after 48, 96 and 144 samples, and a single block of 4096 gives all 32 at once.
        const int stepsBegun = std::min (32, (heard + stepSamples - 1) / stepSamples);
        ASSERT_NEAR (processor.getChain().getMeqMid().amount, static_cast<float> (stepsBegun) / 32.0f, 1e-6f) << heard << " samples";
    }
    EXPECT_EQ (processor.getChain().getMeqMid().amount, 1.0f);
}

// The cases cover block sizes below, equal to, and not dividing the 64-sample step, one larger
// than the whole ramp, and a 96 kHz case with a 4096-sample ramp.
INSTANTIATE_TEST_SUITE_P (HandOff, KnobGlide,
                          ::testing::Values (GlideCase { "BlocksOf1At44k", 44100.0, 1, 2048 },
                                             GlideCase { "BlocksOf48At44k", 44100.0, 48, 2048 },
                                             GlideCase { "BlocksOf64At44k", 44100.0, 64, 2048 },
                                             GlideCase { "BlocksOf1000At44k", 44100.0, 1000, 2048 },
                                             GlideCase { "BlocksOf4096At44k", 44100.0, 4096, 2048 },
                                             GlideCase { "BlocksOf100At96k", 96000.0, 100, 4096 }),
                          [] (const auto& testCase)
                          { return std::string (testCase.param.name); });

TEST_F (HandOffFixture, NewTargetMidGlideStartsFromWhereTheKnobStands)
{
    prepare();
    host.setParameter (meqMidDip, 1.0f);
    runBlocks (3);
    EXPECT_FLOAT_EQ (chain().getMeqMid().amount, 3.0f / 32.0f);
    // Three blocks left the knob at 3/32; the return to 0 again takes 32 steps of 3/32 ÷ 32 each,
    // so after block k it stands at 3/32 × (1 − k/32).
    host.setParameter (meqMidDip, 0.0f);
    for (int block = 1; block <= 32; ++block)
    {
        runBlocks (1);
        EXPECT_NEAR (chain().getMeqMid().amount, 3.0f / 32.0f * (1.0f - static_cast<float> (block) / 32.0f), 1e-6f) << block;
    }
}

TEST_F (HandOffFixture, EmptyBlocksLeaveTheGlideWhereItStands)
{
    prepare();
    host.setParameter (eqpHighBoost, 1.0f);
    // Eight empty blocks move the glide no further than its first step, 1/32; one 2048-sample
    // block then completes all 32.
    runBlocks (8, 0);
    EXPECT_FLOAT_EQ (chain().getEqp().highBoost, 1.0f / 32.0f);
    runBlocks (1, 2048);
    EXPECT_FLOAT_EQ (chain().getEqp().highBoost, 1.0f);
}

// A stage nobody hears takes its knobs at once, so it is switched on playing its own
// values; a stage fading out keeps its knobs, so the fade ends the sound that was playing.
TEST_F (HandOffFixture, KnobsOfASilentStageJumpAndOfAFadingStageHold)
{
    // Switched off before prepare, the stage starts silent at fade position 0, so its low boost
    // jumps to 1 in the block it is switched on.
    host.setParameter (eqpOn, 0.0f);
    prepare();
    host.setParameter (eqpLowBoost, 1.0f);
    host.setParameter (eqpOn, 1.0f);
    runBlocks (1);
    EXPECT_EQ (chain().getEqp().lowBoost, 1.0f);

    host.setParameter (meqOn, 0.0f);
    host.setParameter (meqLowPeak, 1.0f);
    host.setParameter (meqLowFreq, 1.0f);
    // Read before any block runs, to show that the fading stage has not taken the new frequency
    // either.
    const float frequencyBefore = chain().getMeqLow().frequency;
    runBlocks (4);
    EXPECT_EQ (chain().getMeqLow().amount, 0.0f);
    EXPECT_EQ (chain().getMeqLow().frequency, frequencyBefore);
    // 2205 samples is 25 ms at 44.1 kHz; 34 blocks of 64 cover only 2176, so two more finish the
    // fade before the held knobs are checked.
    runBlocks (2205 / 64 + 2);
    EXPECT_FALSE (chain().isActive (Block::meqOn));
    EXPECT_EQ (chain().getMeqLow().amount, 1.0f);
    EXPECT_EQ (chain().getMeqLow().frequency, 1.0f);
}

TEST_F (HandOffFixture, ProgramFrequenciesAreHandedTogether)
{
    host.setParameter (eqpLowFreq, 1.0f / 3.0f);
    host.setParameter (eqpHighAttenFreq, 1.0f);
    prepare();
    host.setParameter (eqpHighBoostFreq, 0.5f);
    runBlocks (1);
    // The parameter block holds the new high-boost frequency next to the two set before prepare,
    // and the module uses 0.5 after one block rather than gliding to it.
    EXPECT_EQ (chain().getParameter (Block::eqpHighBoostFreq), 0.5f);
    EXPECT_EQ (chain().getParameter (Block::eqpLowFreq), 1.0f / 3.0f);
    EXPECT_EQ (chain().getParameter (Block::eqpHighAttenFreq), 1.0f);
    EXPECT_EQ (chain().getEqp().highBoostFrequency, 0.5f);
}

TEST_F (HandOffFixture, SelectorsActAtOnceAndValuesAreClampedIntoModules)
{
    prepare();
    host.setParameter (meqHighFreq, 0.75f);
    host.setParameter (meqLowPeak, -0.5f);
    host.setParameter (eqpLowBoost, 1.7f);
    runBlocks (1);
    EXPECT_EQ (chain().getMeqHigh().frequency, 0.75f);
    // 32 more blocks of 64 samples end the glides, so the modules show their final values: -0.5
    // held at 0 and 1.7 at 1.
    runBlocks (32);
    EXPECT_EQ (chain().getMeqLow().amount, 0.0f);
    EXPECT_EQ (chain().getEqp().lowBoost, 1.0f);
    EXPECT_FLOAT_EQ (chain().getParameter (Block::eqpLowBoost), 1.7f); // the block keeps the value as given
}

TEST_F (HandOffFixture, StagesStartAtTheirTargetsAfterPrepare)
{
    host.setParameter (saturationOn, 1.0f);
    host.setParameter (eqpOn, 0.0f);
    prepare();
    // After prepare no fade is under way: each stage sits at 1 or 0 as its switch stands.
    EXPECT_EQ (chain().getFade (Block::meqOn).position, 1.0);
    EXPECT_EQ (chain().getFade (Block::saturationOn).position, 1.0);
    EXPECT_EQ (chain().getFade (Block::eqpOn).position, 0.0);
}

TEST_F (HandOffFixture, SwitchingAStageFadesOverTwentyFiveMilliseconds)
{
    prepare();
    host.setParameter (meqOn, 0.0f);
    runBlocks (1);
    EXPECT_TRUE (chain().getFade (Block::meqOn).running);
    EXPECT_EQ (chain().getFade (Block::meqOn).target, 0.0);
    const double afterOneBlock = chain().getFade (Block::meqOn).position;
    EXPECT_GT (afterOneBlock, 0.0);
    EXPECT_LT (afterOneBlock, 1.0);

    // Back on before the fade ends: it turns round from where it stands.
    host.setParameter (meqOn, 1.0f);
    runBlocks (1);
    EXPECT_EQ (chain().getFade (Block::meqOn).target, 1.0);
    EXPECT_GT (chain().getFade (Block::meqOn).position, afterOneBlock);
    runBlocks (2205 / 64 + 2);
    EXPECT_EQ (chain().getFade (Block::meqOn).position, 1.0);
    EXPECT_FALSE (chain().getFade (Block::meqOn).running);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
