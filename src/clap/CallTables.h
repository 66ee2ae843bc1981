#pragma once

// The C function tables a CLAP host calls: the plug-in object and each extension. Every
// entry forwards to the Instance behind the plug-in pointer.

#include "clapabi/Extensions.h"
#include "clapabi/PresetDiscovery.h"

namespace uma::clap
{
class Instance;

clapabi::Plugin pluginObject (const clapabi::PluginDescriptor& descriptor, Instance& instance) noexcept;

// The table of an extension this plug-in implements, or nullptr.
const void* pluginExtension (const char* id) noexcept;
} // namespace uma::clap
