// Points HOME at a fresh temporary folder for a test program: the plug-in keeps its preset
// folder, factory presets and user manual under the documents folder, which is derived from
// HOME, so the user's own are never touched. Plain C++, for test programs without JUCE too.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace uma::test
{
class TemporaryHomeFolder
{
public:
    TemporaryHomeFolder()
    {
        // An X server reached through the user's own authority file stays reachable.
        const char* oldHome = std::getenv ("HOME");
        if (std::getenv ("XAUTHORITY") == nullptr && oldHome != nullptr)
            setenv ("XAUTHORITY", (std::string (oldHome) + "/.Xauthority").c_str(), 1);

        if (mkdtemp (path.data()) == nullptr || setenv ("HOME", path.c_str(), 1) != 0)
        {
            std::perror ("temporary home");
            path.clear();
        }
    }

    ~TemporaryHomeFolder()
    {
        if (! path.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all (path, ignored);
        }
    }

    TemporaryHomeFolder (const TemporaryHomeFolder&) = delete;
    TemporaryHomeFolder& operator= (const TemporaryHomeFolder&) = delete;

    bool isReady() const { return ! path.empty(); }

private:
    std::string path = "/tmp/uma-tests-home-XXXXXX";
};
} // namespace uma::test
