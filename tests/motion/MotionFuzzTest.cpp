// Seeded motion fuzz through the exported VSTPluginMain: the plug-in under test plays noise
// with peak 0.3 while knobs, selectors, switches, levels, programs, A/B switches and copies
// and state restores change at random block sizes (1 to 4096, fixed or varying) and rates
// (44.1, 96 and 192 kHz).
//
// An episode starts from a random bank of twelve programs with two channels each, plays a
// lead-in, makes one change (or a burst of changes, or a storm of changes on every block)
// and plays until every ramp has settled. Each setting visited is then played by a reference
// instance held at it, with the same noise from the same start. Bounds:
//   - the output is always finite;
//   - over the episode after the lead-in, the peak is at most twice the largest steady peak
//     of the settings visited (for a single change: the settings before and after);
//   - at the end the output is the final setting's steady output: the sound follows the values.
//
// UMA_FUZZ_SEED gives another seed, UMA_FUZZ_SECONDS another length (default 10 s) and
// UMA_FUZZ_EPISODE runs one episode of a failing run alone, with its description.
#include "ChunkText.h"
#include "PluginSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

namespace uma::motiontest
{
namespace
{
using vst2host::ChunkScope;
using vst2host::Vst2Plugin;

constexpr double sampleRates[] = { 44100.0, 96000.0, 192000.0 };
constexpr int largestBlockSize = 4096;
constexpr double peakRatioBound = 2.0;
// At the end the plug-in under test and the final setting's reference agree this closely,
// relative to the reference's steady peak.
constexpr double followTolerance = 1.0e-3;

// Knob glides and level ramps take up to 8192 samples (a stage fading out holds its knobs
// for 25 ms first); after those, the filters' own responses to the last change die away
// within a second (the slowest poles of some settings lie at a fraction of a hertz and
// take that long to bring a difference of 1e-3 down to a few 1e-4).
int settleFrames (double sampleRate, int blockSize)
{
    return blockSize + 8192 + static_cast<int> (1.0 * sampleRate);
}

int framesOf (double seconds, double sampleRate) { return static_cast<int> (seconds * sampleRate); }

// Each episode has its own generator, so that one episode of a run can be played alone.
std::mt19937 episodeGenerator (unsigned seed, int index)
{
    std::seed_seq sequence { seed, static_cast<unsigned> (index) };
    return std::mt19937 (sequence);
}

struct Instances
{
    Vst2Plugin underTest;
    Vst2Plugin builder; // makes the programs; never plays
    std::vector<std::unique_ptr<Vst2Plugin>> references;

    bool load (std::string& error)
    {
        for (auto* plugin : { &underTest, &builder })
            if (! plugin->load (UMA_PLUGIN_PATH))
            {
                error = plugin->error();
                return false;
            }
        return true;
    }

    Vst2Plugin& reference (size_t index)
    {
        while (references.size() <= index)
        {
            references.push_back (std::make_unique<Vst2Plugin>());
            references.back()->load (UMA_PLUGIN_PATH);
        }
        return *references[index];
    }
};

struct EpisodeResult
{
    std::string description;
    bool finite = true;
    double peak = 0.0;        // of the plug-in under test, after the lead-in
    double steadyPeak = 0.0;  // largest steady peak of the settings visited
    double followError = 0.0; // at the end, relative to the final setting's steady peak

    double peakRatio() const { return peak / steadyPeak; }
    bool holds() const
    {
        return finite && peakRatio() <= peakRatioBound && followError <= followTolerance;
    }
};

class Episode
{
public:
    Episode (Instances& instancesToUse, unsigned seed, int index)
        : instances (instancesToUse), random (episodeGenerator (seed, index)),
          noise (static_cast<unsigned> (random()))
    {
    }

    EpisodeResult run()
    {
        sampleRate = sampleRates[pick (std::size (sampleRates))];
        blockSize = std::min (largestBlockSize, 1 << uniform (0, 12));
        blockSize = uniform (blockSize, std::min (largestBlockSize, 2 * blockSize));
        varyingBlocks = chance (0.25);

        buildPrograms();
        auto& plugin = instances.underTest;
        plugin.setChunk (pickFrom (bankChunks), ChunkScope::bank);
        plugin.prepare (sampleRate, blockSize);
        visit();

        while (frames() < framesOf (0.05, sampleRate))
            play();
        windowStart = frames();

        if (chance (0.2))
            storm();
        else
            changes();

        const int end = frames() + settleFrames (sampleRate, blockSize);
        while (frames() < end)
            play();

        return measure();
    }

private:
    int uniform (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }
    size_t pick (size_t count) { return static_cast<size_t> (uniform (0, static_cast<int> (count) - 1)); }
    bool chance (double probability) { return std::bernoulli_distribution (probability) (random); }
    template <typename T>
    const T& pickFrom (const std::vector<T>& items)
    {
        return items[pick (items.size())];
    }
    int frames() const { return static_cast<int> (output[0].size()); }

    // Twelve programs with random A and B channels, some left on B, as chunks of the builder.
    void buildPrograms()
    {
        auto& builder = instances.builder;
        for (int program = 0; program < 12; ++program)
        {
            builder.setProgram (program);
            for (int channel = 0; channel < 2; ++channel)
            {
                applySetting (builder, randomSetting (random));
                if (channel == 0 || chance (0.5))
                    builder.setChunk (withActiveChannelSwitched (builder.getChunk (ChunkScope::program)), ChunkScope::program);
            }
            programChunks.push_back (builder.getChunk (ChunkScope::program));
        }
        builder.setProgram (uniform (0, 11));
        bankChunks.push_back (builder.getChunk (ChunkScope::bank));
        builder.clearNotifications();
    }

    void play()
    {
        const int n = varyingBlocks ? uniform (1, blockSize) : blockSize;
        const auto start = static_cast<size_t> (frames());
        std::array<std::vector<float>, 2> scratch; // the plug-in may not write into the host's input
        float* inputs[2];
        float* outputs[2];

        for (size_t c = 0; c < 2; ++c)
        {
            for (int i = 0; i < n; ++i)
                input[c].push_back (noise.next());
            scratch[c].assign (input[c].begin() + static_cast<std::ptrdiff_t> (start), input[c].end());
            output[c].resize (start + static_cast<size_t> (n));
            inputs[c] = scratch[c].data();
            outputs[c] = output[c].data() + start;
        }
        instances.underTest.process (inputs, outputs, n);
    }

    void visit()
    {
        const auto setting = currentSetting (instances.underTest);
        if (std::find (visited.begin(), visited.end(), setting) == visited.end())
            visited.push_back (setting);
    }

    void note (const std::string& move)
    {
        log << "\n  at frame " << frames() << ": " << move;
    }

    // One change, or a burst of up to twelve with gaps of a few blocks (often none).
    void changes()
    {
        const int count = chance (0.6) ? 1 : uniform (2, 12);
        for (int change = 0; change < count; ++change)
        {
            randomMove();
            visit();
            if (chance (0.3))
            {
                bankChunks.push_back (instances.underTest.getChunk (ChunkScope::bank));
                programChunks.push_back (instances.underTest.getChunk (ChunkScope::program));
            }
            const int gap = change + 1 == count ? 0 : chance (0.2) ? uniform (4, 16)
                                                                   : uniform (0, 2);
            for (int block = 0; block < gap; ++block)
                play();
        }
    }

    void randomMove()
    {
        auto& plugin = instances.underTest;
        const auto setParameter = [&] (int index, float value)
        {
            plugin.setParameter (index, value);
            note (std::string (parameterIdentifier (index)) + " = " + std::to_string (value));
        };

        switch (std::discrete_distribution<int> ({ 3, 2, 2, 2, 1, 2, 1, 1, 1, 1 }) (random))
        {
            case 0:
            {
                const int i = pickFrom (equaliserKnobs());
                setParameter (i, randomKnobValue (random));
                break;
            }
            case 1:
                for (int i : equaliserKnobs())
                    setParameter (i, randomKnobValue (random));
                break;
            case 2:
            {
                const int i = pickFrom (selectors());
                setParameter (i, randomSelectorValue (i, random));
                break;
            }
            case 3:
            {
                const int i = pickFrom (stageAndPolaritySwitches());
                setParameter (i, plugin.getParameter (i) > 0.0f ? 0.0f : 1.0f);
                break;
            }
            case 4:
            {
                const int i = pickFrom (levels());
                setParameter (i, randomKnobValue (random));
                break;
            }
            case 5:
            {
                const int p = uniform (0, 11);
                plugin.setProgram (p);
                note ("program " + std::to_string (p));
                break;
            }
            case 6:
                plugin.setChunk (withActiveChannelSwitched (plugin.getChunk (ChunkScope::program)), ChunkScope::program);
                note ("A/B switch");
                break;
            case 7:
                plugin.setChunk (withLiveChannelCopied (plugin.getChunk (ChunkScope::program)), ChunkScope::program);
                note ("A/B copy");
                break;
            case 8:
                plugin.setChunk (pickFrom (bankChunks), ChunkScope::bank);
                note ("bank chunk restored");
                break;
            default:
                plugin.setChunk (pickFrom (programChunks), ChunkScope::program);
                note ("program chunk restored");
                break;
        }
    }

    // A change on every block for up to a quarter second, among two to four equaliser-knob
    // settings or programs, so that every ramp restarts from mid-ramp.
    void storm()
    {
        auto& plugin = instances.underTest;
        const int choices = uniform (2, 4);
        const bool programs = chance (0.3);
        std::vector<std::vector<float>> knobSettings (static_cast<size_t> (choices));
        for (auto& knobs : knobSettings)
            for (size_t k = 0; k < equaliserKnobs().size(); ++k)
                knobs.push_back (randomKnobValue (random));

        const int end = frames() + framesOf (0.25, sampleRate);
        const int blocks = uniform (20, 2000);
        note ("storm of " + std::to_string (blocks) + (programs ? " program changes among " : " eight-knob changes among ")
              + std::to_string (choices));

        for (int block = 0; block < blocks && frames() < end; ++block)
        {
            const auto choice = pick (static_cast<size_t> (choices));
            if (programs)
                plugin.setProgram (static_cast<int> (choice));
            else
                for (size_t k = 0; k < equaliserKnobs().size(); ++k)
                    plugin.setParameter (equaliserKnobs()[k], knobSettings[choice][k]);
            visit();
            play();
        }
    }

    // Plays the episode's noise through one reference instance held at the setting.
    std::array<std::vector<float>, 2> steadyOutput (size_t reference, const Setting& setting)
    {
        auto& plugin = instances.reference (reference);
        applySetting (plugin, setting);
        plugin.prepare (sampleRate, largestBlockSize);

        auto scratch = input;
        std::array<std::vector<float>, 2> steady { std::vector<float> (input[0].size()), std::vector<float> (input[1].size()) };
        for (int start = 0; start < frames(); start += largestBlockSize)
        {
            float* inputs[] = { scratch[0].data() + start, scratch[1].data() + start };
            float* outputs[] = { steady[0].data() + start, steady[1].data() + start };
            plugin.process (inputs, outputs, std::min (largestBlockSize, frames() - start));
        }
        plugin.clearNotifications();
        return steady;
    }

    double peakFrom (const std::array<std::vector<float>, 2>& signal, int start, bool& finite) const
    {
        double peak = 0.0;
        for (const auto& channel : signal)
            for (auto i = static_cast<size_t> (start); i < channel.size(); ++i)
            {
                finite = finite && std::isfinite (channel[i]);
                peak = std::max (peak, static_cast<double> (std::abs (channel[i])));
            }
        return peak;
    }

    EpisodeResult measure()
    {
        EpisodeResult result;
        result.peak = peakFrom (output, windowStart, result.finite);

        const auto finalSetting = currentSetting (instances.underTest);
        const int followStart = frames() - framesOf (0.02, sampleRate);
        for (size_t i = 0; i < visited.size(); ++i)
        {
            const auto steady = steadyOutput (i, visited[i]);
            bool steadyFinite = true;
            const double peak = peakFrom (steady, windowStart, steadyFinite);
            result.steadyPeak = std::max (result.steadyPeak, peak);
            if (! steadyFinite)
                log << "\n  the steady output of setting" << describe (visited[i]) << " is not finite";
            result.finite = result.finite && steadyFinite;

            if (visited[i] == finalSetting)
                for (size_t c = 0; c < 2; ++c)
                    for (auto f = static_cast<size_t> (followStart); f < output[c].size(); ++f)
                        result.followError = std::max (result.followError, std::abs (output[c][f] - steady[c][f]) / peak);
        }
        instances.underTest.clearNotifications();

        std::ostringstream text;
        text << sampleRate << " Hz, " << (varyingBlocks ? "blocks of 1 to " : "blocks of ") << blockSize
             << ", " << visited.size() << " settings visited; peak " << result.peak << ", largest steady peak "
             << result.steadyPeak << " (ratio " << result.peakRatio() << "), difference at the end "
             << result.followError << (result.finite ? "" : ", NON-FINITE output") << "\n  starting from"
             << describe (visited.front()) << log.str() << "\n  ending at" << describe (finalSetting);
        result.description = text.str();
        return result;
    }

    Instances& instances;
    std::mt19937 random;
    NoiseSource noise;
    double sampleRate = 44100.0;
    int blockSize = 512;
    bool varyingBlocks = false;
    int windowStart = 0;
    std::array<std::vector<float>, 2> input, output;
    std::vector<Setting> visited;
    std::vector<Chunk> bankChunks, programChunks;
    std::ostringstream log;
};

std::optional<int> singleEpisode()
{
    const char* text = std::getenv ("UMA_FUZZ_EPISODE");
    return text != nullptr ? std::optional<int> (std::atoi (text)) : std::nullopt;
}

TEST (MotionFuzz, TransitionsStayFiniteWithinTwiceTheSteadyPeaksAndFollowTheValues)
{
    Instances instances;
    std::string error;
    ASSERT_TRUE (instances.load (error)) << error;

    const auto seed = fuzzSeed();
    const auto only = singleEpisode();
    const double seconds = secondsFromEnvironment ("UMA_FUZZ_SECONDS", 10.0);
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&]
    { return std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count(); };

    int episodes = 0, failures = 0;
    EpisodeResult worst;
    int worstEpisode = 0;
    for (int index = only.value_or (0); only ? index == *only : elapsed() < seconds; ++index)
    {
        const auto result = Episode (instances, seed, index).run();
        ++episodes;
        if (only)
            std::printf ("episode %d: %s\n", index, result.description.c_str());
        if (! result.finite || episodes == 1 || result.peakRatio() > worst.peakRatio())
        {
            worst = result;
            worstEpisode = index;
        }
        if (! result.holds() && ++failures <= 3)
            ADD_FAILURE() << "episode " << index << " (UMA_FUZZ_SEED=" << seed << " UMA_FUZZ_EPISODE=" << index
                          << "): " << result.description;
    }

    std::printf ("motion fuzz: seed %u, %d episodes in %.1f s, %d failing; worst transition peak ratio %.4g "
                 "(episode %d)\n",
                 seed, episodes, elapsed(), failures, worst.peakRatio(), worstEpisode);
    ::testing::Test::RecordProperty ("worstPeakRatio", std::to_string (worst.peakRatio()));
    EXPECT_EQ (failures, 0) << "episodes whose transitions break the bounds (the first three are above)";
}

} // namespace
} // namespace uma::motiontest
