#pragma once

// The factory presets as LV2 presets, so that hosts list them by name: each sets the
// control ports of the values its preset file holds, as the plug-in's own preset menu sets
// them. Plain C++ without JUCE: the build's Turtle writer uses it.

#include <filesystem>
#include <string>

namespace uma::lv2
{
// The value a preset file's text gives a parameter: "true" for a switch that is on, a
// selector's position counted from 0, any other parameter's normalised value. Unreadable
// and non-finite texts give 0.
float presetFileValue (int parameterIndex, const std::string& text) noexcept;

// The port value that sets exactly the normalised value (among the floats next to the
// nearest one, the first that reads back as the value).
float portValueSetting (int parameterIndex, float normalisedValue) noexcept;

// Turtle for every ".ut3p" file in the sub-folders of `factoryFolder` ("Drums/Kick
// Punch.ut3p" becomes the preset "Drums / Kick Punch" in the bank "Drums"), ordered by
// folder and name, with URIs below the plug-in's URI.
std::string factoryPresetsTurtle (const std::string& pluginUri, const std::filesystem::path& factoryFolder);
} // namespace uma::lv2
