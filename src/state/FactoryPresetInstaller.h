#pragma once

// Puts the factory presets built into the plug-in into the user's preset folder.

#include <juce_core/juce_core.h>

namespace uma
{
// The sub-folder of the preset folder that receives the factory presets.
inline constexpr const char* factoryFolderName = "Factory";

enum class FactoryPresetInstall
{
    alreadyDone, // this process already handled the folder
    upToDate,    // this release (or a newer one) installed them before
    installed,   // the missing presets were written and the release recorded
    failed       // a folder, preset or the release record could not be written
};

// Writes every factory preset that is missing into folder/Factory, creating folders as
// needed, unless folder's release record names this release or a newer one; then records
// `release`. Existing files are never replaced, renamed or removed, so a preset the user
// edited stays edited, and one the user deleted comes back only with a newer release.
FactoryPresetInstall installFactoryPresets (const juce::File& folder, const juce::String& release);

// installFactoryPresets into the preset folder for this build's release, the first time a
// process asks for that folder; alreadyDone on every later call, so a second instance never
// writes again. Message thread or any other thread but the audio thread.
FactoryPresetInstall installFactoryPresetsOnce();
} // namespace uma
