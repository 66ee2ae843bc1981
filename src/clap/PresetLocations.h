#pragma once

// Where CLAP hosts find the plug-in's presets, and what a location names. Two locations:
// the factory presets built into the plug-in (each by its load key, its path in the
// "Factory" folder: "Drums/Kick Punch.ut3p"), and the user's preset folder, whose ".ut3p"
// files are each a location of their own. The preset folder's "Factory" sub-folder belongs
// to the first: its files are listed once, as factory content.

#include "FactoryPresetTable.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace uma::clap
{
// The built-in factory preset with this load key; nullptr for any other key.
const FactoryPreset* factoryPresetFor (const char* loadKey);

// The preset file a file location names: an absolute path of an existing ".ut3p" file inside
// the user's preset folder. A default File for anything else (a relative path, a path that
// leaves the folder, a missing file, a folder, another extension).
juce::File userPresetFile (const char* location);

// True for a file in the preset folder's "Factory" sub-folder.
bool isInFactoryFolder (const juce::File& file);

// A preset found at a location: its document and the name the preset menu would give it.
struct LocatedPreset
{
    std::unique_ptr<juce::XmlElement> document;
    juce::String presetName;
};

// The preset at a location; no document when the location names none.
LocatedPreset locatePreset (uint32_t locationKind, const char* location, const char* loadKey);
} // namespace uma::clap
