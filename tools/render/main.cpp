// uma-tq3-render: renders audio files through the UMA-TQ3 VST 2.4 plug-in,
// loaded like any host loads it, through its exported entry point.

#include "CommandLine.h"
#include "PluginInfo.h"
#include "PluginLocation.h"
#include "PresetFiles.h"
#include "Render.h"
#include "ResponseMeasurement.h"
#include "ResponsePlot.h"
#include "SoundFiles.h"

#include "vst2host/Vst2Plugin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

std::string defaultPluginPath()
{
    return firstExistingPath (pluginSearchPaths (homeDirectory(), UMA_TQ3_BUILT_PLUGIN));
}

bool loadPlugin (uma::vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error)
{
    if (plugin.load (path))
        return true;

    error = "plug-in did not load: " + plugin.error();
    return false;
}

// Loads the plug-in and applies the preset, then the settings on top of it.
bool preparePlugin (uma::vst2host::Vst2Plugin& plugin, const RenderOptions& options, const std::string& pluginPath,
                    std::string& error)
{
    if (! loadPlugin (plugin, pluginPath, error))
        return false;

    if (! options.presetPath.empty())
    {
        std::string warning;

        if (! applyPresetFile (plugin, options.presetPath, error, warning))
            return false;

        if (! warning.empty())
            fail (EXIT_SUCCESS, warning);
    }

    return applySettings (plugin, options.settings, error);
}

int printInfo (const RenderOptions& options, const std::string& pluginPath)
{
    uma::vst2host::Vst2Plugin plugin;
    std::string error;

    if (! preparePlugin (plugin, options, pluginPath, error))
        return fail (exitFailure, error);

    printPluginInfo (std::cout, plugin, pluginPath);
    return EXIT_SUCCESS;
}

int listPresetFolder()
{
    const auto presets = listPresets();

    if (presets.empty())
        return fail (EXIT_SUCCESS, "no presets in '" + presetFolderPath() + "'");

    for (const auto& path : presets)
        std::cout << path << '\n';

    return EXIT_SUCCESS;
}

// The names of the stages a response shows, for its title.
std::string responseTitle (const Response& response, double sampleRate)
{
    std::string stages;

    for (std::size_t index = 0; index + 1 < response.curves.size(); ++index)
        stages += (stages.empty() ? "" : ", ") + response.curves[index].name;

    return "UMA-TQ3 magnitude response at " + std::to_string (static_cast<long> (sampleRate)) + " Hz: "
           + (stages.empty() ? "no stage on" : stages);
}

bool writeResponse (uma::vst2host::Vst2Plugin& plugin, const RenderOptions& options, std::string& error)
{
    const auto response = measureResponse (plugin, options.responseRate);

    if (! writeResponsePlot (response, responseTitle (response, options.responseRate), options.responsePath, error))
        return false;

    std::cout << "Wrote the response to '" << options.responsePath << "'\n";
    return true;
}

// Renders one file; on failure returns the exit code with a one-line reason in error.
int renderJob (uma::vst2host::Vst2Plugin& plugin, const RenderJob& job, const RenderOptions& options,
               const std::string& pluginPath, std::string& error)
{
    InputFile input;

    if (! input.open (job.inputPath, error))
        return exitFailure;

    SF_INFO outputInfo {};
    outputInfo.samplerate = input.info().samplerate;
    outputInfo.channels = input.info().channels;
    outputInfo.format = outputFormatFor (job.outputPath, input.info(), options.sampleFormat, error);
    OutputFile output;

    if (outputInfo.format == 0)
        return exitBadArguments;

    if (! output.create (job.outputPath, outputInfo, error)
        || ! renderFile (plugin, input, output, options.blockSize, error) || ! output.commit (error))
        return exitFailure;

    char seconds[32];
    std::snprintf (seconds, sizeof (seconds), "%.2f",
                   static_cast<double> (input.info().frames) / input.info().samplerate);
    std::cout << "Rendered '" << job.inputPath << "' to '" << job.outputPath << "' (" << outputInfo.channels
              << " ch, " << outputInfo.samplerate << " Hz, " << seconds << " s, "
              << describeSampleFormat (outputInfo.format) << ") through '" << pluginPath << "'\n";
    return EXIT_SUCCESS;
}

bool createOutputFolder (const std::string& folder, std::string& error)
{
    std::error_code reason;

    if (folder.empty() || std::filesystem::is_directory (folder) || std::filesystem::create_directories (folder, reason))
        return true;

    error = "cannot create the output folder '" + folder + "': "
            + (reason ? reason.message() : std::string ("a file of that name exists"));
    return false;
}

int render (const RenderOptions& options, const std::string& pluginPath)
{
    std::string error;
    uma::vst2host::Vst2Plugin plugin;

    if (! preparePlugin (plugin, options, pluginPath, error)
        || (! options.responsePath.empty() && ! writeResponse (plugin, options, error))
        || ! createOutputFolder (options.outputFolder, error))
        return fail (exitFailure, error);

    // Every file starts from the same settings with no history (renderFile prepares the
    // plug-in afresh); a file that fails is reported and the others still render.
    int exitCode = EXIT_SUCCESS;

    for (const auto& job : options.jobs)
        if (const int jobExitCode = renderJob (plugin, job, options, pluginPath, error); jobExitCode != EXIT_SUCCESS)
            exitCode = std::max (exitCode, fail (jobExitCode, error));

    return exitCode;
}
} // namespace

int main (int argc, char** argv)
{
    const std::vector<std::string> arguments (argv + 1, argv + argc);
    RenderOptions options;
    std::string error;

    if (! parseCommandLine (arguments, options, error))
        return fail (exitBadArguments, error + " (see --help)");

    if (options.mode == RenderOptions::Mode::help)
    {
        std::cout << usageText();
        return EXIT_SUCCESS;
    }

    const std::string pluginPath = options.pluginPath.empty() ? defaultPluginPath() : options.pluginPath;

    if (options.mode == RenderOptions::Mode::info)
        return printInfo (options, pluginPath);

    if (options.mode == RenderOptions::Mode::listPresets)
        return listPresetFolder();

    return render (options, pluginPath);
}
