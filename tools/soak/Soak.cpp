// uma-tq3-soak [seconds [plug-in]]: drives one instance of the plug-in through its VST 2.4
// entry point, as a busy session would for a long time (default 600 s). An audio thread plays
// noise in blocks of 0 to 1024 frames, one thread automates random parameters, one restores
// bank and program chunks (some with A and B switched), and the main thread changes programs
// and opens and closes the editor (it needs a display: run it under xvfb-run). It reports the
// peak output against the peaks of steady settings, and the resident memory at start and end;
// built with the sanitizers, their reports go to the standard error. Exits 1 when the output
// was ever not finite. UMA_FUZZ_SEED gives another seed.
#include "ChunkText.h"
#include "PluginSetting.h"
#include "vst2host/X11EditorWindow.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace uma::motiontest;
using uma::vst2host::ChunkScope;
using uma::vst2host::Vst2Plugin;
using Clock = std::chrono::steady_clock;

constexpr double sampleRate = 48000.0;
constexpr int largestBlock = 1024;

long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stol (line.substr (6));
    return -1;
}

// Plays noise through the plug-in and keeps the peak of what comes out.
class Player
{
public:
    Player (Vst2Plugin& pluginToPlay, unsigned seed) : plugin (pluginToPlay), noise (seed), sizes (seed + 1)
    {
        for (auto& channel : in)
            channel.resize (largestBlock);
        for (auto& channel : out)
            channel.resize (largestBlock);
    }

    // One block of the given size; returns its peak, or NaN when a sample was not finite.
    float play (int frames)
    {
        for (int i = 0; i < frames; ++i)
            in[0][static_cast<size_t> (i)] = in[1][static_cast<size_t> (i)] = noise.next();
        float* inputs[] = { in[0].data(), in[1].data() };
        float* outputs[] = { out[0].data(), out[1].data() };
        plugin.process (inputs, outputs, frames);
        float peak = 0.0f;
        for (const auto& channel : out)
            for (int i = 0; i < frames; ++i)
            {
                const float sample = channel[static_cast<size_t> (i)];
                if (! std::isfinite (sample))
                    return NAN;
                peak = std::max (peak, std::abs (sample));
            }
        return peak;
    }

    float playSeconds (double seconds)
    {
        float peak = 0.0f;
        for (int frames = 0; frames < seconds * sampleRate; frames += 512)
            peak = std::max (peak, play (512));
        return peak;
    }

    int randomBlockSize() { return std::uniform_int_distribution<int> (0, largestBlock) (sizes); }

private:
    Vst2Plugin& plugin;
    NoiseSource noise;
    std::mt19937 sizes;
    std::vector<float> in[2], out[2];
};

// A thread that repeats `step` until told to stop.
class Repeating
{
public:
    template <typename Step>
    explicit Repeating (Step step)
        : thread ([this, step]() mutable
                  {
                      while (! stopping)
                          step(); })
    {
    }

    ~Repeating()
    {
        stopping = true;
        thread.join();
    }

private:
    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace

int main (int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof (argv[1]) : 600.0;
    const std::string pluginPath = argc > 2 ? argv[2] : UMA_PLUGIN_PATH;
    const unsigned seed = fuzzSeed();
    std::mt19937 random (seed);

    Vst2Plugin plugin;
    if (! plugin.load (pluginPath))
    {
        std::fprintf (stderr, "cannot load %s\n", pluginPath.c_str());
        return 2;
    }
    plugin.prepare (sampleRate, largestBlock);
    const long residentAtStart = residentKilobytes();

    // Steady states: random settings, each held until it settles, and the chunks that hold
    // them for the restoring thread.
    Player player (plugin, seed);
    float steadyPeak = 0.0f;
    std::vector<std::vector<std::uint8_t>> bankChunks, programChunks;
    for (int i = 0; i < 24; ++i)
    {
        plugin.setProgram (i % 12);
        applySetting (plugin, randomSetting (random));
        player.playSeconds (1.0);
        steadyPeak = std::max (steadyPeak, player.playSeconds (0.5));
        bankChunks.push_back (plugin.getChunk (ChunkScope::bank));
        programChunks.push_back (plugin.getChunk (ChunkScope::program));
    }
    std::printf ("seed %u; steady peak over 24 settings: %.3f (noise peak 0.3)\n", seed, steadyPeak);

    std::atomic<float> soakPeak { 0.0f };
    std::atomic<long> blocks { 0 }, notFinite { 0 }, automations { 0 }, restores { 0 };
    int programChanges = 0, editorOpenings = 0;
    {
        Repeating audio ([&]
                         {
                             const float peak = player.play (player.randomBlockSize());
                             if (std::isnan (peak))
                                 ++notFinite;
                             else if (peak > soakPeak)
                                 soakPeak = peak;
                             ++blocks; });
        std::mt19937 automationRandom (seed + 2), restoreRandom (seed + 3);
        Repeating automation ([&]
                              {
                                  const auto setting = randomSetting (automationRandom);
                                  const int index = std::uniform_int_distribution<int> (1, uma::numParameters - 1) (automationRandom);
                                  plugin.setParameter (index, setting[static_cast<size_t> (index)]);
                                  ++automations;
                                  std::this_thread::sleep_for (std::chrono::milliseconds (2)); });
        Repeating restoring ([&]
                             {
                                 const auto pick = std::uniform_int_distribution<size_t> (0, bankChunks.size() - 1) (restoreRandom);
                                 switch (restoreRandom() % 3)
                                 {
                                     case 0: plugin.setChunk (bankChunks[pick], ChunkScope::bank); break;
                                     case 1: plugin.setChunk (programChunks[pick], ChunkScope::program); break;
                                     default: plugin.setChunk (withActiveChannelSwitched (plugin.getChunk (ChunkScope::program)), ChunkScope::program);
                                 }
                                 ++restores;
                                 std::this_thread::sleep_for (std::chrono::milliseconds (50)); });

        // The host's user interface thread: programs change, the editor opens for a while and
        // closes again.
        const auto end = Clock::now() + std::chrono::duration<double> (seconds);
        while (Clock::now() < end)
        {
            std::string error;
            const auto size = plugin.editorSize();
            auto window = uma::vst2host::X11EditorWindow::open (size ? size->width : 800, size ? size->height : 450, error);
            if (window != nullptr && plugin.openEditor (window->handle()))
                ++editorOpenings;
            for (int tick = 0; tick < 60 && Clock::now() < end; ++tick)
            {
                if (window != nullptr)
                {
                    window->pumpEvents();
                    plugin.editorIdle();
                }
                if (tick % 10 == 0)
                {
                    plugin.setProgram (static_cast<int> (random() % 12));
                    ++programChanges;
                }
                std::this_thread::sleep_for (std::chrono::milliseconds (33));
            }
            if (window != nullptr)
                plugin.closeEditor();
        }
    }
    const long residentAtEnd = residentKilobytes();

    std::printf ("%.0f s: %ld blocks, %ld automated values, %ld chunk restores, %d program changes, %d editor openings\n",
                 seconds, blocks.load(), automations.load(), restores.load(), programChanges, editorOpenings);
    std::printf ("peak output %.3f against a steady peak of %.3f (ratio %.2f); %ld blocks not finite\n", soakPeak.load(),
                 steadyPeak, soakPeak.load() / steadyPeak, notFinite.load());
    std::printf ("resident memory %ld kB at start, %ld kB at end\n", residentAtStart, residentAtEnd);
    plugin.unload();
    return notFinite == 0 ? 0 : 1;
}
