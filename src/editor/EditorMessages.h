#pragma once

#include <juce_core/juce_core.h>

// The editor's fixed English texts.
namespace editorMessages
{
// Shown in the about panel after its "Version:" caption.
juce::String versionText();

// A preset written by a newer version of the plug-in was loaded.
juce::String newerVersion (const juce::String& presetName);

// The user manual is not installed at `manualPath` (its full path).
juce::String manualMissing (const juce::String& manualPath);

// The factory presets could not be written into `folderPath` (its full path).
juce::String factoryPresetsNotWritten (const juce::String& folderPath);

// A preset could not be written to `presetPath` (its full path): a full disk, a read-only folder.
juce::String presetNotSaved (const juce::String& presetPath);

// "Save Preset" asks before overwriting the file of the current preset.
juce::String overwriteQuestion (const juce::String& fileNameWithExtension);
} // namespace editorMessages
