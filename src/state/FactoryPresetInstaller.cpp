#include "state/FactoryPresetInstaller.h"

#include "FactoryPresetTable.h"
#include "state/PresetFolder.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace uma
{
namespace
{
// Kept beside the preset files, with a name the "*.ut3p" menus never list.
constexpr const char* releaseRecordName = ".factory-presets-release";

// Compares dotted release numbers part by part ("1.0.10" is newer than "1.0.9").
bool isOlderRelease (const juce::String& release, const juce::String& than)
{
    juce::StringArray ours, theirs;
    ours.addTokens (release, ".", {});
    theirs.addTokens (than, ".", {});

    for (int part = 0; part < juce::jmax (ours.size(), theirs.size()); ++part)
    {
        const int a = ours[part].getIntValue();
        const int b = theirs[part].getIntValue();
        if (a != b)
            return a < b;
    }
    return false;
}

// Creates the file and writes the text, but only if no file of that name exists: the
// exclusive open also closes the gap between looking and writing. True when the file was
// written or was already there.
bool writeIfMissing (const juce::File& file, const FactoryPreset& preset)
{
    if (file.exists())
        return true;

    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;

    std::FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "wx");
    if (out == nullptr)
        return errno == EEXIST;

    const bool written = std::fwrite (preset.text, 1, preset.size, out) == preset.size;
    if (std::fclose (out) == 0 && written)
        return true;

    // Only a file this call created is removed.
    file.deleteFile();
    return false;
}
} // namespace

FactoryPresetInstall installFactoryPresets (const juce::File& folder, const juce::String& release)
{
    const auto record = folder.getChildFile (releaseRecordName);
    if (record.existsAsFile() && ! isOlderRelease (record.loadFileAsString().trim(), release))
        return FactoryPresetInstall::upToDate;

    const auto factoryFolder = folder.getChildFile (factoryFolderName);
    bool allWritten = true;

    for (std::size_t index = 0; index < numFactoryPresets; ++index)
        allWritten = writeIfMissing (factoryFolder.getChildFile (factoryPresets[index].relativePath),
                                     factoryPresets[index])
                     && allWritten;

    // Recorded only after a complete installation, so a failed one is tried again next time.
    if (! allWritten || ! record.replaceWithText (release))
        return FactoryPresetInstall::failed;

    return FactoryPresetInstall::installed;
}

FactoryPresetInstall installFactoryPresetsOnce()
{
    static std::mutex mutex;
    static juce::StringArray handledFolders;

    const std::lock_guard<std::mutex> lock (mutex);
    const auto folder = presetFolder();

    if (handledFolders.contains (folder.getFullPathName()))
        return FactoryPresetInstall::alreadyDone;

    handledFolders.add (folder.getFullPathName());
    return installFactoryPresets (folder, UMA_TQ3_RELEASE);
}
} // namespace uma
