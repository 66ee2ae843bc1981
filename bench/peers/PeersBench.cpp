// Our plug-in beside two peers from Debian's zam-plugins (a biquad equaliser and a
// triode model), all loaded through the project's own VST 2.4 host in one run:
// stereo noise, 512-sample blocks, 44.1 kHz unless named otherwise. After the
// usual benchmark output it prints each case's median realtime factor and the ratios the
// performance targets are stated in. A peer that is not installed is skipped.
#include "common/HostedPluginRun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
using namespace uma::bench;

constexpr const char* zamEq2Path = "/usr/lib/vst/ZamEQ2-vst.so";
constexpr const char* zamTubePath = "/usr/lib/vst/ZamTube-vst.so";

const std::vector<Setting> defaults;

struct Case
{
    const char* name;
    const char* path;
    const std::vector<Setting>& settings;
    double rate;
    int blockSize;
    Input input;
};

const Case cases[] = {
    { "ours_defaults", UMA_PLUGIN_PATH, defaults, 44100.0, 512, Input::noise },
    { "zameq2_defaults", zamEq2Path, defaults, 44100.0, 512, Input::noise },
    { "ours_everything_on", UMA_PLUGIN_PATH, everyStageDriven, 44100.0, 512, Input::noise },
    { "ours_everything_on_otherwise", UMA_PLUGIN_PATH, everyStageDrivenOtherwise, 44100.0, 512, Input::noise },
    { "zamtube_defaults", zamTubePath, defaults, 44100.0, 512, Input::noise },
    { "ours_everything_on_96k", UMA_PLUGIN_PATH, everyStageDriven, 96000.0, 512, Input::noise },
    { "ours_defaults_32_blocks", UMA_PLUGIN_PATH, defaults, 44100.0, 32, Input::noise },
    { "ours_everything_on_32_blocks", UMA_PLUGIN_PATH, everyStageDriven, 44100.0, 32, Input::noise },
    { "ours_defaults_silence", UMA_PLUGIN_PATH, defaults, 44100.0, 512, Input::silenceAfterLoud },
    { "ours_everything_on_silence", UMA_PLUGIN_PATH, everyStageDriven, 44100.0, 512, Input::silenceAfterLoud },
};

void hostedBlocks (benchmark::State& state, const Case& c)
{
    if (access (c.path, R_OK) != 0)
    {
        state.SkipWithError ((std::string ("not installed: ") + c.path).c_str());
        return;
    }
    uma::vst2host::Vst2Plugin plugin;
    if (loadForRun (state, plugin, c.path, c.settings, c.rate, c.blockSize))
        runBlocks (state, plugin, c.rate, c.blockSize, c.input);
}

// Console output as usual, plus each case's realtime factor kept for the summary: the
// median over the repetitions where there are several, since a machine shared with other
// work slows some of them.
class RealtimeCollector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            const auto counter = run.counters.find ("realtime");
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (! run.error_occurred && (run.run_type == Run::RT_Iteration || median) && counter != run.counters.end())
                realtime[run.run_name.function_name.substr (run.run_name.function_name.find ('/') + 1)] = counter->second;
        }
    }

    std::map<std::string, double> realtime;
};

void printSummary (const std::map<std::string, double>& realtime)
{
    const auto factor = [&] (const char* name)
    {
        const auto found = realtime.find (name);
        return found == realtime.end() ? 0.0 : found->second;
    };
    std::printf ("\n%-32s %12s\n", "case", "realtime");
    for (const auto& c : cases)
        if (factor (c.name) > 0.0)
            std::printf ("%-32s %11.0fx\n", c.name, factor (c.name));

    const auto ratio = [&] (const char* label, const char* numerator, const char* denominator)
    {
        if (factor (numerator) > 0.0 && factor (denominator) > 0.0)
            std::printf ("%-48s %8.2f\n", label, factor (numerator) / factor (denominator));
    };
    std::printf ("\n");
    ratio ("ours defaults / ZamEQ2 defaults", "ours_defaults", "zameq2_defaults");
    ratio ("ours everything on / ZamTube defaults", "ours_everything_on", "zamtube_defaults");
    ratio ("ours everything on otherwise / ZamTube defaults", "ours_everything_on_otherwise", "zamtube_defaults");
    // Cost per sample, 32-sample blocks over 512-sample blocks (realtime factors inverted).
    ratio ("cost per sample, 32 / 512 blocks, defaults", "ours_defaults", "ours_defaults_32_blocks");
    ratio ("cost per sample, 32 / 512 blocks, everything on", "ours_everything_on", "ours_everything_on_32_blocks");
    ratio ("cost of silence / noise, defaults", "ours_defaults", "ours_defaults_silence");
    ratio ("cost of silence / noise, everything on", "ours_everything_on", "ours_everything_on_silence");
}

// Unless told otherwise, each case runs seven times in shuffled order, so that a slow
// spell of the machine spreads over all cases instead of falling on one of a ratio's pair.
std::vector<char*> withDefaultRepetitions (int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> arguments (argv, argv + argc);
    const bool repetitionsGiven = std::any_of (arguments.begin(), arguments.end(), [] (const char* argument)
                                               { return std::strncmp (argument, "--benchmark_repetitions", 23) == 0; });
    if (! repetitionsGiven)
        arguments.insert (arguments.begin() + 1, { repetitions, interleaving, aggregatesOnly });
    return arguments;
}
} // namespace

int main (int argc, char** argv)
{
    for (const auto& c : cases)
        benchmark::RegisterBenchmark ((std::string ("hostedBlocks/") + c.name).c_str(), hostedBlocks, c);
    auto arguments = withDefaultRepetitions (argc, argv);
    int count = static_cast<int> (arguments.size());
    benchmark::Initialize (&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
        return 1;
    RealtimeCollector reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    printSummary (reporter.realtime);
    return 0;
}
