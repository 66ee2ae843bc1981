// Silence after a loud signal becomes exact silence at the output and never
// passes subnormal numbers to the host (they would make silence cost more
// than sound, here or in whatever the host runs next).
//
// Inside the chain the recursions run with flush-to-zero and decay through
// values far below the float range before reaching zero; the chain hands
// anything below 1e-25 to the host as an exact 0.

#include "PluginUnderTest.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

using namespace uma::e2e;

namespace
{
constexpr int blockSize = 512;
constexpr double silenceSeconds = 4.0;
constexpr double decaySeconds = 2.0;

struct SettingsCase
{
    const char* name;
    std::vector<Setting> settings;
};

const SettingsCase settingsCases[] = {
    { "Defaults", {} },
    { "EveryStageDriven",
      { { uma::inputVol, 0.8f }, { uma::saturationOn, 1.0f }, { uma::saturationAutoLevelOn, 1.0f }, { uma::meqLowPeak, 0.6f }, { uma::meqMidDip, 0.4f }, { uma::meqHighPeak, 0.7f }, { uma::eqpLowBoost, 0.5f }, { uma::eqpLowAtten, 0.3f }, { uma::eqpHighBoost, 0.6f }, { uma::eqpHighAtten, 0.4f } } },
};

using SilenceCase = std::tuple<SettingsCase, double>;

std::string caseName (const ::testing::TestParamInfo<SilenceCase>& info)
{
    return std::string (std::get<0> (info.param).name) + "_"
           + std::to_string (static_cast<int> (std::get<1> (info.param))) + "Hz";
}

class SilenceAfterLoudSignal : public ::testing::TestWithParam<SilenceCase>
{
};
} // namespace

TEST_P (SilenceAfterLoudSignal, SettlesToExactZerosWithoutSubnormals)
{
    const auto& [settings, rate] = GetParam();
    PluginUnderTest plugin;
    ASSERT_TRUE (plugin.open (Layout::stereo, rate, settings.settings, blockSize));
    plugin.process (noise (2, 32 * blockSize, 1.0f, 1));

    const Channels tail = plugin.process (silence (2, static_cast<int> (silenceSeconds * rate)));
    const auto settledFrom = static_cast<size_t> (decaySeconds * rate);
    for (size_t c = 0; c < tail.size(); ++c)
        for (size_t n = 0; n < tail[c].size(); ++n)
        {
            ASSERT_NE (std::fpclassify (tail[c][n]), FP_SUBNORMAL) << "channel " << c << ", frame " << n;
            if (n >= settledFrom)
            {
                ASSERT_EQ (tail[c][n], 0.0f) << "channel " << c << ", frame " << n;
            }
        }
}

INSTANTIATE_TEST_SUITE_P (Plugin, SilenceAfterLoudSignal,
                          ::testing::Combine (::testing::ValuesIn (settingsCases), ::testing::Values (44100.0, 96000.0)),
                          caseName);
