#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Where the save panels may write, and the save itself. Places are compared as paths, so a
// sibling folder whose name merely starts with the preset folder's name is outside.
namespace presetSaving
{
// Saves the current settings as the preset of that name (relative to the preset folder) and
// makes it the current preset. The editor gives it, as the owner of the preset menu.
using SaveAs = std::function<void (const juce::String& presetName)>;

// The preset folder itself or anything below it.
bool isInPresetTree (const juce::File& place);

// Strictly below the preset folder, with no backslash in its relative path: the only
// places a preset file may be written.
bool canHoldPreset (const juce::File& file);

// Saves to `file` through saveAs. Refuses (returns false) places outside the preset folder.
bool savePreset (const SaveAs& saveAs, const juce::File& file);
} // namespace presetSaving
