// What the benchmarks that load a VST 2.4 library through the project's own host
// share: the "every stage driven" settings of our plug-in, stereo noise to feed,
// and one timed loop of blocks that reports the realtime factor ("realtime":
// seconds of audio processed per second of CPU).
#pragma once

#include "parameters/ParameterTable.h"
#include "vst2host/Vst2Plugin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace uma::bench
{
struct Setting
{
    int index;
    float value;
};

// Saturation with auto level, input at +12 dB, every equaliser amount around mid-travel.
inline const std::vector<Setting> everyStageDriven = {
    { uma::inputVol, 0.8f },
    { uma::saturationOn, 1.0f },
    { uma::saturationAutoLevelOn, 1.0f },
    { uma::meqLowPeak, 0.6f },
    { uma::meqMidDip, 0.4f },
    { uma::meqHighPeak, 0.7f },
    { uma::eqpLowBoost, 0.5f },
    { uma::eqpLowAtten, 0.3f },
    { uma::eqpHighBoost, 0.6f },
    { uma::eqpHighAtten, 0.4f },
};

// A second such setting with other amounts, frequencies and levels: input at +6 dB, auto
// level off, every amount and selector elsewhere on its travel, output at -4 dB, phase
// inverted.
inline const std::vector<Setting> everyStageDrivenOtherwise = {
    { uma::inputVol, 0.65f },
    { uma::saturationOn, 1.0f },
    { uma::meqLowFreq, 0.3f },
    { uma::meqLowPeak, 0.9f },
    { uma::meqMidFreq, 0.7f },
    { uma::meqMidDip, 0.8f },
    { uma::meqHighFreq, 0.2f },
    { uma::meqHighPeak, 0.3f },
    { uma::eqpLowFreq, 1.0f },
    { uma::eqpLowBoost, 0.9f },
    { uma::eqpLowAtten, 0.7f },
    { uma::eqpHighBoostFreq, 0.2f },
    { uma::eqpHighBoost, 0.3f },
    { uma::eqpHighBoostBandwidth, 0.8f },
    { uma::eqpHighAttenFreq, 0.5f },
    { uma::eqpHighAtten, 0.8f },
    { uma::outputVol, 0.4f },
    { uma::phaseOn, 1.0f },
};

enum class Input
{
    noise,
    silenceAfterLoud
};

// Stereo host buffers of one block, and full-scale noise to fill them from.
class StereoBlocks
{
public:
    explicit StereoBlocks (int samplesPerBlock) : blockSize (samplesPerBlock)
    {
        std::mt19937 generator (1);
        std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
        for (auto& channel : source)
        {
            channel.resize (static_cast<size_t> (blockSize * sourceBlocks));
            std::generate (channel.begin(), channel.end(), [&]
                           { return distribution (generator); });
        }
        for (auto* channels : { &input, &output })
            for (auto& channel : *channels)
                channel.assign (static_cast<size_t> (blockSize), 0.0f);
    }

    void fillWithNoise (int block)
    {
        for (size_t c = 0; c < 2; ++c)
            std::copy_n (source[c].begin() + block * blockSize, blockSize, input[c].begin());
    }

    void fillWithSilence()
    {
        for (auto& channel : input)
            std::fill (channel.begin(), channel.end(), 0.0f);
    }

    void process (uma::vst2host::Vst2Plugin& plugin)
    {
        float* inputs[] = { input[0].data(), input[1].data() };
        float* outputs[] = { output[0].data(), output[1].data() };
        plugin.process (inputs, outputs, blockSize);
        benchmark::DoNotOptimize (output[0].data());
        benchmark::DoNotOptimize (output[1].data());
    }

    const int blockSize;
    static constexpr int sourceBlocks = 64;

private:
    std::vector<float> source[2], input[2], output[2];
};

// Loads the library, applies the settings and prepares it; false (and the benchmark
// skipped with the reason) when it cannot be loaded.
inline bool loadForRun (benchmark::State& state, uma::vst2host::Vst2Plugin& plugin, const char* path,
                        const std::vector<Setting>& settings, double rate, int blockSize)
{
    if (! plugin.load (path))
    {
        state.SkipWithError (plugin.error().c_str());
        return false;
    }
    for (const auto& setting : settings)
        plugin.setParameter (setting.index, setting.value);
    plugin.prepare (rate, blockSize);
    return true;
}

// The timed loop: one block per iteration. Silence is timed over the 4 s after 16
// blocks of loud noise: the whole decay of the slowest recursions and their settled
// state, the stretch where subnormal numbers would appear if anything failed to
// flush them.
inline void runBlocks (benchmark::State& state, uma::vst2host::Vst2Plugin& plugin, double rate, int blockSize,
                       Input input)
{
    constexpr int loudBlocks = 16;
    constexpr double silenceSeconds = 4.0;
    StereoBlocks blocks (blockSize);
    const int silentBlocks = static_cast<int> (std::ceil (silenceSeconds * rate / blockSize));
    int block = 0;
    for (auto _ : state)
    {
        if (input == Input::noise)
        {
            blocks.fillWithNoise (block);
            block = (block + 1) % StereoBlocks::sourceBlocks;
        }
        else
        {
            if (block == 0)
            {
                state.PauseTiming();
                for (int loud = 0; loud < loudBlocks; ++loud)
                {
                    blocks.fillWithNoise (loud);
                    blocks.process (plugin);
                }
                state.ResumeTiming();
            }
            blocks.fillWithSilence();
            block = (block + 1) % silentBlocks;
        }
        blocks.process (plugin);
    }
    state.counters["realtime"] = benchmark::Counter (blockSize / rate, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace uma::bench
