// Drives a loaded plug-in over a sound file, block by block.
#pragma once

#include "CommandLine.h"
#include "SoundFiles.h"

#include "vst2host/Vst2Plugin.h"

#include <string>
#include <vector>

namespace uma::render
{

enum class SettingsResult
{
    applied,
    valueNotDisplayed, // a displayed value the plug-in never shows: a usage error
    notThePlugin       // the plug-in declares another parameter at the identifier's index
};

// Sets each parameter (a displayed value at the normalised value the plug-in
// displays so), after checking that the plug-in declares it at the
// identifier's index under the name a host receives for it. Stops at the first
// setting that fails, with a one-line reason in error.
SettingsResult applySettings (vst2host::Vst2Plugin& plugin, const std::vector<ParameterSetting>& settings,
                              std::string& error);

// Processes the whole input into the output with the given block size. The
// plug-in is prepared for the input's rate and the block size first (so the
// settings already made apply from the first sample and nothing of an earlier
// file's signal remains); a mono input is offered to the plug-in as a mono bus
// where it accepts one.
bool renderFile (vst2host::Vst2Plugin& plugin, InputFile& input, OutputFile& output, int blockSize,
                 std::string& error);

} // namespace uma::render
