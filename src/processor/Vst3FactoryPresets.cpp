#include "processor/Vst3FactoryPresets.h"

#include "state/PresetFolder.h"
#include "state/Vst3PresetFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
juce::String folderPath() { return uma::vst3preset::presetFolderPath (JucePlugin_Manufacturer, JucePlugin_Name); }

// Where the Debian package puts the same files for every user (built by tools/vst3presets).
juce::File systemPresetFolder() { return uma::fileInFolder (juce::File ("/usr/share/vst3/presets"), folderPath()); }
} // namespace

juce::File vst3PresetFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return uma::fileInFolder (home, ".vst3/presets/" + folderPath());
}

juce::String vst3ComponentClassId()
{
    return uma::vst3preset::componentClassId (static_cast<juce::uint32> (JucePlugin_ManufacturerCode),
                                              static_cast<juce::uint32> (JucePlugin_PluginCode));
}

uma::FactoryPresetInstall installVst3FactoryPresetsOnce()
{
    // Hosts list the per-user and the system-wide folder together: with the package's copy
    // there, a per-user copy would list every preset twice.
    if (systemPresetFolder().isDirectory())
        return uma::FactoryPresetInstall::upToDate;

    const auto folder = vst3PresetFolder();
    if (folder == juce::File())
        return uma::FactoryPresetInstall::failed;
    return uma::installFactoryPresetsOnce (folder, uma::vst3preset::factoryPresetForm (vst3ComponentClassId()));
}
