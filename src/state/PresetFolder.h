#pragma once

#include <juce_core/juce_core.h>

namespace uma
{
// The folder tree of ".ut3p" presets under the user's documents folder.
juce::File presetFolder();

// Creates the preset folder with any missing parents; does nothing when it exists.
void ensurePresetFolder();

// The preset's file name without its extension: "Vocals\\Bright.old.ut3p" gives "Bright.old".
juce::String presetDisplayName (const juce::String& presetName);

// The file a backslash-form preset name stands for, or a default File when the name would
// leave the preset folder (absolute paths, ".." components, empty names).
juce::File presetFileFor (const juce::String& presetName);
} // namespace uma
