// Cost of the equaliser models per stereo sample (steady and while a
// coefficient ramp runs) and of one coefficient update.

#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace
{
constexpr float rate = 96000.0f;
constexpr int samplesPerIteration = 100; // below every model's ramp length at this rate

// Two clearly different settings, so that updates and ramps do real work.
void configure (MidRangeSection& section, int setting)
{
    section.setFrequency (setting == 0 ? 0.5f : 0.75f);
    section.setAmount (setting == 0 ? 0.6f : 0.3f);
}

void configure (PultecEqp1a& eq, int setting)
{
    const float v = setting == 0 ? 0.3f : 0.7f;
    eq.setLowFrequency (v);
    eq.setLowBoost (v);
    eq.setLowAtten (1.0f - v);
    eq.setHighBoostFrequency (v);
    eq.setBandwidth (v);
    eq.setHighBoost (1.0f - v);
    eq.setHighAttenFrequency (v);
    eq.setHighAtten (v);
}

template <class Model>
Model preparedModel()
{
    Model model;
    model.setSampleRate (rate);
    configure (model, 0);
    model.updateCoefficients();
    return model;
}

std::array<double, samplesPerIteration> testSignal()
{
    std::array<double, samplesPerIteration> signal {};
    uint32_t seed = 12345u;
    for (double& sample : signal)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = double (seed >> 8) / double (1u << 24) - 0.5;
    }
    return signal;
}

template <class Model>
void processIteration (Model& model, const std::array<double, samplesPerIteration>& signal)
{
    for (double input : signal)
    {
        double left = input, right = -input;
        model.processStereo (left, right);
        benchmark::DoNotOptimize (left);
        benchmark::DoNotOptimize (right);
    }
}

template <class Model>
void BM_StereoSteady (benchmark::State& state)
{
    Model model = preparedModel<Model>();
    for (int i = 0; i < model.rampLength; ++i)
    {
        double left = 0.0, right = 0.0;
        model.processStereo (left, right);
    }
    const auto signal = testSignal();
    for (auto _ : state)
        processIteration (model, signal);
    state.SetItemsProcessed (state.iterations() * samplesPerIteration);
}

template <class Model>
void BM_StereoRamping (benchmark::State& state)
{
    Model model = preparedModel<Model>();
    configure (model, 1);
    model.updateCoefficients();
    // Every iteration replays the first stretch of the same ramp.
    const Model rampStart = model;
    const auto signal = testSignal();
    for (auto _ : state)
    {
        model = rampStart;
        processIteration (model, signal);
    }
    state.SetItemsProcessed (state.iterations() * samplesPerIteration);
}

template <class Model>
void BM_UpdateCoefficients (benchmark::State& state)
{
    Model model = preparedModel<Model>();
    int setting = 0;
    for (auto _ : state)
    {
        setting ^= 1;
        configure (model, setting);
        model.updateCoefficients();
        benchmark::ClobberMemory();
        // The program equaliser designs its sections when a fade starts: end
        // the fade so that every update designs and starts a new one.
        model.rampCount = static_cast<int16_t> (model.rampLength);
    }
}
} // namespace

BENCHMARK_TEMPLATE (BM_StereoSteady, PultecMeq5Low);
BENCHMARK_TEMPLATE (BM_StereoSteady, PultecMeq5Mid);
BENCHMARK_TEMPLATE (BM_StereoSteady, PultecMeq5High);
BENCHMARK_TEMPLATE (BM_StereoSteady, PultecEqp1a);
BENCHMARK_TEMPLATE (BM_StereoRamping, PultecMeq5Low);
BENCHMARK_TEMPLATE (BM_StereoRamping, PultecMeq5Mid);
BENCHMARK_TEMPLATE (BM_StereoRamping, PultecMeq5High);
BENCHMARK_TEMPLATE (BM_StereoRamping, PultecEqp1a);
BENCHMARK_TEMPLATE (BM_UpdateCoefficients, PultecMeq5Low);
BENCHMARK_TEMPLATE (BM_UpdateCoefficients, PultecMeq5Mid);
BENCHMARK_TEMPLATE (BM_UpdateCoefficients, PultecMeq5High);
BENCHMARK_TEMPLATE (BM_UpdateCoefficients, PultecEqp1a);
