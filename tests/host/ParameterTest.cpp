// Parameters as a host receives them: names, defaults, display texts and the
// handling of values and indexes outside the nominal ranges.
#include "PluginHostFixture.h"
#include "TestNames.h"

#include "pluginterfaces/vst2.x/aeffectx.h"

#include <cmath>
#include <limits>
#include <string>

namespace uma::hosttest
{
namespace
{
// What a host must see of one parameter at load, in index order: its name, its normalised value
// and the display text of that value.
struct ParameterFacts
{
    const char* hostName; // the identifier, cut to 15 characters by the VST 2.4 client
    float defaultValue;
    const char* defaultText;
};

// Index order is the host's parameter order.
const ParameterFacts parameterTable[parameterCount] = {
    { "bypass", 1.0f, "On" },
    { "inputVol", 0.5f, "0.00db" },
    { "saturationOn", 0.0f, "Off" },
    { "saturationAutoL", 0.0f, "Off" },
    { "meqOn", 1.0f, "On" },
    { "meqLowFreq", 0.0f, "200 Hz" },
    { "meqLowPeak", 0.0f, "0.00" },
    { "meqMidFreq", 0.0f, "0.2 kHz" },
    { "meqMidDip", 0.0f, "0.00" },
    { "meqHighFreq", 0.0f, "1.5 kHz" },
    { "meqHighPeak", 0.0f, "0.00" },
    { "eqpOn", 1.0f, "On" },
    { "eqpLowFreq", 0.0f, "20 Hz" },
    { "eqpLowBoost", 0.0f, "0.00" },
    { "eqpLowAtten", 0.0f, "0.00" },
    { "eqpHighBoostFre", 0.0f, "3 kHz" },
    { "eqpHighBoost", 0.0f, "0.00" },
    { "eqpHighBoostBan", 0.5f, "5.00" },
    { "eqpHighAttenFre", 0.0f, "5 kHz" },
    { "eqpHighAtten", 0.0f, "0.00" },
    { "outputVol", 0.5f, "0.00db" },
    { "phaseOn", 0.0f, "Off" },
};

using ParameterTest = LoadedPlugin;

TEST_F (ParameterTest, NamesDefaultsAndDefaultTextsReachTheHost)
{
    // The table must hold exactly parameterCount rows in the host's index order, since the loop
    // pairs each index with its row.
    for (int index = 0; index < parameterCount; ++index)
    {
        const auto& expected = parameterTable[index];
        SCOPED_TRACE (expected.hostName);

        EXPECT_EQ (plugin.parameterName (index), expected.hostName);
        EXPECT_EQ (plugin.getParameter (index), expected.defaultValue);
        EXPECT_EQ (plugin.parameterDisplay (index), expected.defaultText);
        EXPECT_EQ (plugin.parameterLabel (index), "") << "units are part of the text";
    }
}

// A value set on one parameter and the display text it must then produce.
struct DisplayCase
{
    int index;
    float value;
    const char* text;
};

class DisplayText : public LoadedPlugin, public ::testing::WithParamInterface<DisplayCase>
{
};

// Names each case from the parameter's host name and the value, so the cases of one parameter stay
// distinct.
std::string displayCaseName (const ::testing::TestParamInfo<DisplayCase>& testCase)
{
    return test::testName ({ parameterTable[testCase.param.index].hostName, test::numberName (testCase.param.value) });
}

TEST_P (DisplayText, ShowsTheTextOfTheValue)
{
    const auto& c = GetParam();
    // The value is stored without prepare and the display text is read straight back.
    plugin.setParameter (c.index, c.value);
    EXPECT_EQ (plugin.parameterDisplay (c.index), c.text);
}

// These switches show Off at 0 and On at 0.3 and -0.5. Levels map 0 to 1 linearly onto -20 to +20
// dB: 0.25 gives -20 + 0.25 × 40 = -10 dB, 0.6 gives 4 dB, and 1.5 gives 40 dB since values are
// not clamped. The knob texts read ten times the value: 0.5 shows 5.00.
const DisplayCase switchAndLevelCases[] = {
    { bypass, 0.0f, "Off" },
    { bypass, 0.3f, "On" },
    { saturationOn, 1.0f, "On" },
    { phaseOn, -0.5f, "On" },
    { inputVol, 0.0f, "-20.00db" },
    { inputVol, 0.25f, "-10.00db" },
    { inputVol, 1.0f, "20.00db" },
    { outputVol, 0.6f, "4.00db" },
    { outputVol, 1.5f, "40.00db" },
    { 6, 0.5f, "5.00" }, // meqLowPeak
    { 6, 1.0f, "10.00" },
    { 6, 1.2f, "12.00" },  // unclamped
    { 17, 0.25f, "2.50" }, // eqpHighBoostBandwidth
};
INSTANTIATE_TEST_SUITE_P (SwitchesLevelsAndKnobs, DisplayText, ::testing::ValuesIn (switchAndLevelCases), displayCaseName);

// Each selector has fixed step positions; a value between two positions shows the upper step, so
// meqLowFreq at 0.124 shows the 0.25 step, 300 Hz, and eqpHighBoostFreq at 0.25, between 1/6 and
// 2/6, shows 5 kHz.
const DisplayCase selectorCases[] = {
    // meqLowFreq: positions 0, 0.25, 0.5, 0.75, 1; between two steps the upper one plays
    { 5, 0.0f, "200 Hz" },
    { 5, 0.124f, "300 Hz" },
    { 5, 0.125f, "300 Hz" },
    { 5, 0.5f, "500 Hz" },
    { 5, 0.75f, "700 Hz" },
    { 5, 1.0f, "1000 Hz" },
    // meqMidFreq: positions k / 10
    { 7, 0.0f, "0.2 kHz" },
    { 7, 0.1f, "0.3 kHz" },
    { 7, 0.149f, "0.5 kHz" },
    { 7, 0.15f, "0.5 kHz" },
    { 7, 0.3f, "0.7 kHz" },
    { 7, 0.4f, "1 kHz" },
    { 7, 0.5f, "1.5 kHz" },
    { 7, 0.6f, "2 kHz" },
    { 7, 0.7f, "3 kHz" },
    { 7, 0.8f, "4 kHz" },
    { 7, 0.9f, "5 kHz" },
    { 7, 0.95f, "7 kHz" },
    { 7, 1.0f, "7 kHz" },
    // meqHighFreq: positions 0, 0.25, 0.5, 0.75, 1
    { 9, 0.0f, "1.5 kHz" },
    { 9, 0.25f, "2 kHz" },
    { 9, 0.5f, "3 kHz" },
    { 9, 0.75f, "4 kHz" },
    { 9, 1.0f, "5 kHz" },
    // eqpLowFreq: positions 0, 1/3, 2/3, 1
    { 12, 0.0f, "20 Hz" },
    { 12, 1.0f / 3.0f, "30 Hz" },
    { 12, 2.0f / 3.0f, "60 Hz" },
    { 12, 1.0f, "100 Hz" },
    // eqpHighBoostFreq: positions k / 6, and 0.25 and 0.75 between two of them
    { 15, 0.0f, "3 kHz" },
    { 15, 1.0f / 6.0f, "4 kHz" },
    { 15, 2.0f / 6.0f, "5 kHz" },
    { 15, 3.0f / 6.0f, "8 kHz" },
    { 15, 4.0f / 6.0f, "10 kHz" },
    { 15, 5.0f / 6.0f, "12 kHz" },
    { 15, 1.0f, "16 kHz" },
    { 15, 0.25f, "5 kHz" },
    { 15, 0.75f, "12 kHz" },
    // eqpHighAttenFreq: positions 0, 0.5, 1
    { 18, 0.0f, "5 kHz" },
    { 18, 0.5f, "10 kHz" },
    { 18, 1.0f, "20 kHz" },
};
INSTANTIATE_TEST_SUITE_P (Selectors, DisplayText, ::testing::ValuesIn (selectorCases), displayCaseName);

TEST_F (ParameterTest, TextsReachTheHostCutTo23Characters)
{
    // Values far outside 0 to 1, up to float max and infinity, must still yield at most 23
    // characters of display text.
    const float extremeValues[] = { 1.0e30f, -1.0e30f, std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::infinity() };

    for (int index = 0; index < parameterCount; ++index)
        for (float value : extremeValues)
        {
            plugin.setParameter (index, value);
            EXPECT_LE (plugin.parameterDisplay (index).size(), 23u) << "parameter " << index << " at " << value;
        }
}

TEST_F (ParameterTest, StoresValuesUnclamped)
{
    // Out-of-range values are kept and shown by the same mapping: meqLowPeak at 1.5 shows 15.00,
    // and inputVol at -0.25 gives -20 + (-0.25) × 40 = -30 dB.
    plugin.setParameter (6, 1.5f);
    plugin.setParameter (inputVol, -0.25f);

    EXPECT_EQ (plugin.getParameter (6), 1.5f);
    EXPECT_EQ (plugin.getParameter (inputVol), -0.25f);
    EXPECT_EQ (plugin.parameterDisplay (6), "15.00");
    EXPECT_EQ (plugin.parameterDisplay (inputVol), "-30.00db");
}

TEST_F (ParameterTest, IgnoresIndexesOutsideItsRange)
{
    // Indexes below 0 or from parameterCount up are ignored by setParameter and read back as 0
    // with an empty name; the second loop checks that no such write landed on a valid parameter.
    for (int index : { -1, 22, 23, 1000 })
    {
        plugin.setParameter (index, 0.7f);
        EXPECT_EQ (plugin.getParameter (index), 0.0f) << index;
        EXPECT_EQ (plugin.parameterName (index), "") << index;
    }

    for (int index = 0; index < parameterCount; ++index)
        EXPECT_EQ (plugin.getParameter (index), parameterTable[index].defaultValue) << index;
}

// Text typed into a host's own parameter view, the value it must set, and the text that value then
// displays.
struct TypedCase
{
    int index;
    const char* text;
    float value;
    const char* shown;
};

class TypedText : public LoadedPlugin, public ::testing::WithParamInterface<TypedCase>
{
};

// effString2Parameter: a text typed into the host's own parameter view sets the value.
TEST_P (TypedText, SetsTheValueItNames)
{
    const auto& c = GetParam();
    std::string text = c.text;
    // The string is copied because effString2Parameter takes a writable char pointer; it returns 1
    // whenever the index names a parameter.
    EXPECT_EQ (plugin.dispatch (effString2Parameter, c.index, 0, text.data()), 1);
    EXPECT_FLOAT_EQ (plugin.getParameter (c.index), c.value);
    EXPECT_EQ (plugin.parameterDisplay (c.index), c.shown);
}

// Text is read in the parameter's own units: "+4dB" gives (4 + 20) / 40 = 0.6, "2.5" gives 0.25 on
// a knob showing ten times its value, and "12 kHz" selects step 5 of 6. "loud" still returns 1 but
// leaves the default.
const TypedCase typedCases[] = {
    { outputVol, "+4dB", 0.6f, "4.00db" },
    { inputVol, "-10.00db", 0.25f, "-10.00db" },
    { 6, "2.5", 0.25f, "2.50" },             // meqLowPeak
    { 5, "300 Hz", 0.25f, "300 Hz" },        // meqLowFreq
    { 15, "12 kHz", 5.0f / 6.0f, "12 kHz" }, // eqpHighBoostFreq
    { phaseOn, "On", 1.0f, "On" },
    { bypass, "Off", 0.0f, "Off" },
    { outputVol, "loud", 0.5f, "0.00db" }, // names no value: unchanged
};
// Test names combine the parameter's host name with the typed text.
INSTANTIATE_TEST_SUITE_P (HostTexts, TypedText, ::testing::ValuesIn (typedCases),
                          [] (const ::testing::TestParamInfo<TypedCase>& testCase)
                          { return test::testName ({ parameterTable[testCase.param.index].hostName, testCase.param.text }); });

TEST_F (ParameterTest, TypedTextForNoParameterIsRefused)
{
    std::string text = "0.5";
    // Indexes outside the parameter range are refused with 0 before the text is read.
    EXPECT_EQ (plugin.dispatch (effString2Parameter, parameterCount, 0, text.data()), 0);
    EXPECT_EQ (plugin.dispatch (effString2Parameter, -1, 0, text.data()), 0);
}

TEST_F (ParameterTest, DoesNotEchoHostChangesBackAsAutomation)
{
    // Changes the host makes itself must not come back through audioMasterAutomate, where they
    // would look like the user moving the control.
    plugin.setParameter (outputVol, 0.8f);
    plugin.setParameter (meqOn, 0.0f);

    EXPECT_TRUE (plugin.notifications().automations.empty());
}

} // namespace
} // namespace uma::hosttest
