// uma_vst3_presets ROOT VENDOR PLUGIN_NAME MANUFACTURER_CODE PLUGIN_CODE
//
// Writes the factory presets as .vstpreset files into ROOT/<vendor>/<plug-in name>/, for the
// audio component whose four-character codes are given, as juce_add_plugin declares them.
// Exits 1 when a file cannot be written, 2 for wrong arguments.

#include "state/FactoryPresetInstaller.h"
#include "state/PresetFolder.h"
#include "state/Vst3PresetFile.h"

#include <iostream>

namespace
{
// "Orvn" as JUCE's build makes it a number: the characters' codes, the first the highest byte.
bool fourCharacterCode (const juce::String& text, juce::uint32& code)
{
    if (text.length() != 4 || ! text.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
        return false;
    code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<juce::uint32> (text[i]);
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    juce::uint32 manufacturerCode = 0, pluginCode = 0;
    if (argc != 6 || ! juce::File::isAbsolutePath (argv[1]) || ! fourCharacterCode (argv[4], manufacturerCode)
        || ! fourCharacterCode (argv[5], pluginCode))
    {
        std::cerr << "usage: uma_vst3_presets ROOT VENDOR PLUGIN_NAME MANUFACTURER_CODE PLUGIN_CODE\n";
        return 2;
    }

    const auto folder = uma::fileInFolder (juce::File (juce::String::fromUTF8 (argv[1])), uma::vst3preset::presetFolderPath (juce::String::fromUTF8 (argv[2]), juce::String::fromUTF8 (argv[3])));
    const auto form = uma::vst3preset::factoryPresetForm (uma::vst3preset::componentClassId (manufacturerCode, pluginCode));
    if (uma::installFactoryPresets (folder, UMA_TQ3_RELEASE, form) != uma::FactoryPresetInstall::installed)
    {
        std::cerr << "uma_vst3_presets: cannot write the presets into " << folder.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
