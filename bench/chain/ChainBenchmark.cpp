// Cost of one 512-sample stereo block through the chain at 44.1 and 96 kHz: default
// settings (both equalisers on, flat), every stage on with the saturation driven hard,
// and silence after a loud signal (which must cost no more than noise); and of 32-sample
// blocks, whose cost per sample must stay near that of 512-sample ones. The "realtime"
// counter is seconds of audio processed per second of CPU.
#include "chain/OrvanePtc.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

using namespace ChainParameterBlock;

constexpr int blockSize = 512;
constexpr int smallBlockSize = 32;

// Which stages run, and whether with non-zero amounts and the saturation driven. Besides
// the defaults and everything driven, each stage alone (and none: the rate conversion
// and the frame input and output) gives the cost of one stage under callgrind, at both
// rates (the equalisers at twice 44.1 kHz, at 96 kHz as they come).
struct Settings
{
    bool midRange, program, saturation, driven;
};
constexpr Settings defaults { true, true, false, false };
constexpr Settings everythingDriven { true, true, true, true };
enum class Input
{
    noise,
    silenceAfterLoud
};

void prepare (OrvanePtc& chain, float rate, Settings settings)
{
    Values values {};
    values[meqOn] = settings.midRange ? 1.0f : 0.0f;
    values[eqpOn] = settings.program ? 1.0f : 0.0f;
    values[eqpHighBoostBandwidth] = 0.5f;
    values[saturationOn] = settings.saturation ? 1.0f : 0.0f;
    if (settings.driven)
    {
        values[meqLowPeak] = 0.6f;
        values[meqMidDip] = 0.4f;
        values[meqHighPeak] = 0.7f;
        values[eqpLowBoost] = 0.5f;
        values[eqpLowAtten] = 0.3f;
        values[eqpHighBoost] = 0.6f;
        values[eqpHighAtten] = 0.4f;
    }
    chain.setSampleRate (rate);
    chain.start (values);
}

void chainBlock (benchmark::State& state, float rate, Settings settings, Input input, int timedBlockSize = blockSize)
{
    OrvanePtc chain;
    prepare (chain, rate, settings);
    // +20 dB input gain drives the curve hard when the saturation is on.
    const float level = settings.driven ? 10.0f : 0.5f;
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-level, level);
    std::vector<float> sourceLeft (blockSize * 64), sourceRight (blockSize * 64);
    for (std::size_t i = 0; i < sourceLeft.size(); ++i)
    {
        sourceLeft[i] = noise (random);
        sourceRight[i] = noise (random);
    }
    std::vector<float> left (blockSize), right (blockSize);
    for (int block = 0; block < 64; ++block)
    {
        std::copy_n (sourceLeft.begin() + block * blockSize, blockSize, left.begin());
        std::copy_n (sourceRight.begin() + block * blockSize, blockSize, right.begin());
        chain.processStereoBlock (left.data(), right.data(), blockSize);
    }
    if (input == Input::silenceAfterLoud)
    {
        // Long enough for every recursion to have decayed as far as it will.
        for (int block = 0; block < 4000; ++block)
        {
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
            chain.processStereoBlock (left.data(), right.data(), blockSize);
        }
    }

    std::size_t block = 0;
    for (auto _ : state)
    {
        if (input == Input::noise)
        {
            std::copy_n (sourceLeft.begin() + static_cast<long> (block * blockSize), blockSize, left.begin());
            std::copy_n (sourceRight.begin() + static_cast<long> (block * blockSize), blockSize, right.begin());
            block = (block + 1) % 64;
        }
        else
        {
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
        }
        for (int start = 0; start < blockSize; start += timedBlockSize)
            chain.processStereoBlock (left.data() + start, right.data() + start, timedBlockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.counters["realtime"] = benchmark::Counter (static_cast<double> (blockSize) / rate,
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE (chainBlock, defaults_44k, 44100.0f, defaults, Input::noise);
BENCHMARK_CAPTURE (chainBlock, defaults_96k, 96000.0f, defaults, Input::noise);
BENCHMARK_CAPTURE (chainBlock, everything_driven_44k, 44100.0f, everythingDriven, Input::noise);
BENCHMARK_CAPTURE (chainBlock, everything_driven_96k, 96000.0f, everythingDriven, Input::noise);
BENCHMARK_CAPTURE (chainBlock, defaults_44k_32_blocks, 44100.0f, defaults, Input::noise, smallBlockSize);
BENCHMARK_CAPTURE (chainBlock, everything_driven_44k_32_blocks, 44100.0f, everythingDriven, Input::noise,
                   smallBlockSize);
BENCHMARK_CAPTURE (chainBlock, silence_after_loud_defaults_44k, 44100.0f, defaults, Input::silenceAfterLoud);
BENCHMARK_CAPTURE (chainBlock, silence_after_loud_everything_44k, 44100.0f, everythingDriven,
                   Input::silenceAfterLoud);
BENCHMARK_CAPTURE (chainBlock, silence_after_loud_everything_96k, 96000.0f, everythingDriven,
                   Input::silenceAfterLoud);
BENCHMARK_CAPTURE (chainBlock, stage_none_44k, 44100.0f, Settings { false, false, false, false }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_mid_range_flat_44k, 44100.0f, Settings { true, false, false, false }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_program_flat_44k, 44100.0f, Settings { false, true, false, false }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_mid_range_driven_44k, 44100.0f, Settings { true, false, false, true }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_program_driven_44k, 44100.0f, Settings { false, true, false, true }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_saturation_driven_44k, 44100.0f, Settings { false, false, true, true },
                   Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_none_96k, 96000.0f, Settings { false, false, false, false }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_mid_range_flat_96k, 96000.0f, Settings { true, false, false, false }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_program_flat_96k, 96000.0f, Settings { false, true, false, false }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_mid_range_driven_96k, 96000.0f, Settings { true, false, false, true }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_program_driven_96k, 96000.0f, Settings { false, true, false, true }, Input::noise);
BENCHMARK_CAPTURE (chainBlock, stage_saturation_driven_96k, 96000.0f, Settings { false, false, true, true },
                   Input::noise);

} // namespace
