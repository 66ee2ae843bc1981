#include "processor/Vst3FactoryPresets.h"

#include "state/PresetFolder.h"
#include "state/Vst3PresetFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// A name as one folder name: without path separators, never empty, "." or "..".
juce::String folderNameFor (const juce::String& name)
{
    const auto cleaned = name.removeCharacters ("/\\").trim();
    return cleaned.isEmpty() || cleaned == "." || cleaned == ".." ? juce::String ("_") : cleaned;
}
} // namespace

juce::File vst3PresetFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return uma::fileInFolder (home, ".vst3/presets/" + folderNameFor (JucePlugin_Manufacturer) + "/"
                                        + folderNameFor (JucePlugin_Name));
}

juce::String vst3ComponentClassId()
{
    return uma::vst3preset::componentClassId (static_cast<juce::uint32> (JucePlugin_ManufacturerCode),
                                              static_cast<juce::uint32> (JucePlugin_PluginCode));
}

uma::FactoryPresetInstall installVst3FactoryPresetsOnce()
{
    const auto folder = vst3PresetFolder();
    if (folder == juce::File())
        return uma::FactoryPresetInstall::failed;
    return uma::installFactoryPresetsOnce (folder, uma::vst3preset::factoryPresetForm (vst3ComponentClassId()));
}
