#pragma once

#include <juce_core/juce_core.h>

class OrvaneUmaTQ3PresetMenu;
class UMA_TQ3AudioProcessor;

// Where the save panels may write, and the save itself. Places are compared as paths, so a
// sibling folder whose name merely starts with the preset folder's name is outside.
namespace presetSaving
{
// The preset folder itself or anything below it.
bool isInPresetTree (const juce::File& place);

// Strictly below the preset folder, with no backslash in its relative path: the only
// places a preset file may be written.
bool canHoldPreset (const juce::File& file);

// Writes the processor's active channel to `file` through the preset menu and makes the
// saved preset the current one. Refuses (returns false) places outside the preset folder.
bool savePreset (OrvaneUmaTQ3PresetMenu& presetMenu, UMA_TQ3AudioProcessor& processor, const juce::File& file);
} // namespace presetSaving
