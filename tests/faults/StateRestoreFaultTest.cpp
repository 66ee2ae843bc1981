// State restored while the audio thread processes, as a host restores a session or an undo
// step during playback, at every block size: the output stays finite and bounded throughout,
// and once the restores end the processor holds the last state restored.

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace uma;

namespace
{
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

constexpr int maxBlockSize = 4096;

// Two bank states far apart: defaults, and everything on with every level at its top.
juce::MemoryBlock bankWithAll (float value)
{
    UMA_TQ3AudioProcessor source;
    for (int program = 0; program < UMA_TQ3AudioProcessor::numPrograms; ++program)
    {
        source.setCurrentProgram (program);
        for (int i = 0; i < numParameters; ++i)
            source.setParameter (i, value);
    }
    source.setCurrentProgram (3);
    juce::MemoryBlock bank;
    source.getStateInformation (bank);
    return bank;
}

class StateRestoreWhileProcessing : public testing::TestWithParam<int>
{
};

TEST_P (StateRestoreWhileProcessing, StaysFiniteAndBoundedAndEndsInTheLastState)
{
    const int blockSize = GetParam();
    const juce::MemoryBlock states[] = { bankWithAll (1.0f), bankWithAll (0.0f) };
    UMA_TQ3AudioProcessor processor;
    processor.prepareToPlay (44100.0, maxBlockSize);

    std::atomic<bool> restoring { true };
    std::atomic<int> restores { 0 };
    std::thread host ([&]
                      {
                          for (int i = 0; i < 40; ++i)
                          {
                              const auto& state = states[i % 2];
                              processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                              ++restores;
                              std::this_thread::yield();
                          }
                          restoring = false; });

    // Full-scale noise; +20 dB in, +20 dB out and every boost at its top stay below 100.
    juce::Random random (static_cast<juce::int64> (blockSize));
    juce::AudioBuffer<float> buffer (2, std::max (blockSize, 1));
    juce::MidiBuffer midi;
    float peak = 0.0f;
    int blocks = 0;
    const auto runBlock = [&]
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
        processor.processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const float sample = block.getSample (c, i);
                ASSERT_TRUE (std::isfinite (sample)) << "block " << blocks;
                peak = std::max (peak, std::abs (sample));
            }
        ++blocks;
    };
    while (restoring || blocks < 8)
        runBlock();
    host.join();
    EXPECT_EQ (restores.load(), 40);
    EXPECT_LT (peak, 100.0f);

    // The last restore was the bank at 0: every value as restored, in the host's view and in
    // what processing uses.
    UMA_TQ3AudioProcessor expected;
    expected.setStateInformation (states[1].getData(), static_cast<int> (states[1].getSize()));
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (processor.getParameter (i), expected.getParameter (i)) << i;
        EXPECT_EQ (processor.getCurrentValue (i), expected.getParameter (i)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (BlockSize, StateRestoreWhileProcessing,
                          testing::Values (0, 1, 2, 3, 7, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 441, 512, 1000,
                                           1024, 2048, 4096),
                          [] (const auto& testCase)
                          { return "Frames" + std::to_string (testCase.param); });

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
