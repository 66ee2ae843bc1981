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
    return lastDot < 0 ? afterLastBackslash : afterLastBackslash.substring (0, lastDot);
}

juce::File presetFileFor (const juce::String& presetName)
{
    if (presetName.isEmpty())
        return {};

    juce::StringArray parts;
    parts.addTokens (presetName, "\\/", {});
    auto file = presetFolder();
    for (const auto& part : parts)
    {
        // Only plain names: nothing may reach outside the preset folder.
        if (part.isEmpty() || part == "." || part == ".." || part.containsChar (':'))
            return {};
        file = file.getChildFile (part);
    }
    return file.isAChildOf (presetFolder()) ? file : juce::File();
}
} // namespace uma
