// Each factory preset does what its description says: its measured response through the
// built plug-in shows every boost and cut its row in FactoryPresets.txt records.

#include "FactoryPresetList.h"

#include "PresetFiles.h"
#include "ResponseMeasurement.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace uma::test;

namespace
{
// The sample rate the plug-in is measured at; the band edges in each row are compared against the
// frequencies measureResponse returns for it.
constexpr double measurementRate = 48000.0;
// No point of the total response may lie more than 15 dB above or below 0 dB, whatever the preset.
constexpr double mostDecibelsAnywhere = 15.0;

// One plug-in instance is loaded once for the whole suite and shared by every preset's test; each
// test applies its own preset file to it before measuring.
class FactoryPresetResponse : public ::testing::TestWithParam<DescribedPreset>
{
protected:
    static void SetUpTestSuite()
    {
        plugin = std::make_unique<uma::vst2host::Vst2Plugin>();
        ASSERT_TRUE (plugin->load (UMA_PLUGIN_PATH)) << plugin->error();
    }

    static void TearDownTestSuite() { plugin.reset(); }

    static inline std::unique_ptr<uma::vst2host::Vst2Plugin> plugin;
};

TEST_P (FactoryPresetResponse, ShowsEveryRecordedBoostAndCut)
{
    ASSERT_NE (plugin, nullptr);
    const auto& preset = GetParam();
    std::string error, warning;
    ASSERT_TRUE (uma::render::applyPresetFile (*plugin, presetSource (preset).getFullPathName().toStdString(), error,
                                               warning))
        << error;
    EXPECT_EQ (warning, "");

    const auto response = uma::render::measureResponse (*plugin, measurementRate);
    // The last curve of the measurement is the one every check below reads.
    const auto& total = response.curves.back().decibels;
    ASSERT_EQ (total.size(), response.frequencies.size());

    for (const double decibels : total)
    {
        ASSERT_TRUE (std::isfinite (decibels));
        EXPECT_LE (std::abs (decibels), mostDecibelsAnywhere);
    }

    for (const auto& feature : preset.features)
    {
        // The search starts beyond any real level, so the first point inside the band replaces it;
        // if no measured frequency falls between lowHz and highHz, most stays at -1000 for a boost
        // or 1000 for a cut and the expectation below fails.
        double most = feature.decibels > 0.0 ? -1000.0 : 1000.0;
        double at = 0.0;
        for (std::size_t point = 0; point < total.size(); ++point)
        {
            const double hz = response.frequencies[point];
            const bool better = feature.decibels > 0.0 ? total[point] > most : total[point] < most;
            if (hz >= feature.lowHz && hz <= feature.highHz && better)
            {
                most = total[point];
                at = hz;
            }
        }

        // For "+3@40-100", most is the highest level between 40 and 100 Hz and must reach 3 dB;
        // for a cut, the lowest level must reach down to the row's negative figure.
        if (feature.decibels > 0.0)
            EXPECT_GE (most, feature.decibels) << feature.text << ": the most boost there is " << most << " dB at " << at << " Hz";
        else
            EXPECT_LE (most, feature.decibels) << feature.text << ": the most cut there is " << most << " dB at " << at << " Hz";
    }
}

// One test per row of FactoryPresets.txt, named after its preset.
INSTANTIATE_TEST_SUITE_P (FactoryPresets, FactoryPresetResponse, ::testing::ValuesIn (describedPresets()),
                          [] (const ::testing::TestParamInfo<DescribedPreset>& testCase)
                          { return testName ({ testCase.param.name }); });
} // namespace
