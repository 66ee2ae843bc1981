#include "state/FactoryPresetInstaller.h"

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
bool writeIfMissing (const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (file == juce::File() || bytes.isEmpty())
        return false;
    if (file.exists())
        return true;

    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;

    std::FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "wx");
    if (out == nullptr)
        return errno == EEXIST;

    const bool written = std::fwrite (bytes.getData(), 1, bytes.getSize(), out) == bytes.getSize();
    if (std::fclose (out) == 0 && written)
        return true;

    // Only a file this call created is removed.
    file.deleteFile();
    return false;
}

// Where the form puts a preset: its relative path with the form's extension, checked to stay
// inside the target folder (a default File otherwise, which is never written).
juce::File targetFile (const juce::File& folder, const FactoryPresetForm& form, const FactoryPreset& preset)
{
    const auto target = form.subFolder.isEmpty() ? folder : fileInFolder (folder, form.subFolder);
    const juce::String relativePath (preset.relativePath);
    return fileInFolder (target, relativePath.upToLastOccurrenceOf (".", false, false) + "." + form.extension);
}
} // namespace

juce::String factoryPresetName (const FactoryPreset& preset)
{
    return juce::String (factoryFolderName) + "\\" + juce::String (preset.relativePath).replaceCharacter ('/', '\\');
}

const FactoryPresetForm& presetFileForm()
{
    static const FactoryPresetForm form { factoryFolderName, presetFileExtension(), [] (const FactoryPreset& preset)
                                          { return juce::MemoryBlock (preset.text, preset.size); } };
    return form;
}

FactoryPresetInstall installFactoryPresets (const juce::File& folder, const juce::String& release, const FactoryPresetForm& form)
{
    const auto record = folder.getChildFile (releaseRecordName);
    if (record.existsAsFile() && ! isOlderRelease (record.loadFileAsString().trim(), release))
        return FactoryPresetInstall::upToDate;

    bool allWritten = true;

    for (std::size_t index = 0; index < numFactoryPresets; ++index)
        allWritten = writeIfMissing (targetFile (folder, form, factoryPresets[index]), form.bytes (factoryPresets[index]))
                     && allWritten;

    // Recorded only after a complete installation, so a failed one is tried again next time.
    if (! allWritten || ! record.replaceWithText (release))
        return FactoryPresetInstall::failed;

    return FactoryPresetInstall::installed;
}

FactoryPresetInstall installFactoryPresetsOnce (const juce::File& folder, const FactoryPresetForm& form)
{
    static std::mutex mutex;
    static juce::StringArray handledFolders;

    const std::lock_guard<std::mutex> lock (mutex);

    if (handledFolders.contains (folder.getFullPathName()))
        return FactoryPresetInstall::alreadyDone;

    handledFolders.add (folder.getFullPathName());
    return installFactoryPresets (folder, UMA_TQ3_RELEASE, form);
}

FactoryPresetInstall installFactoryPresetsOnce() { return installFactoryPresetsOnce (presetFolder(), presetFileForm()); }
} // namespace uma
