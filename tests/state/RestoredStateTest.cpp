// State restored before anything has been heard since the host prepared the plug-in (a
// session loading, or an LV2 host re-creating the instance for a new sample rate) sounds
// settled from the first sample; restored while playing, it glides in without a click.

#include "StateTestSupport.h"

using namespace uma;
using namespace uma::test;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
juce::MemoryBlock bankWithFullDip()
{
    UMA_TQ3AudioProcessor source;
    static_cast<juce::AudioProcessor&> (source).setParameter (meqMidDip, 1.0f);
    juce::MemoryBlock bank;
    source.getStateInformation (bank);
    return bank;
}

void runBlock (juce::AudioProcessor& processor, int samples)
{
    juce::AudioBuffer<float> buffer (2, samples);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

struct RestoreCase
{
    const char* name;
    int samplesBeforeRestore; // -1: no block at all
    bool preparedAgain;
    float dipAfterFirstBlock; // 1 settled; 1/32 the first of the glide's 32 steps
};

class RestoreTiming : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P (RestoreTiming, DipAfterTheFirstBlock)
{
    const auto& test = GetParam();
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    host.prepareToPlay (44100.0, 64);
    if (test.samplesBeforeRestore >= 0)
        runBlock (host, test.samplesBeforeRestore);

    const auto bank = bankWithFullDip();
    host.setStateInformation (bank.getData(), static_cast<int> (bank.getSize()));
    if (test.preparedAgain)
        host.prepareToPlay (44100.0, 64);
    runBlock (host, 64);

    EXPECT_FLOAT_EQ (processor.getChain().getMeqMid().amount, test.dipAfterFirstBlock);
}

INSTANTIATE_TEST_SUITE_P (
    State, RestoreTiming,
    ::testing::Values (RestoreCase { "BeforeAnyBlock", -1, false, 1.0f },
                       RestoreCase { "AfterAnEmptyBlock", 0, false, 1.0f },
                       RestoreCase { "WhilePlaying", 64, false, 1.0f / 32.0f },
                       RestoreCase { "WhilePlayingThenPreparedAgain", 64, true, 1.0f }),
    [] (const auto& testCase)
    { return std::string (testCase.param.name); });

TEST (RestoreTiming, ProgramChunkBeforeAnyBlockSettlesToo)
{
    UMA_TQ3AudioProcessor source;
    static_cast<juce::AudioProcessor&> (source).setParameter (meqMidDip, 1.0f);
    juce::MemoryBlock program;
    source.getCurrentProgramStateInformation (program);

    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    host.prepareToPlay (44100.0, 64);
    host.setCurrentProgramStateInformation (program.getData(), static_cast<int> (program.getSize()));
    runBlock (host, 64);
    EXPECT_FLOAT_EQ (processor.getChain().getMeqMid().amount, 1.0f);
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
