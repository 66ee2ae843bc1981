#pragma once

// The factory presets as VST3 preset files (".vstpreset"), which VST3 hosts list in their
// preset browsers: the header "VST3", version 1, the component's class id as 32 hexadecimal
// digits and the offset of the chunk list, then the component state, then the chunk list
// ("List", the entry count, and per entry its id, offset and size) naming it "Comp". All
// numbers are little-endian. The component state is the host chunk of the preset file's own
// document, which the plug-in applies as its preset menu applies the file.

#include "state/FactoryPresetInstaller.h"

#include <juce_core/juce_core.h>

namespace uma::vst3preset
{
inline constexpr const char* extension = "vstpreset";

// The class id of the plug-in's audio component as JUCE's VST3 client declares it (without
// VST 2.4 replacement): two words of JUCE's, then the manufacturer and plug-in codes.
juce::String componentClassId (juce::uint32 manufacturerCode, juce::uint32 pluginCode);

// The folder of a plug-in's presets inside a VST3 preset root (~/.vst3/presets for one user,
// /usr/share/vst3/presets for all): "<vendor>/<plug-in name>", each name as one folder name
// (path separators removed, never empty, "." or "..").
juce::String presetFolderPath (const juce::String& vendor, const juce::String& pluginName);

// The bytes of a .vstpreset file holding `componentState` as its "Comp" chunk.
juce::MemoryBlock fileBytes (const juce::String& classId, const juce::MemoryBlock& componentState);

// The component state of a factory preset: its document, carrying the name the preset menu
// gives it ("Factory\\Drums\\Kick Punch.ut3p"), as a host chunk. Empty when the embedded
// text is no patch.
juce::MemoryBlock componentState (const FactoryPreset& preset);

// The factory presets as .vstpreset files for the component `classId`, one sub-folder per
// factory folder ("Drums/Kick Punch.vstpreset").
FactoryPresetForm factoryPresetForm (const juce::String& classId);
} // namespace uma::vst3preset
