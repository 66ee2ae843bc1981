// Cost of the whole plug-in, loaded through its VST 2.4 entry point, on stereo
// 512-sample blocks at 44.1 and 96 kHz: default settings (both equalisers on,
// flat), every stage on with non-zero amounts and the saturation driven, and the
// silence that follows a loud signal (which must cost no more than noise). The
// "realtime" counter is seconds of audio processed per second of CPU.
#include "parameters/ParameterTable.h"
#include "vst2host/Vst2Plugin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr int sourceBlocks = 64;
// Blocks of loud noise before each run of silence.
constexpr int loudBlocks = 16;
// Silence is timed over the 4 s after the loud signal: the whole decay of the
// slowest recursions and their settled state, the stretch where subnormal
// numbers would appear if anything failed to flush them.
constexpr double silenceSeconds = 4.0;

enum class Settings
{
    defaults,
    everyStageDriven
};

enum class Input
{
    noise,
    silenceAfterLoud
};

struct Setting
{
    int index;
    float value;
};

const std::vector<Setting> everyStageDriven = {
    { uma::inputVol, 0.8f },    { uma::saturationOn, 1.0f }, { uma::saturationAutoLevelOn, 1.0f },
    { uma::meqLowPeak, 0.6f },  { uma::meqMidDip, 0.4f },    { uma::meqHighPeak, 0.7f },
    { uma::eqpLowBoost, 0.5f }, { uma::eqpLowAtten, 0.3f },  { uma::eqpHighBoost, 0.6f },
    { uma::eqpHighAtten, 0.4f },
};

// Stereo host buffers of one block, and full-scale noise to fill them from.
struct StereoBlocks
{
    StereoBlocks()
    {
        std::mt19937 generator (1);
        std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
        for (auto& channel : source)
        {
            channel.resize (static_cast<size_t> (blockSize * sourceBlocks));
            std::generate (channel.begin(), channel.end(), [&] { return distribution (generator); });
        }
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

    std::vector<float> source[2];
    std::vector<float> input[2] = { std::vector<float> (blockSize), std::vector<float> (blockSize) };
    std::vector<float> output[2] = { std::vector<float> (blockSize), std::vector<float> (blockSize) };
};

void pluginBlock (benchmark::State& state, double rate, Settings settings, Input input)
{
    uma::vst2host::Vst2Plugin plugin;
    if (! plugin.load (UMA_PLUGIN_PATH))
    {
        state.SkipWithError (plugin.error().c_str());
        return;
    }
    if (settings == Settings::everyStageDriven)
        for (const auto& setting : everyStageDriven)
            plugin.setParameter (setting.index, setting.value);
    plugin.prepare (rate, blockSize);

    StereoBlocks blocks;
    const int silentBlocks = static_cast<int> (std::ceil (silenceSeconds * rate / blockSize));
    int block = 0;
    for (auto _ : state)
    {
        if (input == Input::noise)
        {
            blocks.fillWithNoise (block);
            block = (block + 1) % sourceBlocks;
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
    state.counters["realtime"] =
        benchmark::Counter (blockSize / rate, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE (pluginBlock, defaults_noise_44k, 44100.0, Settings::defaults, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, defaults_silence_after_loud_44k, 44100.0, Settings::defaults,
                   Input::silenceAfterLoud);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_noise_44k, 44100.0, Settings::everyStageDriven, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_silence_after_loud_44k, 44100.0, Settings::everyStageDriven,
                   Input::silenceAfterLoud);
BENCHMARK_CAPTURE (pluginBlock, defaults_noise_96k, 96000.0, Settings::defaults, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, defaults_silence_after_loud_96k, 96000.0, Settings::defaults,
                   Input::silenceAfterLoud);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_noise_96k, 96000.0, Settings::everyStageDriven, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_silence_after_loud_96k, 96000.0, Settings::everyStageDriven,
                   Input::silenceAfterLoud);
} // namespace
