// The VST3 and LV2 builds loaded through JUCE's own plug-in hosting, and the
// few host actions the tests need: find our parameters, apply settings,
// choose a layout, process a signal.
#pragma once

#include "ReferencePlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace uma::formats
{

enum class Format
{
    vst3,
    lv2
};

// What each format is expected to show besides our own 22 parameters.
struct FormatTraits
{
    Format format;
    const char* name;
    // Parameters the format adds to ours, by name, in the order the host lists them.
    std::vector<std::string> extraParameters;
    // Whether the host can ask the plug-in for the text of any value (else it has the
    // texts of the selectors' positions only, and shows a switch as a toggle without text).
    bool carriesDisplayText;
    // Whether the host marks switches as toggles (else they are two-step parameters).
    bool marksToggles;
    // Whether the host can change the bus layout to mono in and mono out.
    bool allowsMono;
    // When restored state reaches the plug-in: before it is prepared (processing
    // starts settled) or after (the settings glide in as automation does).
    Timing restoredStateArrives;
    // How settings made between preparing and the first block sound: gliding in as
    // automation does (afterPrepare), or settled (beforePrepare) where the host's
    // preparing restores state into a new instance, so nothing has been heard yet.
    Timing settingsBeforeFirstBlock;
    // Whether the host's parameters show the values of restored state.
    bool hostSeesRestoredValues;
};

// Test names: the format's name.
void PrintTo (const FormatTraits& traits, std::ostream* out);

const std::vector<FormatTraits>& allFormats();

// The instance keeps the format object alive (its module or plug-in world)
// and goes first.
struct FormatPlugin
{
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// A fresh instance of the built plug-in; records a test failure and leaves
// the instance empty when loading fails.
FormatPlugin loadFormatPlugin (Format format);

// The id the format gives parameter `identifier`: VST3 takes JUCE's hash of it (top bit
// cleared, as JUCE does for hosts that dislike negative ids), LV2 the symbol of its control
// port, marked by JUCE's LV2 host as a port symbol.
juce::String parameterId (Format format, const std::string& identifier);

// Our parameter with this identifier in its id, or nullptr.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const std::string& identifier);

// The values of our 22 parameters in table order (NaN where one is missing).
std::vector<float> parameterValues (juce::AudioProcessor& processor);

// Hands each setting to the parameter as a host would; formats deliver the
// values to the plug-in with the next processed block.
void applySettings (juce::AudioProcessor& processor, const std::vector<Setting>& settings);

// Processes a short block of silence: formats hand parameter values to the
// plug-in with the next processed block.
void deliverSettings (juce::AudioProcessor& processor);

// Chooses mono or stereo in and out and prepares at the test rate and block
// size; false when the layout is refused.
bool prepare (juce::AudioProcessor& processor, int channelCount);

// Runs the input through in blocks of the test block size.
Channels process (juce::AudioProcessor& processor, const Channels& input);

// The plug-in's state as the host saves it.
juce::MemoryBlock saveState (juce::AudioProcessor& processor);

} // namespace uma::formats
