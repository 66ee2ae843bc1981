// A host drives the processor from several threads at once: audio, automation, program and
// A/B changes, state restores and saves, and name reads for its program list and the editor.
// Nothing may crash, names must be whole and chunks must parse, whatever the interleaving.

#include "processor/PluginProcessor.h"
#include "state/ChunkFormat.h"
#include "state/PresetFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace uma;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
constexpr auto runTime = std::chrono::milliseconds (3000);

// Fixed seed keeps runs repeatable; UMA_FUZZ_SEED explores other interleavings by hand.
uint32_t concurrencySeed()
{
    const char* chosen = std::getenv ("UMA_FUZZ_SEED");
    return chosen != nullptr ? static_cast<uint32_t> (std::strtoul (chosen, nullptr, 10)) : 2718u;
}

// The preset paths the threads store, long enough to live on the heap.
const juce::StringArray presetPaths { "Init.ut3p", "Vocals\\Bright and airy for the lead vocal.ut3p",
                                      "Drums\\Kick.old.ut3p", "Mastering\\Deep\\Warm glue on the whole mix.ut3p" };

// The program names those paths give: the file name without extension, cut to the 23
// characters a host's field holds.
std::set<juce::String> expectedProgramNames()
{
    std::set<juce::String> names;
    for (const auto& path : presetPaths)
        names.insert (presetDisplayName (path).substring (0, 23));
    return names;
}

// A bank chunk whose programs' channels carry the preset paths in turn, from `firstPath` on.
juce::MemoryBlock bankWithPaths (int firstPath)
{
    UMA_TQ3AudioProcessor source;
    int next = firstPath;
    for (int program = 0; program < UMA_TQ3AudioProcessor::numPrograms; ++program)
    {
        source.setCurrentProgram (program);
        for (int channel = 0; channel < 2; ++channel)
        {
            source.switchChannel (channel);
            source.setCurrentPresetName (presetPaths[next++ % presetPaths.size()]);
        }
    }
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    return chunk;
}

struct Failures
{
    std::atomic<int> nonFiniteSamples { 0 }, badNames { 0 }, unparsedChunks { 0 };
};
} // namespace

TEST (Concurrency, AudioAutomationProgramsStateAndNameReadsOnSeveralThreads)
{
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    host.prepareToPlay (44100.0, 512);

    const juce::MemoryBlock banks[] = { bankWithPaths (0), bankWithPaths (1), bankWithPaths (2) };
    const auto programNames = expectedProgramNames();
    const auto seed = concurrencySeed();
    const auto end = std::chrono::steady_clock::now() + runTime;
    auto running = [&end]
    { return std::chrono::steady_clock::now() < end; };
    Failures failures;
    std::vector<std::thread> threads;

    threads.emplace_back ([&] { // audio
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        std::minstd_rand random (seed);
        std::uniform_int_distribution<int> blockSizes (0, 512);
        while (running())
        {
            const int n = blockSizes (random);
            buffer.setSize (2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.05f * static_cast<float> (i)));
            host.processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        ++failures.nonFiniteSamples;
        }
    });

    threads.emplace_back ([&] { // automation, hostile values included
        std::minstd_rand random (seed + 1);
        std::uniform_int_distribution<int> indexes (0, numParameters - 1);
        std::uniform_real_distribution<float> values (-0.5f, 1.5f);
        const float hostile[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f };
        for (int n = 0; running(); ++n)
            processor.setParameter (indexes (random), n % 50 == 0 ? hostile[(n / 50) % 3] : values (random));
    });

    threads.emplace_back ([&] { // programs and A/B
        std::minstd_rand random (seed + 2);
        std::uniform_int_distribution<int> programs (0, UMA_TQ3AudioProcessor::numPrograms - 1), channels (0, 1);
        while (running())
        {
            processor.setCurrentProgram (programs (random));
            processor.switchChannel (channels (random));
            processor.copyChannel (channels (random), channels (random));
            processor.setCurrentPresetName (presetPaths[programs (random) % presetPaths.size()]);
        }
    });

    threads.emplace_back ([&] { // state restores and saves
        for (int n = 0; running(); ++n)
        {
            const auto& bank = banks[n % 3];
            processor.setStateInformation (bank.getData(), static_cast<int> (bank.getSize()));

            juce::MemoryBlock saved, program;
            processor.getStateInformation (saved);
            processor.getCurrentProgramStateInformation (program);
            if (chunk::read (saved.getData(), static_cast<int> (saved.getSize())) == nullptr
                || chunk::read (program.getData(), static_cast<int> (program.getSize())) == nullptr)
                ++failures.unparsedChunks;
            processor.setCurrentProgramStateInformation (program.getData(), static_cast<int> (program.getSize()));
        }
    });

    for (int reader = 0; reader < 2; ++reader)
        threads.emplace_back ([&] { // the host's program list and the editor's preset names
            while (running())
            {
                for (int i = 0; i < UMA_TQ3AudioProcessor::numPrograms; ++i)
                    if (programNames.count (processor.getProgramName (i)) == 0)
                        ++failures.badNames;
                for (const auto& name : { processor.getCurrentPresetName(), processor.getPresetName (0), processor.getPresetName (1) })
                    if (! presetPaths.contains (name))
                        ++failures.badNames;
            }
        });

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failures.nonFiniteSamples.load(), 0);
    EXPECT_EQ (failures.badNames.load(), 0);
    EXPECT_EQ (failures.unparsedChunks.load(), 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
