// With one equaliser stage on, the plug-in's measured frequency response (its
// impulse response, transformed at chosen frequencies) is the analog network of
// that stage at the bilinear-warped frequencies.
//
// From 68100 Hz up the equalisers run at the host rate with nothing else in the
// path, so the response matches in magnitude and phase. Below, they run at
// twice the rate between the half-band interpolator and a plain decimation:
// the interpolator is flat in its pass band and rejects the images by 100 dB,
// but adds its phase, so there the magnitudes are compared, below 15 kHz.

#include "AnalogReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

using namespace uma::e2e;

namespace
{
using uma::test::pi;
constexpr int blockSize = 512;
// Long enough for the slowest low-frequency network to decay below the float
// resolution of its peak at every rate used here.
constexpr int responseLength = 1 << 17;

struct RateCase
{
    double hostRate;
    double highestHz;
    bool comparePhase;
    // Largest allowed |measured / expected - 1| (of the magnitudes alone when the
    // phase is not compared): 1e-6 is about 1e-5 dB, 2e-5 about 2e-4 dB. The
    // float output and, below 68100 Hz, the interpolator's image rejection
    // leave a few tenths of these.
    double tolerance;
};

const RateCase rateCases[] = {
    { 96000.0, 40000.0, true, 1e-6 },
    { 44100.0, 15000.0, false, 2e-5 },
    { 48000.0, 15000.0, false, 2e-5 },
};

std::string rateName (const RateCase& r)
{
    return std::to_string (static_cast<int> (r.hostRate)) + "Hz";
}

std::vector<double> checkFrequencies (double highestHz)
{
    static constexpr double all[] = { 20, 31.5, 50, 80, 125, 200, 315, 500, 800, 1250, 2000,
                                      3150, 5000, 8000, 10000, 12500, 15000, 16000, 20000, 30000, 40000 };
    std::vector<double> frequencies;
    for (const double hz : all)
        if (hz <= highestHz)
            frequencies.push_back (hz);
    return frequencies;
}

// Discrete-time Fourier transform of the response at hz.
Complex transformAt (const std::vector<float>& response, double hz, double rate)
{
    Complex sum = 0.0;
    for (size_t n = 0; n < response.size(); ++n)
        sum += static_cast<double> (response[n]) * std::polar (1.0, -2.0 * pi * hz * static_cast<double> (n) / rate);
    return sum;
}

template <class Iterator>
float largestMagnitude (Iterator first, Iterator last)
{
    float largest = 0.0f;
    for (; first != last; ++first)
        largest = std::max (largest, std::abs (*first));
    return largest;
}

double decibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

template <class Controls>
void expectStageResponse (const Controls& controls, const RateCase& rate)
{
    PluginUnderTest plugin;
    ASSERT_TRUE (plugin.open (Layout::stereo, rate.hostRate, stageAloneSettings (controls), blockSize));
    const Channels response = plugin.process (impulse (2, responseLength));

    EXPECT_EQ (response[0], response[1]) << "both channels run the same filter";
    const auto& left = response[0];
    const auto tailStart = left.end() - responseLength / 16;
    ASSERT_LT (largestMagnitude (tailStart, left.end()), 1e-7f * largestMagnitude (left.begin(), tailStart))
        << "the impulse response has not decayed";

    for (const double hz : checkFrequencies (rate.highestHz))
    {
        const Complex measured = transformAt (left, hz, rate.hostRate);
        const Complex expected = analogResponse (controls, rate.hostRate, hz);
        const double error = rate.comparePhase ? std::abs (measured / expected - 1.0)
                                               : std::abs (std::abs (measured) / std::abs (expected) - 1.0);
        EXPECT_LT (error, rate.tolerance)
            << hz << " Hz: measured " << decibels (std::abs (measured)) << " dB, " << std::arg (measured)
            << " rad; analog " << decibels (std::abs (expected)) << " dB, " << std::arg (expected) << " rad";
    }
}

struct MidRangeCase
{
    const char* name;
    MidRangeControls controls;
};

// lowFreq, lowPeak, midFreq, midDip, highFreq, highPeak
const MidRangeCase midRangeCases[] = {
    { "Flat", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
    { "LowPeak200HzFull", { 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
    { "LowPeak700HzPartial", { 0.75f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f } },
    { "LowPeak1000HzFull", { 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
    { "MidDip200HzHalf", { 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f } },
    { "MidDip3kHzFull", { 0.0f, 0.0f, 0.7f, 1.0f, 0.0f, 0.0f } },
    { "MidDip7kHzPartial", { 0.0f, 0.0f, 1.0f, 0.6f, 0.0f, 0.0f } },
    { "HighPeak1500HzPartial", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.8f } },
    { "HighPeak5kHzFull", { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f } },
    { "AllThreeSections", { 0.5f, 0.6f, 0.6f, 0.3f, 0.5f, 0.5f } },
};

struct ProgramCase
{
    const char* name;
    ProgramControls controls;
};

// lowFreq, lowBoost, lowAtten, highBoostFreq, highBoost, bandwidth, highAttenFreq, highAtten
const ProgramCase programCases[] = {
    { "Flat", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f } },
    { "LowBoostAndAtten20Hz", { 0.0f, 1.0f, 0.7f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f } },
    { "LowBoostAndAtten100Hz", { 1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f } },
    { "LowAttenAlone60Hz", { 2.0f / 3.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f } },
    { "HighBoost3kHzWide", { 0.0f, 0.0f, 0.0f, 0.0f, 0.8f, 1.0f, 0.0f, 0.0f } },
    { "HighBoost8kHzNarrow", { 0.0f, 0.0f, 0.0f, 0.5f, 0.7f, 0.3f, 0.0f, 0.0f } },
    { "HighBoost16kHzFull", { 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f } },
    { "HighAtten5kHzFull", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 1.0f } },
    { "HighAtten20kHzHalf", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f } },
    { "EveryBranch", { 1.0f / 3.0f, 0.5f, 0.25f, 0.5f, 0.7f, 0.3f, 0.5f, 0.4f } },
};

template <class Case>
std::string caseName (const ::testing::TestParamInfo<std::tuple<Case, RateCase>>& info)
{
    return std::string (std::get<0> (info.param).name) + "_" + rateName (std::get<1> (info.param));
}

class MidRangeResponse : public ::testing::TestWithParam<std::tuple<MidRangeCase, RateCase>>
{
};

class ProgramResponse : public ::testing::TestWithParam<std::tuple<ProgramCase, RateCase>>
{
};
} // namespace

TEST_P (MidRangeResponse, IsTheAnalogNetworkAtTheWarpedFrequencies)
{
    expectStageResponse (std::get<0> (GetParam()).controls, std::get<1> (GetParam()));
}

TEST_P (ProgramResponse, IsTheAnalogNetworkAtTheWarpedFrequencies)
{
    expectStageResponse (std::get<0> (GetParam()).controls, std::get<1> (GetParam()));
}

INSTANTIATE_TEST_SUITE_P (Plugin, MidRangeResponse,
                          ::testing::Combine (::testing::ValuesIn (midRangeCases), ::testing::ValuesIn (rateCases)),
                          caseName<MidRangeCase>);

INSTANTIATE_TEST_SUITE_P (Plugin, ProgramResponse,
                          ::testing::Combine (::testing::ValuesIn (programCases), ::testing::ValuesIn (rateCases)),
                          caseName<ProgramCase>);
