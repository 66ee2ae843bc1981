#pragma once

// Puts the factory presets built into the plug-in into a folder on first use: as preset files
// into the user's preset folder, or in a plug-in format's own file form into its folder.

#include "FactoryPresetTable.h"

#include <juce_core/juce_core.h>

#include <functional>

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

// The preset name the preset menu gives an installed factory preset: "Factory\\Drums\\Kick Punch.ut3p".
juce::String factoryPresetName (const FactoryPreset& preset);

// How an installation writes each preset: below which sub-folder of its folder (none when
// empty), with which file name extension in place of ".ut3p", and the file's bytes (empty
// when the preset cannot be given in this form).
struct FactoryPresetForm
{
    juce::String subFolder;
    juce::String extension;
    std::function<juce::MemoryBlock (const FactoryPreset&)> bytes;
};

// The preset files themselves, verbatim, in the "Factory" sub-folder.
const FactoryPresetForm& presetFileForm();

// Writes every factory preset that is missing into `folder` in the given form, creating
// folders as needed, unless folder's release record names this release or a newer one; then
// records `release`. Existing files are never replaced, renamed or removed, so a preset the
// user edited stays edited, and one the user deleted comes back only with a newer release.
// Nothing is written outside `folder`.
FactoryPresetInstall installFactoryPresets (const juce::File& folder, const juce::String& release,
                                            const FactoryPresetForm& form = presetFileForm());

// installFactoryPresets for this build's release, the first time a process asks for that
// folder; alreadyDone on every later call, so a second instance never writes again. Message
// thread or any other thread but the audio thread.
FactoryPresetInstall installFactoryPresetsOnce (const juce::File& folder, const FactoryPresetForm& form);

// The preset files into the user's preset folder, once per process.
FactoryPresetInstall installFactoryPresetsOnce();
} // namespace uma
