#pragma once

// The factory presets built into the plug-in (generated from presets/Factory at build time).

#include <cstddef>

namespace uma
{
struct FactoryPreset
{
    const char* relativePath;   // below the "Factory" folder, "/"-separated: "Drums/Kick Punch.ut3p"
    const char* text;           // the file's bytes, as the plug-in's preset writer writes them
    std::size_t size;
};

extern const FactoryPreset factoryPresets[];
extern const std::size_t numFactoryPresets;
} // namespace uma
