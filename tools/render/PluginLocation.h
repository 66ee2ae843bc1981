// Where uma-tq3-render finds the plug-in when --plugin is not given.
#pragma once

#include <string>
#include <vector>

namespace uma::render
{
// The package installs the VST 2.4 library here; hosts scan this folder after ~/.vst.
inline const std::string systemPluginPath = "/usr/lib/vst/Orvane UMA-TQ3.so";

// In the order they are tried: the user's own copy in ~/.vst, the system-wide one,
// then the one this tool was built with.
std::vector<std::string> pluginSearchPaths (const std::string& homeDirectory, const std::string& builtPlugin);

// The first path that exists; the first of all when none does, so that the error
// names the usual place.
std::string firstExistingPath (const std::vector<std::string>& paths);
} // namespace uma::render
