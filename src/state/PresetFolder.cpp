/*
 * Maps between preset names and files in the per-user preset folder. Names use backslashes and are
 * relative to the folder. fileInFolder accepts only names that stay inside it, and presetNameOf
 * turns a file back into such a name.
 */
#include "state/PresetFolder.h"

namespace uma
{
juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Orvane")
        .getChildFile ("Presets")
        .getChildFile ("UMA-TQ3");
}

// "*.ut3p" gives "ut3p".
juce::String presetFileExtension() { return juce::String (presetFilePattern).fromLastOccurrenceOf (".", false, false); }

void ensurePresetFolder()
{
    const auto folder = presetFolder();
    if (! folder.isDirectory())
        folder.createDirectory();
}

juce::String presetDisplayName (const juce::String& presetName)
{
    const auto afterLastBackslash = presetName.fromLastOccurrenceOf ("\\", false, false);
    const int lastDot = afterLastBackslash.lastIndexOfChar ('.');
    // "Kick.ut3p" gives "Kick", "Bass" stays "Bass", and ".ut3p" gives an empty name.
    return lastDot < 0 ? afterLastBackslash : afterLastBackslash.substring (0, lastDot);
}

juce::File fileInFolder (const juce::File& folder, const juce::String& relativeName)
{
    if (folder == juce::File())
        return {};

    const auto folderPrefix = folder.getFullPathName() + "/";
    auto relative = relativeName.replaceCharacter ('\\', '/');
    // A full path in the folder, such as folder + "/Drums/Kick.ut3p", becomes "Drums/Kick.ut3p".
    if (relative.startsWith (folderPrefix))
        relative = relative.substring (folderPrefix.length());

    juce::StringArray parts;
    // Empty tokens are kept, so "a//b" or a leading "/" yields an empty part, which is refused
    // below.
    parts.addTokens (relative, "/", {});
    if (parts.isEmpty())
        return {};

    for (const auto& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return {};

    // Built as one absolute path: child-by-child lookup would read "~" as the home folder.
    const juce::File file (folderPrefix + parts.joinIntoString ("/"));
    // A second guard: whatever the parts were, only a file under the folder is returned.
    return file.isAChildOf (folder) ? file : juce::File();
}

juce::File presetFileFor (const juce::String& presetName)
{
    return fileInFolder (presetFolder(), presetName);
}

juce::String presetNameOf (const juce::File& file)
{
    const auto folder = presetFolder();
    if (! file.isAChildOf (folder))
        return {};
    // "Drums/Kick.ut3p" becomes "Drums\\Kick.ut3p", the form fileInFolder reads back.
    return file.getRelativePathFrom (folder).replaceCharacter ('/', '\\');
}
} // namespace uma
