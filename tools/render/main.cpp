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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <pwd.h>
#include <unistd.h>

namespace
{
using namespace uma::render;

// Exit statuses: 0 success; 1 a file or the plug-in could not be read, rendered or written;
// 2 the command line asks for something that cannot be done as written.
constexpr int exitFailure = 1;
constexpr int exitBadArguments = 2;

// Prints the message on standard error after the tool's name and hands exitCode back unchanged, so
// callers can write return fail (...). Passing EXIT_SUCCESS makes it a warning whose returned
// status is ignored.
int fail (int exitCode, std::string message)
{
    // Every failure is reported on exactly one line.
    std::replace (message.begin(), message.end(), '\n', ' ');
    std::cerr << "uma-tq3-render: " << message << std::endl;
    return exitCode;
}

// HOME is used when it is set and not empty. Otherwise the password entry of the real user id is
// used. When neither gives a folder, the result is an empty string and it is passed on as it is.
std::string homeDirectory()
{
    if (const char* home = std::getenv ("HOME"); home != nullptr && *home != '\0')
        return home;

    const passwd* entry = getpwuid (getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string defaultPluginPath()
{
    // The candidate paths come from the home folder and from UMA_TQ3_BUILT_PLUGIN, a macro defined
    // at build time. firstExistingPath chooses among them.
    return firstExistingPath (pluginSearchPaths (homeDirectory(), UMA_TQ3_BUILT_PLUGIN));
}

bool loadPlugin (uma::vst2host::Vst2Plugin& plugin, const std::string& path, std::string& error)
{
    // Vst2Plugin::load leaves its own reason in error(). The prefix added below makes that reason
    // one readable line for fail.
    if (plugin.load (path))
        return true;

    error = "plug-in did not load: " + plugin.error();
    return false;
}

// Loads the plug-in and applies the preset, then the settings on top of it. On failure
// returns the exit status with a one-line reason in error.
int preparePlugin (uma::vst2host::Vst2Plugin& plugin, const RenderOptions& options, const std::string& pluginPath,
                   std::string& error)
{
    std::string presetPath;

    // The preset is looked up before the plug-in loads. A preset name that cannot be found
    // therefore fails as a bad argument (2) without loading anything.
    if (! options.presetPath.empty() && ! findPresetFile (options.presetPath, presetPath, error))
        return exitBadArguments;

    if (! loadPlugin (plugin, pluginPath, error))
        return exitFailure;

    // presetPath is still empty when no preset was asked for, so this step is skipped.
    if (! presetPath.empty())
    {
        std::string warning;

        if (! applyPresetFile (plugin, presetPath, error, warning))
            return exitFailure;

        if (! warning.empty())
            fail (EXIT_SUCCESS, warning);
    }

    // The settings are applied after the preset, so they override its values. A value the plug-in
    // does not display counts as a bad argument. notThePlugin, or any result not listed, reaches
    // the exitFailure return below.
    switch (applySettings (plugin, options.settings, error))
    {
        case SettingsResult::applied: return EXIT_SUCCESS;
        case SettingsResult::valueNotDisplayed: return exitBadArguments;
        case SettingsResult::notThePlugin: break;
    }

    return exitFailure;
}

// The info mode goes through the same preparation as a render. The printed parameters therefore
// already include the preset and the settings.
int printInfo (const RenderOptions& options, const std::string& pluginPath)
{
    uma::vst2host::Vst2Plugin plugin;
    std::string error;

    if (const int status = preparePlugin (plugin, options, pluginPath, error); status != EXIT_SUCCESS)
        return fail (status, error);

    printPluginInfo (std::cout, plugin, pluginPath);
    return EXIT_SUCCESS;
}

int listPresetFolder()
{
    std::string warning;
    const auto presets = listPresets (warning);

    if (! warning.empty())
        fail (EXIT_SUCCESS, warning);

    // An empty preset folder is reported, but the exit status stays 0.
    if (presets.empty())
        return fail (EXIT_SUCCESS, "no presets in '" + presetFolderPath() + "'");

    for (const auto& path : presets)
        std::cout << path << '\n';

    return EXIT_SUCCESS;
}

// The preset's name for the plot's title: the name given, without folders and extension.
std::string presetTitle (const RenderOptions& options)
{
    // Example: for presetPath "banks/Warm Pad.ut3p" the title is "Warm Pad". With no preset the
    // title is empty.
    const std::string extension = ".ut3p";
    std::string name = std::filesystem::path (options.presetPath).filename().string();

    // The size must be strictly greater, so a name that is only ".ut3p" is kept whole rather than
    // emptied.
    if (name.size() > extension.size() && name.compare (name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize (name.size() - extension.size());

    return name;
}

bool writeResponse (uma::vst2host::Vst2Plugin& plugin, const RenderOptions& options, std::string& error)
{
    // The response is measured on the prepared plug-in, with preset and settings applied, before
    // any file is rendered through it.
    const auto response = measureResponse (plugin, options.responseRate);

    if (! writeResponsePlot (response, responseTitle (response, options.responseRate, presetTitle (options)),
                             options.responsePath, error))
        return false;

    std::cout << "Wrote the response to '" << options.responsePath << "'\n";
    return true;
}

// Integer PCM cannot hold samples beyond full scale: say how many were clipped and how far.
void reportClipping (const std::string& outputPath, const Clipping& clipped)
{
    if (clipped.samples == 0)
        return;

    char peak[32];
    // The peak is converted to dBFS. A clipped peak of 2.0 gives 20 × log10 (2) ≈ 6.02, printed as
    // "+6.02" because of the forced sign.
    std::snprintf (peak, sizeof (peak), "%+.2f", 20.0 * std::log10 (static_cast<double> (clipped.peak)));
    fail (EXIT_SUCCESS, "'" + outputPath + "': " + std::to_string (clipped.samples)
                            + " samples beyond full scale were clipped (peak " + peak
                            + " dBFS); --format float keeps them, or lower outputVol");
}

// Renders one file; on failure returns the exit code with a one-line reason in error.
int renderJob (uma::vst2host::Vst2Plugin& plugin, const RenderJob& job, const RenderOptions& options,
               const std::string& pluginPath, std::string& error)
{
    InputFile input;

    if (! input.open (job.inputPath, error))
        return exitFailure;

    // The output keeps the input's rate and channel count. Only the sample format is chosen, from
    // the output path, the input's info and options.sampleFormat.
    SF_INFO outputInfo {};
    outputInfo.samplerate = input.info().samplerate;
    outputInfo.channels = input.info().channels;
    outputInfo.format = outputFormatFor (job.outputPath, input.info(), options.sampleFormat, error);
    OutputFile output;

    // A format of 0 means outputFormatFor found no format for this request and has set error. That
    // case is a bad argument, not a failed file.
    if (outputInfo.format == 0)
        return exitBadArguments;

    // The short-circuit order matters. Rendering starts only once the output exists, and commit
    // runs only after a complete render.
    if (! output.create (job.outputPath, outputInfo, error)
        || ! renderFile (plugin, input, output, options.blockSize, error) || ! output.commit (error))
        return exitFailure;

    // Clipping is reported only for an output that was committed.
    reportClipping (job.outputPath, output.clipped());

    char seconds[32];
    // The duration comes from the input's frame count: 96000 frames at 48000 Hz print as 2.00 s.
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

    // An empty folder name means no folder was asked for. When create_directories creates nothing
    // and sets no error code, the message falls back to saying a file of that name exists.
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

    // Skipped inputs only produce warnings; they do not change the exit status.
    for (const auto& input : options.skippedInputs)
        fail (EXIT_SUCCESS, "skipping '" + input + "': it is named as the output of an earlier --batch");

    if (const int status = preparePlugin (plugin, options, pluginPath, error); status != EXIT_SUCCESS)
        return fail (status, error);

    // The response plot and the output folder are handled before any job. If either fails, the
    // whole run stops with status 1.
    if ((! options.responsePath.empty() && ! writeResponse (plugin, options, error))
        || ! createOutputFolder (options.outputFolder, error))
        return fail (exitFailure, error);

    // Every file starts from the same settings with no history (renderFile prepares the
    // plug-in afresh); a file that fails is reported and the others still render.
    int exitCode = EXIT_SUCCESS;

    // exitCode keeps the highest status seen, so a bad-argument job (2) outranks a failed file
    // (1). The same error string is reused for each job.
    for (const auto& job : options.jobs)
        if (const int jobExitCode = renderJob (plugin, job, options, pluginPath, error); jobExitCode != EXIT_SUCCESS)
            exitCode = std::max (exitCode, fail (jobExitCode, error));

    return exitCode;
}
} // namespace

int main (int argc, char** argv)
{
    // argv[0] is left out, so arguments holds only what follows the program name.
    const std::vector<std::string> arguments (argv + 1, argv + argc);
    RenderOptions options;
    std::string error;

    if (! parseCommandLine (arguments, options, error))
        return fail (exitBadArguments, error + " (see --help)");

    // Help needs no plug-in, so it returns before any plug-in path is worked out.
    if (options.mode == RenderOptions::Mode::help)
    {
        std::cout << usageText();
        return EXIT_SUCCESS;
    }

    // A plug-in path given on the command line takes the place of the search.
    const std::string pluginPath = options.pluginPath.empty() ? defaultPluginPath() : options.pluginPath;

    if (options.mode == RenderOptions::Mode::info)
        return printInfo (options, pluginPath);

    // Listing presets never touches the plug-in path.
    if (options.mode == RenderOptions::Mode::listPresets)
        return listPresetFolder();

    return render (options, pluginPath);
}
