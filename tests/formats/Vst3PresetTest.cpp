// The factory presets as a VST3 host finds and loads them: the .vstpreset files the plug-in
// writes on its first use into the per-user VST3 preset folder, for the component class the
// module's factory declares, each loaded as hosts load one (the "Comp" chunk handed to the
// component's setState and the controller's setComponentState).

#include "FactoryPresetTable.h"
#include "FormatPlugin.h"
#include "Settings.h"
#include "Vst3PresetChunks.h"
#include "state/PatchDocument.h"
#include "state/PatchText.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

namespace uma::formats
{
namespace
{
const char* const presetFolderPath = "Orvane, Inc/Orvane UMA-TQ3";

juce::File vst3PresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/presets").getChildFile (presetFolderPath);
}

// With the Debian package installed, the plug-in leaves the presets to its system-wide copy.
bool packageInstalled() { return juce::File ("/usr/share/vst3/presets").getChildFile (presetFolderPath).isDirectory(); }

// "Drums/Kick Punch.ut3p" as "Drums/Kick Punch.vstpreset" in a preset folder.
juce::File presetFileIn (const juce::File& folder, const FactoryPreset& preset)
{
    return folder.getChildFile (juce::String (preset.relativePath).upToLastOccurrenceOf (".", false, false) + ".vstpreset");
}

// The class id of the module's audio component, as its factory lists it.
juce::String componentClassIdOfModule()
{
    void* module = dlopen (UMA_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return {};

    juce::String classId;
    using GetFactory = Steinberg::IPluginFactory* (*)();
    if (auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory")))
        if (auto* factory = getFactory())
        {
            for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
            {
                Steinberg::PClassInfo info {};
                if (factory->getClassInfo (i, &info) == Steinberg::kResultOk && juce::String (info.category) == "Audio Module Class")
                    classId = juce::String::toHexString (info.cid, sizeof (info.cid), 0).toUpperCase();
            }
            factory->release();
        }
    dlclose (module);
    return classId;
}

// What a host does with a preset file's component chunk, through JUCE's VST3 hosting: the
// chunk as the component's state, which JUCE hands to setState and setComponentState.
void loadComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary (state, data);
    instance.setStateInformation (data.getData(), static_cast<int> (data.getSize()));
}

// The values the preset file gives, over the defaults, as the plug-in's preset reader reads them.
std::vector<float> valuesOfPresetFile (const FactoryPreset& preset)
{
    std::vector<Setting> settings;
    if (const auto document = parsePatchText (preset.text, preset.size))
        for (const auto& value : patch::readPresetDocument (*document).values)
            settings.push_back ({ value.index, value.value });
    return valuesAfter (settings);
}

TEST (Vst3PresetFiles, EachFactoryPresetIsAFileForTheModulesComponentThatSetsThePresetsValues)
{
    if (packageInstalled())
        GTEST_SKIP() << "the Debian package is installed: the plug-in writes no per-user presets";
    auto plugin = loadFormatPlugin (Format::vst3);
    ASSERT_NE (plugin.instance, nullptr);
    ASSERT_TRUE (prepare (*plugin.instance, 2));
    const auto classId = componentClassIdOfModule();
    ASSERT_EQ (classId.length(), 32);

    ASSERT_EQ (vst3PresetFolder().findChildFiles (juce::File::findFiles, true, "*.vstpreset").size(), static_cast<int> (numFactoryPresets));
    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        const auto& preset = factoryPresets[index];
        const auto file = presetFileIn (vst3PresetFolder(), preset);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
        EXPECT_EQ (test::vst3PresetClassId (bytes), classId) << preset.relativePath;

        // From other values, so that every value the preset sets shows.
        applySettings (*plugin.instance, nonDefaultSettings());
        deliverSettings (*plugin.instance);
        loadComponentState (*plugin.instance, test::vst3PresetComponentChunk (bytes));
        deliverSettings (*plugin.instance);
        EXPECT_EQ (parameterValues (*plugin.instance), valuesOfPresetFile (preset)) << preset.relativePath;
    }
}
// The build writes the package's copy for the codes and names juce_add_plugin declares; the
// plug-in writes its own from what JUCE compiled into it. Both must be the same files.
TEST (Vst3PresetFiles, ThePackagesSystemWideFilesAreTheFilesThePluginWritesForOneUser)
{
    if (packageInstalled())
        GTEST_SKIP() << "the Debian package is installed: the plug-in writes no per-user presets";
    auto plugin = loadFormatPlugin (Format::vst3);
    ASSERT_NE (plugin.instance, nullptr);

    const auto systemFolder = juce::File (UMA_VST3_SYSTEM_PRESETS).getChildFile (presetFolderPath);
    ASSERT_EQ (systemFolder.findChildFiles (juce::File::findFiles, true, "*.vstpreset").size(), static_cast<int> (numFactoryPresets));
    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        juce::MemoryBlock system, user;
        ASSERT_TRUE (presetFileIn (systemFolder, factoryPresets[index]).loadFileAsData (system)) << factoryPresets[index].relativePath;
        ASSERT_TRUE (presetFileIn (vst3PresetFolder(), factoryPresets[index]).loadFileAsData (user)) << factoryPresets[index].relativePath;
        EXPECT_EQ (system, user) << factoryPresets[index].relativePath;
    }
}
} // namespace
} // namespace uma::formats
