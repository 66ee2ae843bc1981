// Whether a shared library is still in the process, for the tests that unload one: mapped
// (in /proc/self/maps) or found by the dynamic linker (RTLD_NOLOAD).
#pragma once

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

namespace uma::test
{
// The path as /proc/self/maps shows it: symbolic links resolved.
inline std::string canonicalPath (const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath (path.c_str(), resolved) != nullptr ? resolved : path;
}

inline bool isMapped (const std::string& canonical)
{
    std::ifstream maps ("/proc/self/maps");
    for (std::string line; std::getline (maps, line);)
        if (line.size() >= canonical.size() && line.compare (line.size() - canonical.size(), canonical.size(), canonical) == 0)
            return true;
    return false;
}

inline bool isLoaded (const std::string& path)
{
    void* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose (handle); // RTLD_NOLOAD still counts a reference
    return handle != nullptr;
}
} // namespace uma::test
