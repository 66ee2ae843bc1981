#include "PresetFiles.h"

#include "editor/OrvaneOptionMenuTree.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"

namespace uma::render
{
namespace
{
// Why a preset file gives no preset, or an empty text when it gives one.
std::string refusal (PatchLoadResult result)
{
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

std::vector<std::uint8_t> programChunk (UMA_TQ3AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getCurrentProgramStateInformation (chunk);
    const auto* bytes = static_cast<const std::uint8_t*> (chunk.getData());
    return { bytes, bytes + chunk.getSize() };
}

bool pluginHasValuesOf (const vst2host::Vst2Plugin& plugin, UMA_TQ3AudioProcessor& processor)
{
    if (plugin.numParams() != numParameters)
        return false;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int index = 0; index < numParameters; ++index)
        if (plugin.getParameter (index) != processor.getParameter (index))
            return false;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    return true;
}
} // namespace

bool applyPresetFile (vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error,
                      std::string& warning)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    const std::string quoted = "the preset '" + path + "' ";

    if (file.isDirectory() || ! file.existsAsFile())
    {
        error = quoted + (file.isDirectory() ? "is a folder" : "does not exist");
        return false;
    }

    auto document = readPresetFile (file);

    if (document == nullptr)
    {
        error = quoted + "is not a readable preset file (not well-formed XML, or over "
                + std::to_string (maxPresetFileBytes / 1024) + " KB)";
        return false;
    }

    // The plug-in's own reader decides; the values go to a processor of our own first, so
    // a refused file leaves the loaded plug-in as it was.
    UMA_TQ3AudioProcessor processor;
    const auto result = processor.loadPatch (std::move (document), true);

    if (const auto reason = refusal (result); ! reason.empty())
    {
        error = quoted + reason;
        return false;
    }

    processor.setCurrentPresetName (presetNameFor (file));

    if (! plugin.setChunk (programChunk (processor), vst2host::ChunkScope::program)
        || ! pluginHasValuesOf (plugin, processor))
    {
        error = "the plug-in did not take the preset '" + path + "' (is it the UMA-TQ3 plug-in?)";
        return false;
    }

    if (result == PatchLoadResult::newerVersion)
        warning = quoted + "was made by a newer version; the values this version knows were applied";

    return true;
}

std::string presetFolderPath()
{
    return presetFolder().getFullPathName().toStdString();
}

std::vector<std::string> listPresets()
{
    // The preset menu's own scan, so names and order are the ones the plug-in shows.
    OrvaneOptionMenuTree tree ("presetList");
    tree.setRootFolder (presetFolder().getFullPathName());
    tree.setFilePattern ("*.ut3p");
    tree.rebuildMenus();

    std::vector<std::string> paths;

    for (int index = 0; index + 1 < tree.getNextItemId(); ++index)
        paths.push_back (tree.getItemPath (index).toStdString());

    return paths;
}

} // namespace uma::render
