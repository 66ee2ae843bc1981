#pragma once

// The factory presets where VST3 hosts look for a plug-in's presets: .vstpreset files in the
// per-user folder ~/.vst3/presets/<vendor>/<plug-in name>/, named after the vendor and plug-in
// name the VST3 client reports, written when the VST3 plug-in is first used in a process.

#include "state/FactoryPresetInstaller.h"

// The per-user folder; a default File when the home folder is unknown.
juce::File vst3PresetFolder();

// The class id of the audio component, from the codes JUCE's VST3 client derives it from.
juce::String vst3ComponentClassId();

// installFactoryPresetsOnce into vst3PresetFolder(), as .vstpreset files; upToDate without
// writing when the system-wide copy of the Debian package is installed. Not on the audio thread.
uma::FactoryPresetInstall installVst3FactoryPresetsOnce();
