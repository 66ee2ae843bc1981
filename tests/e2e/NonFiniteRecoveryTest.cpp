// A NaN or an infinity in the host's input must not poison the recursive
// filters for the rest of the session: the block that carries it comes out
// silent, and normal input afterwards comes out exactly as from a fresh
// instance with the same settings.

#include "PluginUnderTest.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

using namespace uma::e2e;

namespace
{
constexpr int blockSize = 512;
constexpr int blocksBefore = 12;
constexpr int blocksAfter = 40;
constexpr int badFrame = 300;

// Every stage on with non-zero amounts and the saturation driven, so that
// every recursive filter of the chain carries signal when the bad sample comes.
const std::vector<Setting> everyStageOn = {
    { uma::inputVol, 0.8f },
    { uma::saturationOn, 1.0f },
    { uma::saturationAutoLevelOn, 1.0f },
    { uma::meqOn, 1.0f },
    { uma::meqLowPeak, 0.6f },
    { uma::meqMidFreq, 0.5f },
    { uma::meqMidDip, 0.4f },
    { uma::meqHighPeak, 0.7f },
    { uma::eqpOn, 1.0f },
    { uma::eqpLowBoost, 0.5f },
    { uma::eqpLowAtten, 0.3f },
    { uma::eqpHighBoostFreq, 0.5f },
    { uma::eqpHighBoost, 0.6f },
    { uma::eqpHighAtten, 0.4f },
};

struct BadValue
{
    const char* name;
    float value;
};

const BadValue badValues[] = {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "PlusInfinity", std::numeric_limits<float>::infinity() },
    { "MinusInfinity", -std::numeric_limits<float>::infinity() },
};

// Which channel carries the bad sample: 0, or the last one (the same in mono).
enum class BadChannel
{
    first,
    last
};

using RecoveryCase = std::tuple<Layout, double, BadValue, BadChannel>;

std::string caseName (const ::testing::TestParamInfo<RecoveryCase>& info)
{
    const auto& [layout, rate, bad, channel] = info.param;
    return std::string (layout == Layout::mono ? "Mono" : "Stereo") + "_" + std::to_string (static_cast<int> (rate))
           + "Hz_" + bad.name + (channel == BadChannel::first ? "_InFirstChannel" : "_InLastChannel");
}

class NonFiniteInput : public ::testing::TestWithParam<RecoveryCase>
{
};
} // namespace

TEST_P (NonFiniteInput, SilencesItsBlockAndLaterInputRunsAsInAFreshInstance)
{
    const auto& [layout, rate, bad, channel] = GetParam();

    PluginUnderTest faulty, fresh;
    ASSERT_TRUE (faulty.open (layout, rate, everyStageOn, blockSize));
    ASSERT_TRUE (fresh.open (layout, rate, everyStageOn, blockSize));
    const int channels = faulty.channelCount();

    const Channels before = faulty.process (noise (channels, blocksBefore * blockSize, 1.0f, 1));
    for (const auto& samples : before)
        for (const float sample : samples)
            ASSERT_TRUE (std::isfinite (sample));

    Channels badBlock = noise (channels, blockSize, 1.0f, 2);
    badBlock[channel == BadChannel::first ? 0 : static_cast<size_t> (channels - 1)][badFrame] = bad.value;
    EXPECT_EQ (faulty.process (badBlock), silence (channels, blockSize));

    const Channels later = noise (channels, blocksAfter * blockSize, 1.0f, 3);
    const Channels recovered = faulty.process (later);
    const Channels reference = fresh.process (later);
    for (size_t c = 0; c < recovered.size(); ++c)
        for (size_t n = 0; n < recovered[c].size(); ++n)
            ASSERT_EQ (recovered[c][n], reference[c][n]) << "channel " << c << ", frame " << n;
}

INSTANTIATE_TEST_SUITE_P (Plugin, NonFiniteInput,
                          ::testing::Combine (::testing::Values (Layout::stereo, Layout::mono),
                                              ::testing::Values (44100.0, 96000.0), ::testing::ValuesIn (badValues),
                                              ::testing::Values (BadChannel::first, BadChannel::last)),
                          caseName);
