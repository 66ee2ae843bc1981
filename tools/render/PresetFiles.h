// Preset files for the render tool, read and listed by the plug-in's own state and
// menu code, so the tool accepts, refuses and lists exactly what the plug-in does.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <string>
#include <vector>

namespace uma::render
{

// Reads a ".ut3p" file with the plug-in's reader and applies it to the live channel of
// the current program of an in-process processor, then hands that program to the loaded
// plug-in as a program chunk and checks that every value arrived. False with a one-line
// reason in error for a missing, unreadable or malformed file, a document that is no
// preset and another product's preset; the loaded plug-in is then left untouched. A
// preset from a newer version is applied, with a note in warning.
bool applyPresetFile (vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error,
                      std::string& warning);

// The folder the plug-in's preset menu shows.
std::string presetFolderPath();

// Full paths of the presets in the preset folder, in the order of the plug-in's preset
// menu: depth first, each folder's sub-folders before its own files, both sorted by name.
std::vector<std::string> listPresets();

} // namespace uma::render
