// The fast chain against the plain reference chain (reference/ReferenceChain.h), driven
// by one seeded sequence of the chain's entries: complete settings at random rates from
// 44.1 to 192 kHz, knob glides and selector jumps handed over module by module as the
// processor does, stage switches, program and A/B changes (a new complete setting
// reached by glides, jumps and switches at once), restarts, in stereo and mono, at block
// sizes from 1 to 4096, with inputs from quiet to +20 dB (the saturation driven hard), on
// SSE2 and on AVX.
//
// Every output sample must lie within the bound below of the reference's. UMA_FUZZ_SEED
// gives another seed and UMA_REFERENCE_SECONDS another length (default 4 s of testing).
#include "../dsp/MotionFuzz.h"
#include "reference/ReferenceChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

namespace
{
using namespace ChainParameterBlock;
using Module = OrvanePtc::Module;

// What rounding alone explains, per output sample y, with `peak` the largest output so far:
//   2^-24 |y| + e peak + 1e-25.
// The fast chain narrows its output to float, which rounds by at most half a float step,
// 2^-24 of the sample (and sends anything below 1e-25 out as 0). Inside, both chains work
// in double precision but add and multiply in other orders (lanes, runs of frames,
// recursions solved two steps ahead, the decimator as recursion then numerator, collected
// terms in the curve); each recursion carries such differences along, amplified by its
// gain towards its poles (worst measured over three seeds):
//  - Equalisers and interpolation alone: 2e-14 of the peak; e = 1e-11, 500 times that.
//  - With the saturation stage at twice the rate: its converter of order 14 adds
//    2^-53 sum |a(k)| = 1.6e-14 of the signal per step, which its recursion's noise gain
//    (the rms of its impulse response, 971) brings to 1.6e-11; driven through the curve and
//    the de-emphasis it reached 1.7e-8 of the peak, most of it from the emphasis filters'
//    2 pi rounded to single precision (the reference uses 2 pi); e = 1e-7.
//  - With the saturation stage at four times the rate: the converter of order 15 adds
//    2^-53 sum |a(k)| = 6.4e-13 of the signal per step, and its noise gain of 1.44e6 brings
//    that to 9e-7 of the signal (rms); measured 1.2e-6 of the peak; e = 4e-6.
// Without the saturation the bound lies far below one float step of the peak, so every
// fault that moves the equalisers by what a float can show is caught.
constexpr double outputRounding = 0x1.0p-24;
constexpr double equaliserRounding = 1e-11;
constexpr double saturationRounding2x = 1e-7;
constexpr double saturationRounding4x = 4e-6;

struct Scenario
{
    float rate = 44100.0f;
    int channels = 2;
    double level = 0.5;
    std::ostringstream log;
};

class Driver
{
public:
    Driver (std::mt19937& randomToUse, Scenario& scenarioToUse) : random (randomToUse), scenario (scenarioToUse)
    {
        // Both instruction sets where the processor has AVX.
        fast.instructionSet = avxAvailable() && coin (0.5) ? InstructionSet::avx : InstructionSet::sse2;
        scenario.log << (fast.instructionSet == InstructionSet::avx ? " AVX" : " SSE2") << ":";
    }

    Values randomSetting()
    {
        Values values {};
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        for (float& value : values)
            value = unit (random);
        for (Index stageSwitch : { meqOn, eqpOn, saturationOn })
            values[stageSwitch] = coin (0.6) ? 1.0f : 0.0f;
        // Flat sections, and a whole flat stage, are where the fast chain takes its shortcuts.
        const bool flatMidRange = coin (0.3), flatProgram = coin (0.2);
        for (Index amount : { meqLowPeak, meqMidDip, meqHighPeak })
            if (flatMidRange || coin (0.3))
                values[amount] = 0.0f;
        for (Index amount : { eqpLowBoost, eqpLowAtten, eqpHighBoost, eqpHighAtten })
            if (flatProgram || coin (0.3))
                values[amount] = 0.0f;
        return values;
    }

    void start (float rate)
    {
        handedOver = randomSetting();
        target = handedOver;
        glideStepsLeft = 0;
        fast.setSampleRate (rate);
        plain.setSampleRate (rate);
        fast.start (handedOver);
        plain.start (handedOver);
        scenario.log << " start " << rate << " Hz;";
    }

    // A new setting as a program or A/B change reaches the chain: switches at once,
    // selectors jump, knobs glide in 32 steps.
    void change (const Values& values, bool glide)
    {
        target = values;
        for (Index stageSwitch : { saturationOn, meqOn, eqpOn })
            if ((values[stageSwitch] > 0.0f) != (handedOver[stageSwitch] > 0.0f))
                switchStage (stageSwitch, values[stageSwitch] > 0.0f);
        glideStepsLeft = glide ? 32 : 1;
        scenario.log << (glide ? " glide;" : " jump;");
    }

    void switchStage (Index stageSwitch, bool on)
    {
        handedOver[stageSwitch] = on ? 1.0f : 0.0f;
        target[stageSwitch] = handedOver[stageSwitch];
        fast.switchStage (stageSwitch, on);
        plain.switchStage (stageSwitch, on);
        scenario.log << " switch " << stageSwitch << (on ? " on;" : " off;");
    }

    // One glide step, handed over module by module.
    void stepGlide()
    {
        if (glideStepsLeft == 0)
            return;
        const float share = 1.0f / static_cast<float> (glideStepsLeft--);
        const auto moveTowards = [this, share] (int index)
        {
            const float before = handedOver[static_cast<std::size_t> (index)];
            const float after = glideStepsLeft == 0 ? target[static_cast<std::size_t> (index)]
                                                    : before + (target[static_cast<std::size_t> (index)] - before) * share;
            handedOver[static_cast<std::size_t> (index)] = after;
        };
        for (int index : { meqLowPeak, meqMidDip, meqHighPeak, eqpLowBoost, eqpLowAtten, eqpHighBoost, eqpHighBoostBandwidth, eqpHighAtten })
            moveTowards (index);
        for (int index : { meqLowFreq, meqMidFreq, meqHighFreq, eqpLowFreq, eqpHighBoostFreq, eqpHighAttenFreq })
            handedOver[static_cast<std::size_t> (index)] = target[static_cast<std::size_t> (index)];
        for (Module module : { Module::meqLow, Module::meqMid, Module::meqHigh, Module::eqp })
        {
            fast.moveModule (module, handedOver);
            plain.moveModule (module, handedOver);
        }
    }

    // One block through both; returns the worst ratio of a difference to its bound.
    double block (int size, std::vector<std::vector<float>>& signal, int start)
    {
        std::vector<float> fastOut[2];
        std::vector<double> plainOut[2];
        const float* in[2] = {};
        double* out[2] = {};
        for (int channel = 0; channel < scenario.channels; ++channel)
        {
            fastOut[channel].assign (signal[channel].begin() + start, signal[channel].begin() + start + size);
            plainOut[channel].resize (static_cast<std::size_t> (size));
            in[channel] = signal[channel].data() + start;
            out[channel] = plainOut[channel].data();
        }
        const bool saturating = fast.isActive (saturationOn);
        const double internalRounding = ! saturating ? equaliserRounding : fast.isEqOversampled() ? saturationRounding4x
                                                                                                  : saturationRounding2x;
        if (scenario.channels == 2)
            fast.processStereoBlock (fastOut[0].data(), fastOut[1].data(), size);
        else
            fast.processMonoBlock (fastOut[0].data(), size);
        plain.processBlock (in, out, scenario.channels, size);

        double worst = 0.0;
        for (int channel = 0; channel < scenario.channels; ++channel)
            for (int i = 0; i < size; ++i)
            {
                const double expected = plainOut[channel][static_cast<std::size_t> (i)];
                peak = std::max (peak, std::abs (expected));
                const double bound = outputRounding * std::abs (expected) + internalRounding * peak + 1e-25;
                const double difference = std::abs (fastOut[channel][static_cast<std::size_t> (i)] - expected);
                if (! (difference <= bound))
                {
                    if (firstFailure.empty())
                    {
                        std::ostringstream text;
                        text << "frame " << start + i << " channel " << channel << ": fast " << fastOut[channel][static_cast<std::size_t> (i)]
                             << ", reference " << expected << ", difference " << difference << " (bound " << bound << ", peak " << peak << ")";
                        firstFailure = text.str();
                    }
                    worst = std::max (worst, std::isfinite (difference) ? difference / bound : 1e300);
                }
                double& worstOfPath = ! saturating ? worstInternal[0] : fast.isEqOversampled() ? worstInternal[2]
                                                                                               : worstInternal[1];
                worstOfPath = std::max (worstOfPath, std::max (0.0, difference - outputRounding * std::abs (expected)) / std::max (peak, 1e-30));
            }
        return worst;
    }

    bool coin (double p) { return std::bernoulli_distribution (p) (random); }

    OrvanePtc fast;
    ReferenceChain plain;
    Values handedOver {}, target {};
    int glideStepsLeft = 0;
    double peak = 0.0;
    // Beyond the output's rounding, relative to the peak: without the saturation, with it at
    // twice and at four times the rate.
    std::array<double, 3> worstInternal {};
    std::string firstFailure;

private:
    std::mt19937& random;
    Scenario& scenario;
};

std::vector<std::vector<float>> testInput (std::mt19937& random, int channels, int length, double level)
{
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    std::vector<std::vector<float>> signal (static_cast<std::size_t> (channels), std::vector<float> (static_cast<std::size_t> (length)));
    for (auto& channel : signal)
    {
        const double f1 = 0.0005 + 0.01 * unit (random), f2 = 0.05 + 0.4 * unit (random);
        for (int n = 0; n < length; ++n)
            channel[static_cast<std::size_t> (n)] = static_cast<float> (
                level * (0.5 * std::sin (2.0 * M_PI * f1 * n) + 0.25 * std::sin (2.0 * M_PI * f2 * n) + 0.25 * (2.0 * unit (random) - 1.0)));
    }
    return signal;
}

int randomBlockSize (std::mt19937& random)
{
    const double exponent = std::uniform_real_distribution<double> (0.0, 12.0) (random);
    return std::clamp (static_cast<int> (std::pow (2.0, exponent)), 1, 4096);
}

float randomRate (std::mt19937& random)
{
    constexpr float rates[] = { 44100.0f, 48000.0f, 68100.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };
    if (std::bernoulli_distribution (0.3) (random))
        return std::uniform_real_distribution<float> (44100.0f, 192000.0f) (random);
    return rates[std::uniform_int_distribution<int> (0, 6) (random)];
}

// One scenario; returns the worst ratio of a difference to its bound (above 1 fails).
double runScenario (unsigned seed, int index, Scenario& scenario, std::array<double, 3>& worstInternal, std::string& failure)
{
    std::seed_seq sequence { seed, static_cast<unsigned> (index) };
    std::mt19937 random (sequence);
    scenario.rate = randomRate (random);
    scenario.channels = std::bernoulli_distribution (0.7) (random) ? 2 : 1;
    constexpr double levels[] = { 0.02, 0.5, 2.0, 10.0 };
    scenario.level = levels[std::uniform_int_distribution<int> (0, 3) (random)];
    scenario.log << scenario.channels << " channel(s), level " << scenario.level << ":";

    Driver driver (random, scenario);
    driver.start (scenario.rate);
    const int length = std::uniform_int_distribution<int> (6000, 30000) (random);
    auto signal = testInput (random, scenario.channels, length, scenario.level);
    const bool fixedBlocks = driver.coin (0.3);
    const int fixedSize = randomBlockSize (random);
    double worst = 0.0;
    for (int done = 0; done < length;)
    {
        if (driver.coin (0.05))
            driver.change (driver.randomSetting(), driver.coin (0.7));
        else if (driver.coin (0.04))
        {
            const Index stageSwitch = std::array<Index, 3> { meqOn, eqpOn, saturationOn }[static_cast<std::size_t> (std::uniform_int_distribution<int> (0, 2) (random))];
            driver.switchStage (stageSwitch, driver.handedOver[stageSwitch] <= 0.0f);
        }
        else if (driver.coin (0.005))
            driver.start (driver.coin (0.5) ? scenario.rate : randomRate (random));
        driver.stepGlide();
        const int size = std::min (length - done, fixedBlocks ? fixedSize : randomBlockSize (random));
        worst = std::max (worst, driver.block (size, signal, done));
        done += size;
    }
    worstInternal = driver.worstInternal;
    failure = driver.firstFailure;
    return worst;
}

double secondsToRun()
{
    const char* text = std::getenv ("UMA_REFERENCE_SECONDS");
    const double seconds = text != nullptr ? std::strtod (text, nullptr) : 4.0;
    return seconds > 0.0 ? seconds : 4.0;
}

TEST (ChainReference, FastChainStaysWithinRoundingOfThePlainReference)
{
    const auto seed = static_cast<unsigned> (motionfuzz::fuzzSeed());
    const double seconds = secondsToRun();
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&]
    { return std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count(); };
    int scenarios = 0, failures = 0;
    std::array<double, 3> worstInternal {};
    for (int index = 0; elapsed() < seconds; ++index)
    {
        Scenario scenario;
        std::array<double, 3> internal {};
        std::string failure;
        const double worst = runScenario (seed, index, scenario, internal, failure);
        ++scenarios;
        for (std::size_t path = 0; path < internal.size(); ++path)
            worstInternal[path] = std::max (worstInternal[path], internal[path]);
        if (worst > 1.0 && ++failures <= 3)
            ADD_FAILURE() << "scenario " << index << " (UMA_FUZZ_SEED=" << seed << ") at " << scenario.rate << " Hz, "
                          << scenario.log.str() << "\n  first difference beyond the bound: " << failure;
    }
    std::printf ("[ measured ] reference comparison: seed %u, %d scenarios in %.1f s; worst difference beyond "
                 "the output's float rounding, of the peak: %.3g without the saturation, %.3g with it at twice "
                 "and %.3g at four times the rate\n",
                 seed, scenarios, elapsed(), worstInternal[0], worstInternal[1], worstInternal[2]);
    EXPECT_EQ (failures, 0);
}

} // namespace
