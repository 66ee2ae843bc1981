/*
 * Turns the two preset location kinds into documents. Factory load keys are looked up in the
 * built-in table, and file locations are checked against the user's preset folder. locatePreset
 * combines the two and returns an empty LocatedPreset for anything it cannot resolve.
 */
#include "clap/PresetLocations.h"

#include "clapabi/PresetDiscovery.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PatchText.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"
#include "state/StrictUtf8.h"

#include <cstring>

namespace uma::clap
{
// A linear search with an exact, case-sensitive comparison against each relative path; the first
// match wins.
const FactoryPreset* factoryPresetFor (const char* loadKey)
{
    if (loadKey == nullptr)
        return nullptr;
    for (std::size_t index = 0; index < numFactoryPresets; ++index)
        if (std::strcmp (factoryPresets[index].relativePath, loadKey) == 0)
            return &factoryPresets[index];
    return nullptr;
}

juce::File userPresetFile (const char* location)
{
    // Null, malformed UTF-8 and relative paths are rejected before any File is built.
    if (location == nullptr || ! isStrictUtf8 (location) || ! juce::File::isAbsolutePath (location))
        return {};
    const auto file = fileInFolder (presetFolder(), juce::String::fromUTF8 (location));
    // Only an existing file with the preset extension passes; anything else gives a default File.
    return file.existsAsFile() && file.hasFileExtension (presetFileExtension()) ? file : juce::File();
}

bool isInFactoryFolder (const juce::File& file) { return file.isAChildOf (presetFolder().getChildFile (factoryFolderName)); }

LocatedPreset locatePreset (uint32_t locationKind, const char* location, const char* loadKey)
{
    if (locationKind == clapabi::presetLocationPlugin)
    {
        const auto* preset = factoryPresetFor (loadKey);
        if (preset == nullptr)
            return {};
        // The built-in preset text is parsed from its embedded bytes and their size.
        return { parsePatchText (preset->text, preset->size), factoryPresetName (*preset) };
    }

    if (locationKind == clapabi::presetLocationFile)
    {
        const auto file = userPresetFile (location);
        if (file == juce::File())
            return {};
        return { readPresetFile (file), presetNameOf (file) };
    }

    return {};
}
} // namespace uma::clap
