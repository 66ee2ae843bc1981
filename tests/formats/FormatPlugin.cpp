#include "FormatPlugin.h"

#include "ReferencePlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace uma::formats
{
namespace
{
juce::File vst3Bundle()
{
    // The binary lies in Contents/<architecture>/ inside the bundle.
    return juce::File (UMA_VST3_BINARY_FOLDER).getParentDirectory().getParentDirectory();
}

std::unique_ptr<juce::AudioPluginFormat> createFormat (Format format, juce::String& identifier)
{
    if (format == Format::vst3)
    {
        identifier = vst3Bundle().getFullPathName();
        return std::make_unique<juce::VST3PluginFormat>();
    }

    // LV2 plug-ins are found by URI in the folders the plug-in world has read:
    // the build's LV2 folder is added to the usual ones.
    auto lv2 = std::make_unique<juce::LV2PluginFormat>();
    lv2->searchPathsForPlugins (juce::FileSearchPath (juce::File (UMA_LV2_BUNDLE).getParentDirectory().getFullPathName()),
                                false, false);
    identifier = UMA_LV2_URI;
    return lv2;
}
} // namespace

const std::vector<FormatTraits>& allFormats()
{
    static const std::vector<FormatTraits> formats {
        // JUCE's VST3 client adds a bypass parameter of its own after ours (the plug-in's
        // "bypass" is its power switch, not a host bypass) and, since there is more than
        // one program, a program-change parameter. Switches reach a VST3 host as
        // two-step parameters, which is how the format marks toggles. Restored state is set before the
        // host activates the plug-in again.
        { Format::vst3, "VST3", { "Bypass", "Program" }, true, false, true, Timing::beforePrepare, Timing::afterPrepare, true },
        // JUCE's LV2 client declares an lv2:enabled port, which JUCE's host lists first
        // as "Bypass"; our parameters are the control ports after it. LV2 hosts draw
        // texts from scale points only: the selectors have them; the switches are toggles,
        // the knobs and levels plain floats; JUCE's host reads no units. The audio ports are
        // fixed at two in and two out. The client prepares the plug-in when it is
        // instantiated, before any state comes; state restored before any sound settles
        // at once, and its values reach the host as the port values the host's state
        // holds. The host's prepareToPlay makes a new instance and restores the state
        // into it.
        { Format::lv2, "LV2", { "Bypass" }, false, true, false, Timing::beforePrepare, Timing::beforePrepare, true },
    };
    return formats;
}

void PrintTo (const FormatTraits& traits, std::ostream* out)
{
    *out << traits.name;
}

FormatPlugin loadFormatPlugin (Format format)
{
    FormatPlugin plugin;
    juce::String identifier;
    plugin.format = createFormat (format, identifier);

    juce::OwnedArray<juce::PluginDescription> descriptions;
    plugin.format->findAllTypesForFile (descriptions, identifier);
    if (descriptions.isEmpty())
    {
        ADD_FAILURE() << plugin.format->getName() << " finds no plug-in in " << identifier;
        return plugin;
    }

    juce::String error;
    plugin.instance = plugin.format->createInstanceFromDescription (*descriptions.getFirst(), testSampleRate,
                                                                    testBlockSize, error);
    if (plugin.instance == nullptr)
        ADD_FAILURE() << plugin.format->getName() << " cannot load " << identifier << ": " << error;
    return plugin;
}

juce::String parameterId (Format format, const std::string& identifier)
{
    if (format == Format::vst3)
    {
        const auto hash = static_cast<juce::uint32> (juce::String (identifier).hashCode());
        return juce::String (hash & 0x7fffffffu);
    }
    return "sym:" + juce::String (identifier);
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const std::string& identifier)
{
    for (auto* parameter : processor.getParameters())
        if (auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (parameter))
            for (const auto format : { Format::vst3, Format::lv2 })
                if (hosted->getParameterID() == parameterId (format, identifier))
                    return parameter;
    return nullptr;
}

std::vector<float> parameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < numParameters; ++i)
    {
        auto* parameter = findParameter (processor, parameterIdentifier (i));
        values.push_back (parameter != nullptr ? parameter->getValue() : std::numeric_limits<float>::quiet_NaN());
    }
    return values;
}

void applySettings (juce::AudioProcessor& processor, const std::vector<Setting>& settings)
{
    for (const auto& setting : settings)
    {
        auto* parameter = findParameter (processor, parameterIdentifier (setting.index));
        if (parameter == nullptr)
        {
            ADD_FAILURE() << "no parameter " << parameterIdentifier (setting.index);
            continue;
        }
        parameter->setValue (setting.value);
    }
}

void deliverSettings (juce::AudioProcessor& processor)
{
    process (processor, Channels (2, std::vector<float> (64)));
}

bool prepare (juce::AudioProcessor& processor, int channelCount)
{
    const auto set = channelCount == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    if (! processor.setBusesLayout (layout))
        return false;
    processor.prepareToPlay (testSampleRate, testBlockSize);
    return true;
}

Channels process (juce::AudioProcessor& processor, const Channels& input)
{
    const int numChannels = static_cast<int> (input.size());
    const int numFrames = static_cast<int> (input.front().size());
    const int bufferChannels = std::max ({ numChannels, processor.getTotalNumInputChannels(),
                                           processor.getTotalNumOutputChannels() });
    juce::AudioBuffer<float> buffer (bufferChannels, testBlockSize);
    juce::MidiBuffer midi;
    Channels output (input.size(), std::vector<float> (static_cast<size_t> (numFrames)));

    for (int start = 0; start < numFrames; start += testBlockSize)
    {
        const int length = std::min (testBlockSize, numFrames - start);
        buffer.setSize (bufferChannels, length, false, false, true);
        buffer.clear();
        for (int c = 0; c < numChannels; ++c)
            buffer.copyFrom (c, 0, input[static_cast<size_t> (c)].data() + start, length);
        midi.clear();
        processor.processBlock (buffer, midi);
        for (int c = 0; c < numChannels; ++c)
            std::copy_n (buffer.getReadPointer (c), length, output[static_cast<size_t> (c)].data() + start);
    }
    return output;
}

juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

} // namespace uma::formats
