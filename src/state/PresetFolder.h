#pragma once

#include <juce_core/juce_core.h>

namespace uma
{
// The files a preset folder lists.
inline constexpr const char* presetFilePattern = "*.ut3p";

// The preset files' extension, without the dot: "ut3p".
juce::String presetFileExtension();

// The folder tree of ".ut3p" presets: Orvane/Presets/UMA-TQ3 under the user's documents folder.
juce::File presetFolder();

// Creates the preset folder with any missing parents; does nothing when it exists.
void ensurePresetFolder();

// The preset's file name without its extension: "Vocals\\Bright.old.ut3p" gives "Bright.old".
juce::String presetDisplayName (const juce::String& presetName);

// The file that a relative name stands for inside `folder`: components separated by
// backslashes or slashes, or a full path inside the folder. Every component is a literal
// name, so a folder called "~" is an ordinary folder (File::getChildFile would read a leading
// "~" as the home folder). Names come from host state, other tools and typing, so a name that
// would leave the folder ("..", "." or empty components, a full path elsewhere) gives a
// default File, which loads nothing and is never written to; so does a default `folder`.
juce::File fileInFolder (const juce::File& folder, const juce::String& relativeName);

// fileInFolder for a preset name and the preset folder.
juce::File presetFileFor (const juce::String& presetName);

// The preset name (backslash form, relative to the preset folder) of a file inside the
// folder; empty for any other file.
juce::String presetNameOf (const juce::File& file);
} // namespace uma
