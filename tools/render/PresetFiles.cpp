/*
 * Finds the preset a user names and applies it to a loaded plug-in as a program chunk.
 * findPresetFile tries a path from the working directory, then a file in the preset folder, then a
 * unique case-insensitive name across the folder tree. applyPresetFile parses the file with the
 * plug-in's own reader, copies its values into a fresh ProgramBank, sends that bank's current
 * program to the plug-in as a chunk and reads every parameter back to confirm it. listPresets
 * lists the same folder tree relative to the preset folder.
 */
#include "PresetFiles.h"

#include "parameters/ParameterTable.h"
#include "state/ChunkFormat.h"
#include "state/FactoryPresetInstaller.h"
#include "state/FolderTree.h"
#include "state/PatchDocument.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"
#include "state/ProgramBank.h"

namespace uma::render
{
namespace
{
// Why a preset file gives no preset, or an empty text when it gives one.
std::string refusal (PatchLoadResult result)
{
    // Only notAPatch and wrongProduct refuse a file; a newer version still loads, and
    // applyPresetFile warns about it.
    switch (result)
    {
        case PatchLoadResult::notAPatch: return "holds no UMA-TQ3 preset (no orvanePatch document with Properties)";
        case PatchLoadResult::wrongProduct: return "is a preset of another product";
        case PatchLoadResult::loaded:
        case PatchLoadResult::newerVersion:
        case PatchLoadResult::hostStateLoaded: break;
    }

    return {};
}

// The name the program takes after the preset: its preset name inside the preset folder,
// its file name elsewhere (as the program list shows only the part after the last folder).
juce::String presetNameFor (const juce::File& file)
{
    const auto name = presetNameOf (file);
    return name.isNotEmpty() ? name : file.getFileName();
}

std::vector<std::uint8_t> programChunk (const ProgramBank& bank)
{
    // The chunk is a patch document holding only the bank's current program, encoded by
    // chunk::write and copied into a byte vector.
    juce::XmlElement document (patch::rootTag);
    bank.writeCurrentProgram (document);
    juce::MemoryBlock chunk;
    chunk::write (document, chunk);
    const auto* bytes = static_cast<const std::uint8_t*> (chunk.getData());
    return { bytes, bytes + chunk.getSize() };
}

bool pluginHasValuesOf (const vst2host::Vst2Plugin& plugin, const ProgramBank& bank)
{
    // A different parameter count is not this plug-in, so no values are compared.
    if (plugin.numParams() != numParameters)
        return false;

    for (int index = 0; index < numParameters; ++index)
        if (plugin.getParameter (index) != bank.liveValue (index))
            return false;

    return true;
}

// A note when the factory presets could not be written; empty otherwise.
std::string installFactoryPresets()
{
    // Only a failed install yields a note; every other outcome stays silent.
    if (installFactoryPresetsOnce() != FactoryPresetInstall::failed)
        return {};

    return "the factory presets could not be written into '" + presetFolderPath() + "/" + factoryFolderName + "'";
}

juce::Array<juce::File> presetFiles()
{
    return filesInOrder (scanFolderTree (presetFolder(), presetFilePattern, true));
}

std::string relativePresetPath (const juce::File& file)
{
    return file.getRelativePathFrom (presetFolder()).toStdString();
}

// The presets named `name` (without extension, ignoring case), relative to the folder.
std::vector<std::string> presetsNamed (const juce::String& name)
{
    std::vector<std::string> matches;

    for (const auto& file : presetFiles())
        if (file.getFileNameWithoutExtension().equalsIgnoreCase (name))
            matches.push_back (relativePresetPath (file));

    return matches;
}
} // namespace

bool findPresetFile (const std::string& name, std::string& path, std::string& error)
{
    const juce::String text (juce::CharPointer_UTF8 (name.c_str()));
    // A name is first tried as a file path from the working directory.
    const auto given = juce::File::getCurrentWorkingDirectory().getChildFile (text);

    if (given.existsAsFile())
    {
        path = given.getFullPathName().toStdString();
        return true;
    }

    // The factory presets are installed before the folder is searched, so they can be found; the
    // note this returns is not shown here.
    installFactoryPresets();

    if (const auto inFolder = presetFileFor (text); inFolder.existsAsFile())
    {
        path = inFolder.getFullPathName().toStdString();
        return true;
    }

    // The extension is dropped in any case, since names are compared without it: "Warm.UT3P" looks
    // for "Warm".
    const auto matches = presetsNamed (text.endsWithIgnoreCase (".ut3p") ? text.dropLastCharacters (5) : text);

    // Only a single match is taken; none or several give an error.
    if (matches.size() == 1)
    {
        path = presetFolderPath() + "/" + matches.front();
        return true;
    }

    const std::string quoted = "the preset '" + name + "' ";

    if (matches.empty())
    {
        error = quoted + (given.isDirectory() ? "is a folder" : "does not exist") + " (not a file, nor a preset in '"
                + presetFolderPath() + "'; --list-presets lists them)";
        return false;
    }

    error = quoted + "names " + std::to_string (matches.size()) + " presets:";

    for (const auto& match : matches)
        error += " '" + match + "'";

    error += "; give one of these paths";
    return false;
}

bool applyPresetFile (vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error,
                      std::string& warning)
{
    const juce::File file (juce::CharPointer_UTF8 (path.c_str()));
    const std::string quoted = "the preset '" + path + "' ";
    // A null document covers both malformed XML and a file over the size limit.
    const auto document = readPresetFile (file);

    if (document == nullptr)
    {
        error = quoted + "is not a readable preset file (not well-formed XML, or over "
                + std::to_string (maxPresetFileBytes / 1024) + " KB)";
        return false;
    }

    // The plug-in's own reader decides; the values go to a program of our own first, so a
    // refused file leaves the loaded plug-in as it was.
    const auto preset = patch::readPresetDocument (*document);

    if (const auto reason = refusal (preset.result); ! reason.empty())
    {
        error = quoted + reason;
        return false;
    }

    ProgramBank bank;

    for (const auto& value : preset.values)
        bank.setLiveValue (value.index, value.value);

    bank.setLivePresetPath (presetNameFor (file));

    // The preset counts as taken only when the plug-in accepts the chunk and every parameter then
    // reads back as the bank holds it.
    if (! plugin.setChunk (programChunk (bank), vst2host::ChunkScope::program) || ! pluginHasValuesOf (plugin, bank))
    {
        error = "the plug-in did not take the preset '" + path + "' (is it the UMA-TQ3 plug-in?)";
        return false;
    }

    // A newer-version preset is still applied, with a warning.
    if (preset.result == PatchLoadResult::newerVersion)
        warning = quoted + "was made by a newer version; the values this version knows were applied";

    return true;
}

std::string presetFolderPath()
{
    return presetFolder().getFullPathName().toStdString();
}

std::vector<std::string> listPresets (std::string& warning)
{
    // The warning is always set: it is empty unless the factory presets could not be written.
    warning = installFactoryPresets();
    std::vector<std::string> paths;

    for (const auto& file : presetFiles())
        paths.push_back (relativePresetPath (file));

    return paths;
}

} // namespace uma::render
