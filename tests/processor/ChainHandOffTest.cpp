#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace uma;
namespace Block = ChainParameterBlock;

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

    void prepare (double rate = 44100.0) { host.prepareToPlay (rate, 64); }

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

TEST_F (HandOffFixture, KnobMovesReachTheSectionInEightEqualSteps)
{
    prepare();
    host.setParameter (meqMidDip, 1.0f);
    for (int block = 1; block <= 8; ++block)
    {
        runBlocks (1);
        EXPECT_FLOAT_EQ (chain().meqMid.amount, 0.125f * static_cast<float> (block)) << block;
        EXPECT_FLOAT_EQ (chain().getParameter (Block::meqMidDip), 0.125f * static_cast<float> (block));
    }
    runBlocks (3);
    EXPECT_FLOAT_EQ (chain().meqMid.amount, 1.0f);
}

TEST_F (HandOffFixture, NewTargetMidRampStartsFromWhereTheKnobStands)
{
    prepare();
    host.setParameter (meqMidDip, 1.0f);
    runBlocks (3);
    EXPECT_FLOAT_EQ (chain().meqMid.amount, 0.375f);
    host.setParameter (meqMidDip, 0.0f);
    for (int block = 1; block <= 8; ++block)
    {
        runBlocks (1);
        EXPECT_NEAR (chain().meqMid.amount, 0.375f - 0.375f / 8.0f * static_cast<float> (block), 1e-6f) << block;
    }
}

TEST_F (HandOffFixture, EmptyBlocksStillAdvanceTheKnobs)
{
    prepare();
    host.setParameter (eqpHighBoost, 1.0f);
    runBlocks (8, 0);
    EXPECT_FLOAT_EQ (chain().eqp.highBoost, 1.0f);
}

TEST_F (HandOffFixture, ProgramFrequenciesAreHandedTogether)
{
    host.setParameter (eqpLowFreq, 1.0f / 3.0f);
    host.setParameter (eqpHighAttenFreq, 1.0f);
    prepare();
    host.setParameter (eqpHighBoostFreq, 0.5f);
    runBlocks (1);
    EXPECT_EQ (chain().getParameter (Block::eqpHighBoostFreq), 0.5f);
    EXPECT_EQ (chain().getParameter (Block::eqpLowFreq), 1.0f / 3.0f);
    EXPECT_EQ (chain().getParameter (Block::eqpHighAttenFreq), 1.0f);
    EXPECT_EQ (chain().eqp.highBoostFrequency, 0.5f);
}

TEST_F (HandOffFixture, SelectorsActAtOnceAndValuesAreClampedIntoModules)
{
    prepare();
    host.setParameter (meqHighFreq, 0.75f);
    host.setParameter (meqLowPeak, -0.5f);
    host.setParameter (eqpLowBoost, 1.7f);
    runBlocks (1);
    EXPECT_EQ (chain().meqHigh.frequency, 0.75f);
    runBlocks (8);
    EXPECT_EQ (chain().meqLow.amount, 0.0f);
    EXPECT_EQ (chain().eqp.lowBoost, 1.0f);
    EXPECT_FLOAT_EQ (chain().getParameter (Block::eqpLowBoost), 1.7f); // the block keeps the value as given
}

TEST_F (HandOffFixture, StagesStartAtTheirTargetsAfterPrepare)
{
    host.setParameter (saturationOn, 1.0f);
    host.setParameter (eqpOn, 0.0f);
    prepare();
    EXPECT_EQ (chain().meqFade.position, 1.0);
    EXPECT_EQ (chain().saturationFade.position, 1.0);
    EXPECT_EQ (chain().eqpFade.position, 0.0);
}

TEST_F (HandOffFixture, SwitchingAStageFadesOverTwentyFiveMilliseconds)
{
    prepare();
    host.setParameter (meqOn, 0.0f);
    runBlocks (1);
    EXPECT_TRUE (chain().meqFade.running);
    EXPECT_EQ (chain().meqFade.target, 0.0);
    const double afterOneBlock = chain().meqFade.position;
    EXPECT_GT (afterOneBlock, 0.0);
    EXPECT_LT (afterOneBlock, 1.0);

    // Back on before the fade ends: it turns round from where it stands.
    host.setParameter (meqOn, 1.0f);
    runBlocks (1);
    EXPECT_EQ (chain().meqFade.target, 1.0);
    EXPECT_GT (chain().meqFade.position, afterOneBlock);
    runBlocks (2205 / 64 + 2);
    EXPECT_EQ (chain().meqFade.position, 1.0);
    EXPECT_FALSE (chain().meqFade.running);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
