#pragma once

#include "ProcessorStateText.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace uma::test
{
inline std::unique_ptr<juce::XmlElement> parse (const juce::String& text) { return juce::parseXML (text); }

// Records what the processor tells its listeners (the host, through the plug-in client).
struct RecordingListener final : juce::AudioProcessorListener
{
    struct Change
    {
        int index;
        float value;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++displayUpdates; }

    std::vector<Change> changes;
    int displayUpdates = 0;
};

// Gives program, channel and preset path distinct contents: value i of (program, channel)
// is a five-decimal number unique to the three, selectors sit on positions, switches alternate.
inline float distinctValue (int program, int channel, int index)
{
    if (isSwitchParameter (index))
        return static_cast<float> ((program + channel + index) % 2);
    if (const int positions = selectorPositions (index); positions > 0)
        return static_cast<float> ((program + channel * 3 + index) % positions) / static_cast<float> (positions - 1);
    return static_cast<float> ((program * 2 + channel) * 31 + index) / 1000.0f;
}

inline juce::String distinctPresetPath (int program, int channel)
{
    return "Folder " + juce::String (program) + "\\Channel " + juce::String (channel) + ".ut3p";
}

// Fills every program and channel through the processor's own operations, leaving program
// `current` current with channel `channel` live.
inline void fillDistinctly (UMA_TQ3AudioProcessor& processor, int current, int channel)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int program = 0; program < UMA_TQ3AudioProcessor::numPrograms; ++program)
    {
        processor.setCurrentProgram (program);
        for (int c = 1; c >= 0; --c)
        {
            processor.switchChannel (c);
            processor.setCurrentPresetName (distinctPresetPath (program, c));
            for (int i = 0; i < numParameters; ++i)
                processor.setParameter (i, distinctValue (program, c, i));
        }
        // Odd programs keep B live, to show each program's own active channel survives.
        processor.switchChannel (program % 2);
    }
    processor.setCurrentProgram (current);
    processor.switchChannel (channel);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

} // namespace uma::test
