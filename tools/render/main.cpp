// uma-tq3-render: renders audio files through the UMA-TQ3 VST 2.4 plug-in,
// loaded like any host loads it, through its exported entry point.

#include "CommandLine.h"
#include "PluginInfo.h"
#include "Render.h"
#include "SoundFiles.h"

#include "vst2host/Vst2Plugin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <pwd.h>
#include <unistd.h>

namespace
{
using namespace uma::render;

constexpr int exitFailure = 1;
constexpr int exitBadArguments = 2;

int fail (int exitCode, std::string message)
{
    // Every failure is reported on exactly one line.
    std::replace (message.begin(), message.end(), '\n', ' ');
    std::cerr << "uma-tq3-render: " << message << std::endl;
    return exitCode;
}

std::string homeDirectory()
{
    if (const char* home = std::getenv ("HOME"); home != nullptr && *home != '\0')
        return home;

    const passwd* entry = getpwuid (getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// The installed plug-in, else the one this tool was built with.
std::string defaultPluginPath()
{
    const std::string installed = homeDirectory() + "/.vst/Orvane UMA-TQ3.so";

    if (access (installed.c_str(), F_OK) == 0)
        return installed;

    const std::string built = UMA_TQ3_BUILT_PLUGIN;
    return access (built.c_str(), F_OK) == 0 ? built : installed;
}

bool loadPlugin (uma::vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error)
{
    if (plugin.load (path))
        return true;

    error = "plug-in did not load: " + plugin.error();
    return false;
}

int printInfo (const RenderOptions& options, const std::string& pluginPath)
{
    uma::vst2host::Vst2Plugin plugin;
    std::string error;

    if (! loadPlugin (plugin, pluginPath, error) || ! applySettings (plugin, options.settings, error))
        return fail (exitFailure, error);

    printPluginInfo (std::cout, plugin, pluginPath);
    return EXIT_SUCCESS;
}

int render (const RenderOptions& options, const std::string& pluginPath)
{
    std::string error;
    InputFile input;

    if (! input.open (options.inputPath, error))
        return fail (exitFailure, error);

    SF_INFO outputInfo {};
    outputInfo.samplerate = input.info().samplerate;
    outputInfo.channels = input.info().channels;
    outputInfo.format = outputFormatFor (options.outputPath, input.info(), options.sampleFormat, error);

    if (outputInfo.format == 0)
        return fail (exitBadArguments, error);

    uma::vst2host::Vst2Plugin plugin;
    OutputFile output;

    if (! loadPlugin (plugin, pluginPath, error) || ! applySettings (plugin, options.settings, error)
        || ! output.create (options.outputPath, outputInfo, error)
        || ! renderFile (plugin, input, output, options.blockSize, error) || ! output.commit (error))
        return fail (exitFailure, error);

    char seconds[32];
    std::snprintf (seconds, sizeof (seconds), "%.2f",
                   static_cast<double> (input.info().frames) / input.info().samplerate);
    std::cout << "Rendered '" << options.inputPath << "' to '" << options.outputPath << "' ("
              << outputInfo.channels << " ch, " << outputInfo.samplerate << " Hz, " << seconds << " s, "
              << describeSampleFormat (outputInfo.format) << ") through '" << pluginPath << "'\n";
    return EXIT_SUCCESS;
}
} // namespace

int main (int argc, char** argv)
{
    const std::vector<std::string> arguments (argv + 1, argv + argc);
    RenderOptions options;
    std::string error;

    if (! parseCommandLine (arguments, options, error))
        return fail (exitBadArguments, error + " (see --help)");

    const std::string defaultPlugin = defaultPluginPath();

    if (options.mode == RenderOptions::Mode::help)
    {
        std::cout << usageText (defaultPlugin);
        return EXIT_SUCCESS;
    }

    const std::string pluginPath = options.pluginPath.empty() ? defaultPlugin : options.pluginPath;

    if (options.mode == RenderOptions::Mode::info)
        return printInfo (options, pluginPath);

    return render (options, pluginPath);
}
