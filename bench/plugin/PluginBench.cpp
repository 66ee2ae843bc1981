// Cost of the whole plug-in, loaded through its VST 2.4 entry point, on stereo
// 512-sample blocks at 44.1 and 96 kHz: default settings (both equalisers on,
// flat), every stage on with non-zero amounts and the saturation driven, and the
// silence that follows a loud signal (which must cost no more than noise). The
// "realtime" counter is seconds of audio processed per second of CPU. The duration
// cases render 1 to 64 s of noise per iteration and fit the cost to the duration:
// Google Benchmark prints the fitted cost per second of audio ("BigO") and the
// relative deviation of the measurements from that straight line ("RMS").
#include "common/HostedPluginRun.h"

namespace
{
using namespace uma::bench;

constexpr int blockSize = 512;

void pluginBlock (benchmark::State& state, double rate, bool driven, Input input)
{
    uma::vst2host::Vst2Plugin plugin;
    if (loadForRun (state, plugin, UMA_PLUGIN_PATH, driven ? everyStageDriven : std::vector<Setting> {}, rate,
                    blockSize))
        runBlocks (state, plugin, rate, blockSize, input);
}

BENCHMARK_CAPTURE (pluginBlock, defaults_noise_44k, 44100.0, false, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, defaults_silence_after_loud_44k, 44100.0, false, Input::silenceAfterLoud);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_noise_44k, 44100.0, true, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_silence_after_loud_44k, 44100.0, true, Input::silenceAfterLoud);
BENCHMARK_CAPTURE (pluginBlock, defaults_noise_96k, 96000.0, false, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, defaults_silence_after_loud_96k, 96000.0, false, Input::silenceAfterLoud);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_noise_96k, 96000.0, true, Input::noise);
BENCHMARK_CAPTURE (pluginBlock, every_stage_driven_silence_after_loud_96k, 96000.0, true, Input::silenceAfterLoud);

void pluginDuration (benchmark::State& state, bool driven)
{
    constexpr double rate = 44100.0;
    uma::vst2host::Vst2Plugin plugin;
    if (! loadForRun (state, plugin, UMA_PLUGIN_PATH, driven ? everyStageDriven : std::vector<Setting> {}, rate,
                      blockSize))
        return;
    StereoBlocks blocks (blockSize);
    const auto seconds = state.range (0);
    const auto blockCount = static_cast<int> (static_cast<double> (seconds) * rate / blockSize);
    for (auto _ : state)
        for (int block = 0; block < blockCount; ++block)
        {
            blocks.fillWithNoise (block % StereoBlocks::sourceBlocks);
            blocks.process (plugin);
        }
    state.SetComplexityN (seconds);
}

BENCHMARK_CAPTURE (pluginDuration, defaults_44k, false)->RangeMultiplier (4)->Range (1, 64)->Complexity (benchmark::oN);
BENCHMARK_CAPTURE (pluginDuration, every_stage_driven_44k, true)->RangeMultiplier (4)->Range (1, 64)->Complexity (benchmark::oN);
} // namespace
