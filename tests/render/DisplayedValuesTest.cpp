// Values given as the plug-in displays them, looked up in the built plug-in's own
// texts, in this process.

#include "DisplayedValues.h"
#include "RenderToolFixture.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

namespace uma::render::test
{
namespace
{
// One row per parameter: the text as a user would type it, the normalised value valueForDisplay
// must find (within 1e-4), and the exact text parameterDisplay must give once that value is set;
// name labels the instance through CaseName.
struct DisplayedCase
{
    const char* name;
    const char* identifier;
    const char* text;
    float value;           // the normalised value expected
    const char* displayed; // what the plug-in shows at it
};

// Turns a table identifier into the index that getParameter, setParameter and parameterDisplay
// take.
int indexOf (const char* identifier) { return parameterIndexOf (identifier); }

// The built plug-in, loaded as the tool loads it.
template <typename Case>
class LoadedPluginTest : public ::testing::TestWithParam<Case>
{
protected:
    // An ASSERT in SetUp ends the test before its body when the plug-in fails to load, and reports
    // the loader's own error.
    void SetUp() override { ASSERT_TRUE (plugin.load (pluginUnderTest())) << plugin.error(); }

    // Each test gets its own instance, so a parameter moved in one case does not carry into the
    // next.
    vst2host::Vst2Plugin plugin;
};

using DisplayedValuesTest = LoadedPluginTest<DisplayedCase>;

// Checks a round trip in three steps: the value found, the parameter unchanged by the search, and
// the display after setting that value.
TEST_P (DisplayedValuesTest, FindsTheValueThePluginDisplaysSoAndLeavesTheParameter)
{
    const auto& c = this->GetParam();
    const int index = indexOf (c.identifier);
    const float before = plugin.getParameter (index);

    const auto value = valueForDisplay (plugin, index, c.text);
    ASSERT_TRUE (value.has_value());
    EXPECT_NEAR (*value, c.value, 1e-4f);
    // Exact equality: valueForDisplay may move the parameter while it searches, but it must
    // restore the very same float it found.
    EXPECT_EQ (plugin.getParameter (index), before);

    // Setting the value proves the plug-in itself shows it as intended, e.g. "1000hz" is shown as
    // "1000 Hz" and "+4dB" as "4.00db".
    plugin.setParameter (index, *value);
    EXPECT_EQ (plugin.parameterDisplay (index), c.displayed);
}

// Selectors take their own steps (position k of n at k / (n - 1)).
const DisplayedCase displayedCases[] {
    { "SelectorInHertz", "meqLowFreq", "300 Hz", 0.25f, "300 Hz" },
    { "SelectorWithoutSpaceInOtherCase", "meqLowFreq", "1000hz", 1.0f, "1000 Hz" },
    { "HertzMatchKilohertz", "meqMidFreq", "300 Hz", 0.1f, "0.3 kHz" },
    { "SelectorInKilohertz", "eqpHighBoostFreq", "12 kHz", 5.0f / 6.0f, "12 kHz" },
    { "SelectorOfFourPositions", "eqpLowFreq", "30 Hz", 1.0f / 3.0f, "30 Hz" },
    { "LastPosition", "eqpHighAttenFreq", "20kHz", 1.0f, "20 kHz" },
    { "LevelWithSign", "outputVol", "+4dB", 0.6f, "4.00db" },
    { "LevelAtTheBottom", "inputVol", "-20 dB", 0.0f, "-20.00db" },
    { "LevelBetweenGridValues", "outputVol", "4.1 dB", 0.6025f, "4.10db" },
    { "SwitchOff", "bypass", "off", 0.0f, "Off" },
    { "SwitchOn", "phaseOn", "ON", 1.0f, "On" },
    { "KnobPosition", "eqpLowBoost", "5", 0.5f, "5.00" },
    { "KnobPositionWithDecimals", "eqpHighBoostBandwidth", "7.25", 0.725f, "7.25" },
};

// Worked from the ranges below: meqLowFreq has five positions (200 to 1000 Hz), so 300 Hz at
// position 1 is 1/4 = 0.25. outputVol spans -20 to 20 dB, so 4.1 dB is (4.1 + 20) / 40 = 0.6025.
INSTANTIATE_TEST_SUITE_P (Displayed, DisplayedValuesTest, ::testing::ValuesIn (displayedCases), CaseName());

// A text for which valueForDisplay must return no value at all.
struct RefusedCase
{
    const char* name;
    const char* identifier;
    const char* text;
};

using RefusedDisplayedValueTest = LoadedPluginTest<RefusedCase>;

TEST_P (RefusedDisplayedValueTest, IsNoValueThePluginDisplays)
{
    const auto& c = GetParam();
    EXPECT_FALSE (valueForDisplay (plugin, indexOf (c.identifier), c.text).has_value());
}

// 250 Hz lies between the 200 Hz and 300 Hz positions; 25 dB is past the 20 dB top; 5.005 needs
// more decimals than the two the knob shows.
const RefusedCase refusedCases[] {
    { "FrequencyBetweenPositions", "meqLowFreq", "250 Hz" },
    { "NumberWithoutTheUnitShown", "meqMidFreq", "3" },
    { "UnitOfAnotherQuantity", "outputVol", "0.5 Hz" },
    { "LevelBeyondTheRange", "outputVol", "25 dB" },
    { "FinerThanTheDisplay", "eqpLowBoost", "5.005" },
    { "UnknownWord", "bypass", "loud" },
    { "NotFinite", "outputVol", "inf" },
};

INSTANTIATE_TEST_SUITE_P (Refused, RefusedDisplayedValueTest, ::testing::ValuesIn (refusedCases), CaseName());

// Not parameterised, so it loads its own plug-in. Switches and selectors list every position,
// knobs only their two ends joined by "to", and reading the range must leave the parameter where
// it was.
TEST (DisplayedRangeTest, ListsThePositionsOfSwitchesAndSelectorsAndTheEndsOfKnobs)
{
    vst2host::Vst2Plugin plugin;
    ASSERT_TRUE (plugin.load (pluginUnderTest())) << plugin.error();
    const float before = plugin.getParameter (indexOf ("meqLowFreq"));

    EXPECT_EQ (describe (displayedRange (plugin, indexOf ("meqLowFreq"))), "200 Hz, 300 Hz, 500 Hz, 700 Hz, 1000 Hz");
    EXPECT_EQ (describe (displayedRange (plugin, indexOf ("phaseOn"))), "Off, On");
    EXPECT_EQ (describe (displayedRange (plugin, indexOf ("outputVol"))), "-20.00db to 20.00db");
    EXPECT_EQ (describe (displayedRange (plugin, indexOf ("meqLowPeak"))), "0.00 to 10.00");
    EXPECT_EQ (plugin.getParameter (indexOf ("meqLowFreq")), before);
}
} // namespace
} // namespace uma::render::test
