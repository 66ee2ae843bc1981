// The LV2 plug-in tells its host every parameter value (patch:Set on its output) after
// instantiation, after each state restore and when asked with patch:Get, as hosts that
// learn values only from those messages (Ardour) need. Checked through lilv.

#include "Lv2TestHost.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <set>

namespace uma::lv2test
{
namespace
{
ReportedValues defaultValues()
{
    ReportedValues values;
    for (int i = 0; i < numParameters; ++i)
        values[parameterIdentifier (i)] = parameterDefault (i);
    return values;
}

ReportedValues withSettings (ReportedValues values, const ReportedValues& settings)
{
    for (const auto& [identifier, value] : settings)
        values[identifier] = value;
    return values;
}

const ReportedValues settings { { "eqpHighBoost", 0.7f }, { "outputVol", 0.6f }, { "meqOn", 0.0f } };

class Lv2ValueReportingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (world.plugin, nullptr) << UMA_LV2_URI << " not found in " << UMA_LV2_FOLDER;
    }

    std::unique_ptr<RunningPlugin> instantiate()
    {
        auto plugin = std::make_unique<RunningPlugin> (world, urids);
        EXPECT_TRUE (plugin->isValid());
        return plugin;
    }

    // An instance that has taken the settings and sent what it had to report.
    std::unique_ptr<RunningPlugin> instanceWithSettings()
    {
        auto plugin = instantiate();
        plugin->run();
        for (const auto& [identifier, value] : settings)
            plugin->queuePatchSet (identifier, value);
        plugin->run();
        return plugin;
    }

    PluginWorld world;
    UridMap urids;
};

TEST_F (Lv2ValueReportingTest, ReportsEveryDefaultAfterInstantiationAndThenOnlyChanges)
{
    auto plugin = instantiate();
    ASSERT_TRUE (plugin->isValid());
    EXPECT_EQ (plugin->run(), defaultValues());
    EXPECT_EQ (plugin->run(), ReportedValues {});
}

TEST_F (Lv2ValueReportingTest, AnswersPatchGetWithEveryCurrentValue)
{
    auto plugin = instanceWithSettings();
    ASSERT_TRUE (plugin->isValid());
    plugin->queuePatchGet();
    EXPECT_EQ (plugin->run(), withSettings (defaultValues(), settings));
    EXPECT_EQ (plugin->run(), ReportedValues {});
}

TEST_F (Lv2ValueReportingTest, ReportsEveryRestoredValueAfterAStateRestore)
{
    auto original = instanceWithSettings();
    ASSERT_TRUE (original->isValid());
    const auto state = original->saveState();
    ASSERT_NE (state, nullptr);

    auto restored = instantiate();
    ASSERT_TRUE (restored->isValid());
    restored->run();
    restored->restoreState (*state);
    EXPECT_EQ (restored->run(), withSettings (defaultValues(), settings));

    // Values the restore leaves as they were are reported too.
    original->restoreState (*state);
    EXPECT_EQ (original->run(), withSettings (defaultValues(), settings));
}

TEST_F (Lv2ValueReportingTest, PresetsSortInProgramOrderAndEachSelectsItsProgram)
{
    // The programs' presets; the factory presets are named otherwise.
    std::vector<std::string> presets;
    for (const auto& uri : world.presetUris())
        if (uri.find (":preset") != std::string::npos)
            presets.push_back (uri);
    ASSERT_EQ (presets.size(), 12u);

    std::set<std::string> states;
    for (std::size_t index = 0; index < presets.size(); ++index)
    {
        char expected[32];
        std::snprintf (expected, sizeof (expected), ":preset%02zu", index + 1);
        EXPECT_NE (presets[index].find (expected), std::string::npos) << presets[index];

        auto* presetNode = lilv_new_uri (world.world, presets[index].c_str());
        auto* preset = lilv_state_new_from_world (world.world, &urids.mapFeatureData, presetNode);
        lilv_node_free (presetNode);
        ASSERT_NE (preset, nullptr) << presets[index];

        auto plugin = instantiate();
        ASSERT_TRUE (plugin->isValid());
        plugin->run();
        plugin->restoreState (*preset);
        lilv_state_free (preset);
        EXPECT_EQ (plugin->run().size(), static_cast<std::size_t> (numParameters)) << presets[index];
        // The saved state names the selected program, so each preset leaves a state of its own.
        states.insert (plugin->savedStateText());
    }

    EXPECT_EQ (states.size(), presets.size());
}
} // namespace
} // namespace uma::lv2test
