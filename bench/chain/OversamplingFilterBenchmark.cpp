// The saturation's rate conversions in the chain's direct form against a cascade of
// second-order sections with the same transfer function (tools/design/cascade-sections.txt):
// cost of interpolating and decimating a 64-frame stereo run, as the chain does, and
// accuracy against the tables' transfer function in long double. The accuracy runs report
// their figures as counters: the largest and the RMS output error, in dB relative to the
// output's RMS level, on zero-stuffed noise and sines (interpolation) and on noise at the
// filter's rate (decimation).
// ConverterPair passes four-lane values between inlined functions only (see QuadLanes).
#pragma GCC diagnostic ignored "-Wpsabi"

#include "chain/ConverterPair.h"
#include "chain/OversamplingFilter.h"
#include "dsp/StereoLanes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

constexpr int runFrames = 64;

template <typename Real>
std::vector<Real> sectionCoefficients (const std::string& name)
{
    std::ifstream file (UMA_CASCADE_SECTIONS);
    std::string line;
    while (std::getline (file, line))
    {
        std::istringstream fields (line);
        std::string first;
        fields >> first;
        if (first != name + ".sections")
            continue;
        std::vector<Real> values;
        for (std::string value; fields >> value;)
            values.push_back (static_cast<Real> (std::strtold (value.c_str(), nullptr)));
        return values;
    }
    std::abort();
}

template <int Factor>
const char* tableName()
{
    return Factor == 4 ? "oversampling4x" : "oversampling2x";
}

// A plain cascade of direct-form-I sections, one channel.
template <typename Real>
class Cascade
{
public:
    explicit Cascade (const std::vector<Real>& coefficients)
    {
        for (std::size_t k = 0; k + 5 <= coefficients.size(); k += 5)
            sections.push_back ({ coefficients[k], coefficients[k + 1], coefficients[k + 2], coefficients[k + 3],
                                  coefficients[k + 4] });
    }

    Real step (Real x)
    {
        for (Section& s : sections)
        {
            const Real y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }
        return x;
    }

private:
    struct Section
    {
        Real b0, b1, b2, a1, a2;
        Real x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<Section> sections;
};

// The same cascade on a left/right pair, made for speed the way the chain runs its short
// recursions: section by section over a few sub-samples at a time, the state in registers.
template <int Sections>
class StereoCascade
{
public:
    explicit StereoCascade (const std::vector<double>& coefficients)
    {
        for (int s = 0; s < Sections; ++s)
            for (int k = 0; k < 5; ++k)
            {
                const double c = coefficients[static_cast<std::size_t> (5 * s + k)];
                coefficient[s][k] = Double2 { c, c };
            }
    }

    template <int Factor>
    void interpolateRun (const Double2* x, int n, Double2* out)
    {
        for (int i = 0; i < n; ++i)
        {
            out[i * Factor] = x[i];
            for (int p = 1; p < Factor; ++p)
                out[i * Factor + p] = Double2 {};
        }
        filterRun (out, n * Factor);
    }

    template <int Factor>
    void decimateRun (Double2* x, int n, Double2* kept)
    {
        filterRun (x, n * Factor);
        for (int i = 0; i < n; ++i)
            kept[i] = x[i * Factor];
    }

private:
    void filterRun (Double2* run, int length)
    {
        constexpr int part = 8;
        for (int j = 0; j < length; j += part)
            for (int s = 0; s < Sections; ++s)
                sectionRun (s, run + j, std::min (part, length - j));
    }

    // Every section's zeros lie on the unit circle, so b2 = b0; a first-order section (zero
    // at -1) has b1 = b0 and b2 = a2 = 0.
    void sectionRun (int s, Double2* run, int length)
    {
        if (coefficient[s][2][0] == 0.0)
            return firstOrderRun (s, run, length);
        const Double2 b0 = coefficient[s][0], b1 = coefficient[s][1];
        const Double2 a1 = coefficient[s][3], a2 = coefficient[s][4];
        Double2 x1 = state[s][0], x2 = state[s][1], y1 = state[s][2], y2 = state[s][3];
        for (int i = 0; i < length; ++i)
        {
            const Double2 x = run[i];
            const Double2 y = b0 * (x + x2) + b1 * x1 - a2 * y2 - a1 * y1;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            run[i] = y;
        }
        state[s][0] = x1;
        state[s][1] = x2;
        state[s][2] = y1;
        state[s][3] = y2;
    }

    void firstOrderRun (int s, Double2* run, int length)
    {
        const Double2 b0 = coefficient[s][0], a1 = coefficient[s][3];
        Double2 x1 = state[s][0], y1 = state[s][2];
        for (int i = 0; i < length; ++i)
        {
            const Double2 x = run[i];
            const Double2 y = b0 * (x + x1) - a1 * y1;
            x1 = x;
            y1 = y;
            run[i] = y;
        }
        state[s][0] = x1;
        state[s][2] = y1;
    }

    Double2 coefficient[Sections][5];
    Double2 state[Sections][4] = {};
};

template <int Factor>
using ChainFilter = std::conditional_t<Factor == 4, OversamplingFilter4x, OversamplingFilter2x>;
template <int Factor>
constexpr int sectionCount = Factor == 4 ? 8 : 7;

std::vector<Double2> stereoNoise (int frames)
{
    std::mt19937 random (5);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    std::vector<Double2> x (static_cast<std::size_t> (frames));
    for (Double2& v : x)
    {
        v[0] = noise (random);
        v[1] = noise (random);
    }
    return x;
}

// The chain's conversions of `frames` frames (at most runFrames): x interpolated into
// `interpolated`, decimatorInput decimated into kept. This file is built for plain x86-64,
// so they run apart, as the saturation stage runs them there (with AVX it runs them in
// the same steps, with the same results).
template <int Factor, typename Value>
void chainConversion (ChainFilter<Factor>& up, ChainFilter<Factor>& down, const Value* x, Value* interpolated,
                      const Value* decimatorInput, Value* kept, int frames)
{
    Value sub[runFrames * Factor];
    ConverterPair<ChainFilter<Factor>::order, Factor, Value, runFrames, 8 / Factor>::template run<false> (
        up, down, x, sub, kept, frames,
        [&] (Value* part, int partFrames)
        {
            const auto first = part - sub;
            std::copy_n (part, partFrames * Factor, interpolated + first);
            std::copy_n (decimatorInput + first, partFrames * Factor, part);
        });
}

// One 64-frame stereo run interpolated and decimated, per iteration; out of line so that
// callgrind counts its instructions per call.
template <typename Filter, int Factor>
[[gnu::noinline]] void interpolateAndDecimate (Filter& up, Filter& down, const Double2* x, Double2* kept)
{
    Double2 sub[runFrames * Factor];
    if constexpr (std::is_same_v<Filter, ChainFilter<Factor>>)
        ConverterPair<Filter::order, Factor, Double2, runFrames, 8 / Factor>::template run<false> (up, down, x, sub, kept, runFrames,
                                                                                                   [] (Double2*, int) {});
    else
    {
        up.template interpolateRun<Factor> (x, runFrames, sub);
        down.template decimateRun<Factor> (sub, runFrames, kept);
    }
}

template <int Factor, typename Filter>
void stereoRun (benchmark::State& state, Filter up, Filter down)
{
    const std::vector<Double2> x = stereoNoise (runFrames);
    Double2 kept[runFrames];
    for (auto _ : state)
    {
        interpolateAndDecimate<Filter, Factor> (up, down, x.data(), kept);
        benchmark::DoNotOptimize (kept);
    }
    state.SetItemsProcessed (state.iterations() * runFrames);
}

template <int Factor>
void directForm (benchmark::State& state)
{
    stereoRun<Factor> (state, ChainFilter<Factor>(), ChainFilter<Factor>());
}

template <int Factor>
void sectionCascade (benchmark::State& state)
{
    const StereoCascade<sectionCount<Factor>> cascade (sectionCoefficients<double> (tableName<Factor>()));
    stereoRun<Factor> (state, cascade, cascade);
}

BENCHMARK (directForm<4>)->Name ("StereoRun/4x/directForm");
BENCHMARK (sectionCascade<4>)->Name ("StereoRun/4x/cascade");
BENCHMARK (directForm<2>)->Name ("StereoRun/2x/directForm");
BENCHMARK (sectionCascade<2>)->Name ("StereoRun/2x/cascade");

// ---------------------------------------------------------------------------------------
// Accuracy. The reference is the long-double cascade: the tables' transfer function to
// long-double precision.

struct ErrorFigures
{
    double squaredError = 0.0, squaredSignal = 0.0, largest = 0.0;
    std::size_t count = 0;

    void add (double value, long double reference)
    {
        const double error = static_cast<double> (value - reference);
        squaredError += error * error;
        squaredSignal += static_cast<double> (reference * reference);
        largest = std::max (largest, std::abs (error));
        ++count;
    }
    void report (benchmark::State& state, const std::string& prefix) const
    {
        const double rms = std::sqrt (squaredSignal / static_cast<double> (count));
        state.counters[prefix + "MaxErrorDb"] = 20.0 * std::log10 (largest / rms);
        state.counters[prefix + "RmsErrorDb"] = 20.0 * std::log10 (std::sqrt (squaredError / squaredSignal));
    }
};

enum class Signal
{
    noise,
    sines
};

// One second at the base rate of 44.1 kHz (4x) or 96 kHz (2x).
template <int Factor>
std::vector<double> baseSignal (Signal signal)
{
    const double rate = Factor == 4 ? 44100.0 : 96000.0;
    std::vector<double> x (static_cast<std::size_t> (rate));
    std::mt19937 random (11);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    for (std::size_t n = 0; n < x.size(); ++n)
    {
        const double t = static_cast<double> (n) / rate;
        x[n] = signal == Signal::noise ? noise (random)
                                       : (std::sin (2.0 * M_PI * 1000.0 * t) + std::sin (2.0 * M_PI * 10000.0 * t)
                                          + std::sin (2.0 * M_PI * 20000.0 * t))
                                             / 3.0;
    }
    return x;
}

// The tables run as a plain direct form in another precision.
template <typename Real, int Factor>
class DirectForm
{
public:
    Real step (Real x)
    {
        constexpr int order = Factor == 4 ? 15 : 14;
        const double* b = ChainFilter<Factor>::numeratorHalf;
        const double* a = ChainFilter<Factor>::denominator;
        for (int k = order; k > 0; --k)
        {
            in[k] = in[k - 1];
            out[k] = out[k - 1];
        }
        in[0] = x;
        Real sum = 0;
        for (int k = 0; k <= order; ++k)
            sum += b[std::min (k, order - k)] * in[k];
        for (int k = 1; k <= order; ++k)
            sum -= a[k] * out[k];
        out[0] = sum;
        return sum;
    }

private:
    Real in[16] = {}, out[16] = {};
};

// Zero-stuffed with gain Factor, as the chain feeds its interpolator, in the chain's runs.
template <int Factor, Signal signal>
void interpolationAccuracy (benchmark::State& state)
{
    const std::vector<double> x = baseSignal<Factor> (signal);
    ErrorFigures chain, cascade, longDoubleDirectForm;
    for (auto _ : state)
    {
        ChainFilter<Factor> chainFilter;
        Cascade<double> doubleCascade (sectionCoefficients<double> (tableName<Factor>()));
        Cascade<long double> reference (sectionCoefficients<long double> (tableName<Factor>()));
        DirectForm<long double, Factor> longDouble;
        std::vector<double> scaled (x.size()), chainOutput (x.size() * Factor);
        for (std::size_t n = 0; n < x.size(); ++n)
            scaled[n] = Factor * x[n];
        ChainFilter<Factor> unusedDecimator;
        std::vector<double> unused (x.size());
        for (std::size_t n = 0; n < x.size(); n += runFrames)
            chainConversion<Factor> (chainFilter, unusedDecimator, scaled.data() + n, chainOutput.data() + n * Factor,
                                     chainOutput.data() + n * Factor, unused.data() + n,
                                     static_cast<int> (std::min<std::size_t> (runFrames, x.size() - n)));
        for (std::size_t n = 0; n < chainOutput.size(); ++n)
        {
            const double input = n % Factor == 0 ? scaled[n / Factor] : 0.0;
            const long double exact = reference.step (input);
            chain.add (chainOutput[n], exact);
            cascade.add (doubleCascade.step (input), exact);
            longDoubleDirectForm.add (static_cast<double> (longDouble.step (input)), exact);
        }
    }
    chain.report (state, "directForm");
    cascade.report (state, "cascade");
    longDoubleDirectForm.report (state, "longDoubleDirectForm");
}

// Noise at the filter's rate, every Factor-th output kept, in the chain's runs.
template <int Factor>
void decimationAccuracy (benchmark::State& state)
{
    ErrorFigures chain, cascade;
    for (auto _ : state)
    {
        const std::vector<double> base = baseSignal<Factor> (Signal::noise);
        std::vector<double> x (base.size() * Factor);
        std::mt19937 random (13);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        for (double& v : x)
            v = noise (random);
        ChainFilter<Factor> chainFilter;
        Cascade<double> doubleCascade (sectionCoefficients<double> (tableName<Factor>()));
        Cascade<long double> reference (sectionCoefficients<long double> (tableName<Factor>()));
        std::vector<double> kept (base.size());
        ChainFilter<Factor> unusedInterpolator;
        std::vector<double> unused (x.size());
        for (std::size_t n = 0; n < kept.size(); n += runFrames)
            chainConversion<Factor> (unusedInterpolator, chainFilter, base.data() + n, unused.data() + n * Factor,
                                     x.data() + n * Factor, kept.data() + n,
                                     static_cast<int> (std::min<std::size_t> (runFrames, kept.size() - n)));
        for (std::size_t n = 0; n < x.size(); ++n)
        {
            const long double exact = reference.step (x[n]);
            const double viaCascade = doubleCascade.step (x[n]);
            if (n % Factor == 0)
            {
                chain.add (kept[n / Factor], exact);
                cascade.add (viaCascade, exact);
            }
        }
    }
    chain.report (state, "directForm");
    cascade.report (state, "cascade");
}

BENCHMARK (interpolationAccuracy<4, Signal::noise>)->Name ("Accuracy/4x/interpolation/noise")->Iterations (1);
BENCHMARK (interpolationAccuracy<4, Signal::sines>)->Name ("Accuracy/4x/interpolation/sines")->Iterations (1);
BENCHMARK (decimationAccuracy<4>)->Name ("Accuracy/4x/decimation/noise")->Iterations (1);
BENCHMARK (interpolationAccuracy<2, Signal::noise>)->Name ("Accuracy/2x/interpolation/noise")->Iterations (1);
BENCHMARK (interpolationAccuracy<2, Signal::sines>)->Name ("Accuracy/2x/interpolation/sines")->Iterations (1);
BENCHMARK (decimationAccuracy<2>)->Name ("Accuracy/2x/decimation/noise")->Iterations (1);

} // namespace
