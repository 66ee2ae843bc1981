// The 22 parameters are control input ports, in the units their texts show, so that hosts
// (Ardour's generic editor) show their values: the bundle's description as lilv reads it,
// and what a port the host sets does to the plug-in.

#include "Lv2TestHost.h"

#include "../support/TestNames.h"

#include <gtest/gtest.h>

#include <lv2/units/units.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace uma::lv2test
{
namespace
{
// How a port is expected to present itself to the host, checked at the property lines below: a
// toggle carries lv2:toggled only, a list carries both lv2:enumeration and lv2:integer, and a
// number carries none of the three.
enum class Shown
{
    toggle,
    number,
    list
};

// One row per parameter port: its symbol and name, its range and default in display units, whether
// its unit is decibels, and its scale point labels.
struct PortFacts
{
    const char* symbol;
    const char* name;
    Shown shown;
    float minimum, maximum, defaultValue;
    bool decibels;
    std::vector<std::string> labels; // scale points, in value order 0, 1, 2, ...
};

// Kept in parameter order: the order test requires the port at index 9 + i to carry entry i's
// symbol, so reordering rows breaks that test as well as renaming them.
const PortFacts expectedPorts[] {
    { "bypass", "Power", Shown::toggle, 0, 1, 1, false, {} },
    { "inputVol", "Input Level", Shown::number, -20, 20, 0, true, {} },
    { "saturationOn", "Saturation", Shown::toggle, 0, 1, 0, false, {} },
    { "saturationAutoLevelOn", "Saturation Auto Level", Shown::toggle, 0, 1, 0, false, {} },
    { "meqOn", "Mid On", Shown::toggle, 0, 1, 1, false, {} },
    { "meqLowFreq", "Mid Low Frequency", Shown::list, 0, 4, 0, false, { "200 Hz", "300 Hz", "500 Hz", "700 Hz", "1000 Hz" } },
    { "meqLowPeak", "Mid Low Peak", Shown::number, 0, 10, 0, false, {} },
    { "meqMidFreq", "Mid Dip Frequency", Shown::list, 0, 10, 0, false, { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz", "7 kHz" } },
    { "meqMidDip", "Mid Dip", Shown::number, 0, 10, 0, false, {} },
    { "meqHighFreq", "Mid High Frequency", Shown::list, 0, 4, 0, false, { "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz" } },
    { "meqHighPeak", "Mid High Peak", Shown::number, 0, 10, 0, false, {} },
    { "eqpOn", "Prog On", Shown::toggle, 0, 1, 1, false, {} },
    { "eqpLowFreq", "Prog Low Frequency", Shown::list, 0, 3, 0, false, { "20 Hz", "30 Hz", "60 Hz", "100 Hz" } },
    { "eqpLowBoost", "Prog Low Boost", Shown::number, 0, 10, 0, false, {} },
    { "eqpLowAtten", "Prog Low Atten", Shown::number, 0, 10, 0, false, {} },
    { "eqpHighBoostFreq", "Prog High Boost Frequency", Shown::list, 0, 6, 0, false, { "3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz" } },
    { "eqpHighBoost", "Prog High Boost", Shown::number, 0, 10, 0, false, {} },
    { "eqpHighBoostBandwidth", "Prog High Boost Bandwidth", Shown::number, 0, 10, 5, false, {} },
    { "eqpHighAttenFreq", "Prog High Atten Frequency", Shown::list, 0, 2, 0, false, { "5 kHz", "10 kHz", "20 kHz" } },
    { "eqpHighAtten", "Prog High Atten", Shown::number, 0, 10, 0, false, {} },
    { "outputVol", "Output Level", Shown::number, -20, 20, 0, true, {} },
    { "phaseOn", "Phase Invert", Shown::toggle, 0, 1, 0, false, {} },
};

// A node that frees itself.
struct Node
{
    // The node is owned by this object and freed once in the destructor.
    Node (LilvWorld* world, const char* uri) : node (lilv_new_uri (world, uri)) {}
    ~Node() { lilv_node_free (node); }
    // Copies are forbidden because two copies would free the same node twice.
    Node (const Node&) = delete;
    Node& operator= (const Node&) = delete;
    LilvNode* node;
};

// The fixture is built anew for every parameter, so each row loads its own PluginWorld.
class Lv2ControlPortFactsTest : public ::testing::TestWithParam<PortFacts>
{
protected:
    PluginWorld world;
};

TEST_P (Lv2ControlPortFactsTest, PortShowsTheParameterInItsDisplayUnits)
{
    const auto& expected = GetParam();
    ASSERT_NE (world.plugin, nullptr) << UMA_LV2_URI << " not found in " << UMA_LV2_FOLDER;
    auto* w = world.world;
    // The symbol node is needed only for the lookup and is freed at once; the returned port
    // belongs to the plugin and is not freed here.
    auto* symbol = lilv_new_string (w, expected.symbol);
    const auto* port = lilv_plugin_get_port_by_symbol (world.plugin, symbol);
    lilv_node_free (symbol);
    ASSERT_NE (port, nullptr);

    // The port must be both an input and a control port; an output control port would fail here.
    const Node inputClass (w, LV2_CORE__InputPort), controlClass (w, LV2_CORE__ControlPort);
    EXPECT_TRUE (lilv_port_is_a (world.plugin, port, inputClass.node));
    EXPECT_TRUE (lilv_port_is_a (world.plugin, port, controlClass.node));

    auto* name = lilv_port_get_name (world.plugin, port);
    EXPECT_STREQ (lilv_node_as_string (name), expected.name);
    lilv_node_free (name);

    LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
    // The range nodes are new nodes the caller frees, and all three must be present for the
    // comparisons below.
    lilv_port_get_range (world.plugin, port, &defaultValue, &minimum, &maximum);
    ASSERT_TRUE (defaultValue != nullptr && minimum != nullptr && maximum != nullptr);
    // These are exact float comparisons, which hold for the small whole numbers in the table, such
    // as inputVol's -20, 20 and 0.
    EXPECT_EQ (lilv_node_as_float (defaultValue), expected.defaultValue);
    EXPECT_EQ (lilv_node_as_float (minimum), expected.minimum);
    EXPECT_EQ (lilv_node_as_float (maximum), expected.maximum);
    for (auto* node : { defaultValue, minimum, maximum })
        lilv_node_free (node);

    // A list port must also be integer so a host steps through whole positions; a toggle or number
    // port must carry neither of these two properties.
    const Node toggled (w, LV2_CORE__toggled), enumeration (w, LV2_CORE__enumeration), integer (w, LV2_CORE__integer);
    EXPECT_EQ (lilv_port_has_property (world.plugin, port, toggled.node), expected.shown == Shown::toggle);
    EXPECT_EQ (lilv_port_has_property (world.plugin, port, enumeration.node), expected.shown == Shown::list);
    EXPECT_EQ (lilv_port_has_property (world.plugin, port, integer.node), expected.shown == Shown::list);

    const Node unitKey (w, LV2_UNITS__unit), decibels (w, LV2_UNITS__db);
    auto* units = lilv_port_get_value (world.plugin, port, unitKey.node);
    // Only the decibel ports (inputVol, outputVol) carry a unit, and exactly one; every other port
    // must carry no unit at all.
    EXPECT_EQ (lilv_nodes_contains (units, decibels.node), expected.decibels);
    EXPECT_EQ (lilv_nodes_size (units), expected.decibels ? 1u : 0u);
    lilv_nodes_free (units);

    // Labels are placed by each scale point's value rather than by the order lilv lists them, so
    // the bundle may list points in any order.
    std::vector<std::string> labels (expected.labels.size());
    auto* points = lilv_port_get_scale_points (world.plugin, port);
    // lilv returns null when a port has no scale points; that counts as zero points, which number
    // and toggle ports must have.
    EXPECT_EQ (points != nullptr ? lilv_scale_points_size (points) : 0u, expected.labels.size());
    LILV_FOREACH (scale_points, i, points)
    {
        const auto* point = lilv_scale_points_get (points, i);
        const float value = lilv_node_as_float (lilv_scale_point_get_value (point));
        // The cast truncates, so the check after it rejects a fractional value: 1.5 becomes 1, and
        // 1.0 is not equal to 1.5.
        const auto position = static_cast<std::size_t> (value);
        ASSERT_EQ (static_cast<float> (position), value);
        // A value at or past the label count would write outside the vector; for meqLowFreq a
        // point at 5 fails here because only positions 0 to 4 exist.
        ASSERT_LT (position, labels.size());
        labels[position] = lilv_node_as_string (lilv_scale_point_get_label (point));
    }
    lilv_scale_points_free (points);
    // Together with the size check, two points sharing one value leave some position empty, so the
    // vectors differ.
    EXPECT_EQ (labels, expected.labels);
}

INSTANTIATE_TEST_SUITE_P (EveryParameter, Lv2ControlPortFactsTest, ::testing::ValuesIn (expectedPorts),
                          [] (const auto& info)
                          { return test::testName ({ info.param.symbol }); });

TEST (Lv2ControlPortOrderTest, ParameterPortsFollowJucesPortsInParameterOrder)
{
    PluginWorld world;
    ASSERT_NE (world.plugin, nullptr);
    // Nine ports come before the parameter ports, so the count must be 9 + 22 = 31.
    ASSERT_EQ (lilv_plugin_get_num_ports (world.plugin), 9u + std::size (expectedPorts));
    for (uint32_t i = 0; i < std::size (expectedPorts); ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (world.plugin, 9 + i);
        ASSERT_NE (port, nullptr);
        EXPECT_STREQ (lilv_node_as_string (lilv_port_get_symbol (world.plugin, port)), expectedPorts[i].symbol);
    }
}

//==============================================================================================
class Lv2ControlPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (world.plugin, nullptr) << UMA_LV2_URI << " not found in " << UMA_LV2_FOLDER;
        // RunningPlugin takes references to world and urids; members are destroyed in reverse
        // order, so plugin goes before them.
        plugin = std::make_unique<RunningPlugin> (world, urids);
        ASSERT_TRUE (plugin->isValid());
        // One block runs before every test, so whatever a first block reports is used up before
        // the test's own runs.
        plugin->run();
    }

    // The plug-in's current values, as it answers patch:Get.
    ReportedValues currentValues()
    {
        // The patch:Get is answered in the next run, whose reported values are returned.
        plugin->queuePatchGet();
        return plugin->run();
    }

    // The values a fresh instance restores from the plug-in's saved state.
    ReportedValues savedValues()
    {
        const auto state = plugin->saveState();
        // The fresh instance runs one block before the restore, as a host's running instance would
        // have.
        RunningPlugin restored (world, urids);
        restored.run();
        restored.restoreState (*state);
        return restored.run();
    }

    PluginWorld world;
    UridMap urids;
    std::unique_ptr<RunningPlugin> plugin;
};

struct PortSetting
{
    const char* symbol;
    float portValue;
    // Derived from the port's range: outputVol 4 in -20..20 gives (4 + 20) / 40 = 0.6; meqLowFreq
    // 2.6 rounds to position 3 of 0..4, giving 0.75; inputVol 35 is clamped to 20, giving 1.0.
    float parameterValue; // normalised
};

// Ports in display units; a selector's port is the position, rounded to the nearest; values
// out of range are clamped.
const PortSetting portSettings[] {
    { "outputVol", 4.0f, 0.6f },
    { "inputVol", -20.0f, 0.0f },
    { "inputVol", 35.0f, 1.0f },
    { "eqpHighBoost", 7.0f, 0.7f },
    { "meqMidDip", 10.0f, 1.0f },
    { "meqLowFreq", 1.0f, 0.25f },
    { "meqLowFreq", 2.6f, 0.75f },
    { "eqpHighBoostFreq", 5.0f, 5.0f / 6.0f },
    { "eqpHighAttenFreq", 9.0f, 1.0f },
    { "meqOn", 0.0f, 0.0f },
    { "bypass", 0.0f, 0.0f },
    { "phaseOn", 1.0f, 1.0f },
    { "saturationOn", 0.3f, 1.0f },
};

// Each row runs in a fresh Lv2ControlPortTest, so no earlier row's port value is still set.
class Lv2PortSettingTest : public Lv2ControlPortTest, public ::testing::WithParamInterface<PortSetting>
{
};

TEST_P (Lv2PortSettingTest, SetsTheParameterThePlugInReportsAndSaves)
{
    const auto& setting = GetParam();
    // controlPort gives the port's buffer, which the plug-in reads on the next run.
    plugin->controlPort (setting.symbol) = setting.portValue;

    const auto reported = plugin->run();
    ASSERT_EQ (reported.count (setting.symbol), 1u);
    EXPECT_FLOAT_EQ (reported.at (setting.symbol), setting.parameterValue);
    EXPECT_EQ (reported.size(), 1u) << "only the parameter whose port changed";

    // The value must also answer patch:Get and survive a save and restore into another instance.
    EXPECT_FLOAT_EQ (currentValues().at (setting.symbol), setting.parameterValue);
    EXPECT_FLOAT_EQ (savedValues().at (setting.symbol), setting.parameterValue);
}

// Names such as "outputVol_4" and "inputVol_minus20".
std::string settingName (const PortSetting& setting)
{
    char number[32];
    std::snprintf (number, sizeof (number), "%g", static_cast<double> (setting.portValue));
    const std::string text = number;
    // Each symbol's value is part of the name, so rows repeating a symbol, such as inputVol at -20
    // and at 35, still get distinct names.
    return test::testName ({ setting.symbol, text[0] == '-' ? "minus" + text.substr (1) : text });
}

INSTANTIATE_TEST_SUITE_P (Settings, Lv2PortSettingTest, ::testing::ValuesIn (portSettings),
                          [] (const auto& info)
                          { return settingName (info.param); });

TEST_F (Lv2ControlPortTest, UnchangedPortKeepsValuesFromPatchSetAndStateRestore)
{
    plugin->queuePatchSet ("eqpHighBoost", 0.7f);
    plugin->run();
    // The second run checks that the port, still holding its earlier value, does not put the old
    // value back over the patch:Set.
    plugin->run();
    EXPECT_FLOAT_EQ (currentValues().at ("eqpHighBoost"), 0.7f);

    RunningPlugin source (world, urids);
    source.run();
    source.queuePatchSet ("outputVol", 0.6f);
    source.run();
    const auto state = source.saveState();

    // Restored before the first run, while the host's ports hold the defaults, and after.
    RunningPlugin fresh (world, urids);
    // The fresh instance's ports hold the defaults and have never run, yet they must not overwrite
    // the restored outputVol.
    fresh.restoreState (*state);
    fresh.run();
    fresh.run();
    fresh.queuePatchGet();
    EXPECT_FLOAT_EQ (fresh.run().at ("outputVol"), 0.6f);

    // The same holds for an instance that has already run with its ports unchanged.
    plugin->restoreState (*state);
    plugin->run();
    EXPECT_FLOAT_EQ (currentValues().at ("outputVol"), 0.6f);
}

TEST_F (Lv2ControlPortTest, PortSetAgainAfterARestoreSetsTheParameterAgain)
{
    plugin->controlPort ("eqpLowBoost") = 3.0f;
    plugin->run();
    plugin->queuePatchSet ("eqpLowBoost", 0.8f);
    plugin->run();
    EXPECT_FLOAT_EQ (currentValues().at ("eqpLowBoost"), 0.8f);

    // The port moved from 3 to 2, so it counts as a change even after the patch:Set; 2 in 0..10
    // gives 0.2.
    plugin->controlPort ("eqpLowBoost") = 2.0f;
    EXPECT_FLOAT_EQ (plugin->run().at ("eqpLowBoost"), 0.2f);
}

TEST_F (Lv2ControlPortTest, PortThatAlreadyShowsTheValueLeavesItAsItIs)
{
    // 0.62 shows 4.8 dB, and a selector between steps shows the position it plays.
    plugin->queuePatchSet ("outputVol", 0.62f);
    plugin->queuePatchSet ("meqHighFreq", 0.6f);
    plugin->run();

    // 0.62 * 40 - 20 = 4.8 dB, the value the parameter already shows, so no change is reported.
    plugin->controlPort ("outputVol") = 0.62f * 40.0f - 20.0f;
    // Position 3 is taken as the position 0.6 plays, so the value stays 0.6 rather than becoming
    // the step's own 0.75.
    plugin->controlPort ("meqHighFreq") = 3.0f;
    EXPECT_EQ (plugin->run(), ReportedValues {});
    const auto values = currentValues();
    EXPECT_EQ (values.at ("outputVol"), 0.62f);
    EXPECT_EQ (values.at ("meqHighFreq"), 0.6f);
}

TEST_F (Lv2ControlPortTest, NonFinitePortValuesKeepTheOutputFiniteAndTheValuesInRange)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Besides NaN and the infinities, values of 1e30 and -1e30 lie far outside every port's range
    // and must be clamped.
    const float hostile[] { std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 1e30f, -1e30f };

    auto& left = plugin->audioPort ("audio_in_1");
    auto& right = plugin->audioPort ("audio_in_2");
    // A sine on both inputs gives the processing a signal, so a non-finite gain or filter state
    // would show up in the outputs.
    for (std::size_t n = 0; n < left.size(); ++n)
        left[n] = right[n] = 0.5f * std::sin (0.3f * static_cast<float> (n));

    for (const float value : hostile)
    {
        // All 22 parameter ports take the value at once, and 20 blocks give smoothed or filtered
        // values time to settle or blow up.
        for (const auto& port : expectedPorts)
            plugin->controlPort (port.symbol) = value;

        for (int block = 0; block < 20; ++block)
            plugin->run();

        for (const auto* symbol : { "audio_out_1", "audio_out_2" })
            for (const float sample : plugin->audioPort (symbol))
                ASSERT_TRUE (std::isfinite (sample)) << "port value " << value;

        // Every reported value must stay within the normalised range 0 to 1.
        for (const auto& [identifier, reported] : currentValues())
        {
            EXPECT_GE (reported, 0.0f) << identifier << " from " << value;
            EXPECT_LE (reported, 1.0f) << identifier << " from " << value;
        }
    }

    // NaN leaves the value as it was.
    plugin->controlPort ("eqpHighBoost") = 7.0f;
    plugin->run();
    plugin->controlPort ("eqpHighBoost") = std::numeric_limits<float>::quiet_NaN();
    // NaN produces no report, and eqpHighBoost keeps 0.7, from the 7.0 set just before.
    EXPECT_EQ (plugin->run(), ReportedValues {});
    EXPECT_FLOAT_EQ (currentValues().at ("eqpHighBoost"), 0.7f);
}
} // namespace
} // namespace uma::lv2test
