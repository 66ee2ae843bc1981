/*
 * Lists where to look for the plug-in library and picks the first path that exists, or else the
 * first one listed.
 */
#include "PluginLocation.h"

#include <unistd.h>

namespace uma::render
{
std::vector<std::string> pluginSearchPaths (const std::string& homeDirectory, const std::string& builtPlugin)
{
    return { homeDirectory + "/.vst/Orvane UMA-TQ3.so", systemPluginPath, builtPlugin };
}

std::string firstExistingPath (const std::vector<std::string>& paths)
{
    // access with F_OK tests only existence, not readability.
    for (const auto& path : paths)
        if (access (path.c_str(), F_OK) == 0)
            return path;

    return paths.empty() ? std::string() : paths.front();
}
} // namespace uma::render
