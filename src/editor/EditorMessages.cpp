/*
 * Builds the editor's fixed English message texts by joining each argument into literal text. The
 * newer-version text also takes its download address from makerAddresses, and no function keeps
 * state.
 */
#include "editor/EditorMessages.h"

#include "editor/MakerAddresses.h"

namespace editorMessages
{
juce::String versionText()
{
    // JucePlugin_VersionString is the macro JUCE's build sets from the project version; the
    // bitness suffix is fixed text.
    return juce::String (JucePlugin_VersionString) + " (64bit)";
}

juce::String newerVersion (const juce::String& presetName)
{
    // The chain starts from a juce::String, so each further + appends to that String rather than
    // adding two char pointers.
    return "\"" + presetName + "\"\nwas made using a newer version of " + "UMA-TQ3"
           + ".\nTo use this preset correctly, please install the newest version from: "
           + makerAddresses::downloadPage;
}

juce::String manualMissing (const juce::String& manualPath)
{
    return "User manual on: \"" + manualPath + "\" is not available.";
}

juce::String factoryPresetsNotWritten (const juce::String& folderPath)
{
    return "The factory presets could not be written to: \"" + folderPath
           + "\".\nPlease make sure this folder can be written to.";
}

juce::String presetNotSaved (const juce::String& presetPath)
{
    return "The preset could not be saved to: \"" + presetPath
           + "\".\nPlease make sure the disk has room and this folder can be written to.";
}

juce::String overwriteQuestion (const juce::String& fileNameWithExtension)
{
    return "Are you sure you want to overwrite \"" + fileNameWithExtension + "\"?";
}
} // namespace editorMessages
