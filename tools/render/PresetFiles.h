// Preset files for the command-line host, read with the plug-in's own state code (the preset
// reader, the program bank and the chunk format), so the tool accepts, refuses and lists
// exactly what the plug-in does, without the plug-in's processor or user interface.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <string>
#include <vector>

namespace uma::render
{

// The preset file a --preset value names, tried in this order: a path to a file; a path
// relative to the preset folder (as listPresets gives it); the name of a preset without its
// extension, ignoring case, when exactly one preset has it. The factory presets are installed
// first, as the plug-in's window does. False with a one-line reason in error when nothing or
// more than one preset matches (the reason then lists them).
bool findPresetFile (const std::string& name, std::string& path, std::string& error);

// Reads a ".ut3p" file with the plug-in's reader into the live channel of a program of its
// own and hands that program to the loaded plug-in as a program chunk, then checks that every
// value arrived. False with a one-line reason in error for an unreadable or malformed file, a
// document that is no preset and another product's preset; the loaded plug-in is then left
// untouched. A preset from a newer version is applied, with a note in warning.
bool applyPresetFile (vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error,
                      std::string& warning);

// The folder the plug-in's preset menu shows.
std::string presetFolderPath();

// The presets in the preset folder, relative to it ("Factory/Vocals/Warm Vocal.ut3p"), in the
// order of the plug-in's preset menu, after installing the factory presets as the plug-in's
// window does. A folder that cannot be written gives a one-line note in warning.
std::vector<std::string> listPresets (std::string& warning);

} // namespace uma::render
