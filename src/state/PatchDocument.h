#pragma once

// The patch document: one XML layout for the host's bank and program chunks and for
// preset files. Readers take elements below "Properties" by position and never store
// outside the twelve programs and two channels.

#include "state/PatchFormat.h"
#include "state/PatchLoadResult.h"
#include "state/ProgramSlot.h"

#include <vector>

namespace uma::patch
{
bool isPatchRoot (const juce::XmlElement& document);

// The "Properties" elements of a patch root, in order.
std::vector<const juce::XmlElement*> propertiesOf (const juce::XmlElement& document);

// An active channel that names no channel reads as A.
int channelOrA (const juce::String& text);

// The values of one channel of a program, appended to parent.
void addChannelValues (juce::XmlElement& parent, const ProgramSlot& slot, int channel);

// Both channels of a program with their preset paths, appended to parent.
void addChannels (juce::XmlElement& parent, const ProgramSlot& slot);

// Channels 0 and 1 from the children of a "Preset" or "Properties" element; further ones are
// ignored. Returns how many channels were read.
int readChannels (const juce::XmlElement& parent, ProgramSlot& slot);

// What a preset file document holds: how it reads and, when it applies, its values in order.
struct PresetDocument
{
    PatchLoadResult result = PatchLoadResult::notAPatch;
    std::vector<NamedValue> values;
};

PresetDocument readPresetDocument (const juce::XmlElement& document);

// True for a preset file's document: values directly in its first "Properties", where a
// host's bank holds programs and a program document its channels.
bool isPresetFileDocument (const juce::XmlElement& document);

// The preset name a preset document carries for the live channel ("Factory\\Drums\\Kick
// Punch.ut3p"), or empty; setPresetPath adds or replaces it.
juce::String presetPathOf (const juce::XmlElement& document);
void setPresetPath (juce::XmlElement& document, const juce::String& presetName);
} // namespace uma::patch
