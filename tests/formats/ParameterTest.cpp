// Our 22 parameters as each format's host sees them: names, ids, defaults, texts, steps
// and units.

#include "FormatTest.h"

#include "parameters/ParameterTable.h"

#include <algorithm>

namespace uma::formats
{
namespace
{
// Each test loads its own instance, so no state carries from one test to the next.
class FormatParameterTest : public FormatTest
{
};

// The order in which the formats list our parameters: the table's (LV2: the control
// ports' order).
std::vector<std::string> expectedOrder()
{
    // One identifier per table index, from 0 to numParameters - 1.
    std::vector<std::string> identifiers;
    for (int i = 0; i < numParameters; ++i)
        identifiers.push_back (parameterIdentifier (i));
    return identifiers;
}

// Our index behind a parameter the host lists, or -1 for the format's own.
int ourIndex (Format format, juce::AudioProcessorParameter& parameter)
{
    // A parameter that isn't a HostedParameter has no id to compare, so it counts as the format's
    // own. Otherwise its id is matched against the id the format gives each of our identifiers,
    // and the first match wins.
    if (auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (&parameter))
        for (int i = 0; i < numParameters; ++i)
            if (hosted->getParameterID() == parameterId (format, parameterIdentifier (i)))
                return i;
    return -1;
}

// Our parameters in table order; records a failure for any the host does not list.
std::vector<juce::AudioProcessorParameter*> ourParameters (juce::AudioProcessor& processor)
{
    // A parameter the host doesn't list keeps a nullptr slot, so entry i is always table index i.
    // Callers count the nulls and stop before dereferencing any of them.
    std::vector<juce::AudioProcessorParameter*> ours;
    for (int i = 0; i < numParameters; ++i)
    {
        ours.push_back (findParameter (processor, parameterIdentifier (i)));
        EXPECT_NE (ours.back(), nullptr) << parameterIdentifier (i);
    }
    return ours;
}

bool isStepped (int index)
{
    // Switches and selectors count as stepped. A parameter with neither is continuous to the host.
    return isSwitchParameter (index) || selectorPositions (index) > 0;
}

// The value of each position of a switch or selector.
std::vector<float> positionValues (int index)
{
    // Positions are spread evenly over 0 to 1 as k / (steps - 1). A switch gives 0 and 1, and four
    // positions give 0, 1/3, 2/3 and 1. Only stepped parameters reach this.
    const int steps = isSwitchParameter (index) ? 2 : selectorPositions (index);
    std::vector<float> values;
    for (int k = 0; k < steps; ++k)
        values.push_back (static_cast<float> (k) / static_cast<float> (steps - 1));
    return values;
}

TEST_P (FormatParameterTest, ListsOursWithTheirIdsReadableNamesAndDefaultsBesideTheFormatsOwn)
{
    const auto& traits = GetParam();
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);

    std::vector<std::string> ours, extras;
    // The loop walks the host's list in the host's order, so the checks below test the order of
    // ours and of the extras, not just which are present.
    for (auto* parameter : plugin.instance->getParameters())
    {
        const int index = ourIndex (traits.format, *parameter);
        if (index < 0)
        {
            // The format's own parameters are known only by name, and they are compared with
            // extraParameters in listing order.
            extras.push_back (parameter->getName (1024).toStdString());
            continue;
        }
        ours.push_back (parameterIdentifier (index));

        SCOPED_TRACE (parameterIdentifier (index));
        EXPECT_EQ (parameter->getName (1024), parameterReadableName (index));
        // Exact float equality: the host must report the table's default unchanged.
        EXPECT_EQ (parameter->getDefaultValue(), parameterDefault (index));
    }

    // Comparing with the table order also fails on a duplicate, a missing or a misplaced
    // parameter.
    EXPECT_EQ (ours, expectedOrder());
    EXPECT_EQ (extras, traits.extraParameters);
    // The power switch does not pass for the host's own bypass.
    EXPECT_EQ (parameterReadableName (bypass), std::string ("Power"));
}

TEST_P (FormatParameterTest, ValuesShowThePluginsTexts)
{
    const auto& traits = GetParam();
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);

    // Without a value-to-text call this test cannot pass, so the skip message shows what the host
    // prints for one sample value instead.
    if (! traits.carriesDisplayText)
    {
        auto* parameter = findParameter (*plugin.instance, parameterIdentifier (meqLowPeak));
        ASSERT_NE (parameter, nullptr);
        GTEST_SKIP() << traits.name << " has no value-to-text call; meqLowPeak at 0.5 shows \""
                     << parameter->getText (0.5f, 1024) << "\" instead of \""
                     << parameterDisplayText (meqLowPeak, 0.5f) << "\"";
    }

    const auto ours = ourParameters (*plugin.instance);
    // Stops before the loops below dereference a missing parameter.
    ASSERT_EQ (std::count (ours.begin(), ours.end(), nullptr), 0);

    // The current value stays at the default: the texts are of values the host merely asks
    // about. Ends, the middle, and values between the steps of every selector.
    for (const float value : { 0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f })
        for (int i = 0; i < numParameters; ++i)
            EXPECT_EQ (ours[static_cast<size_t> (i)]->getText (value, 1024).toStdString(), parameterDisplayText (i, value))
                << parameterIdentifier (i) << " at " << value;

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (ours[static_cast<size_t> (i)]->getValue(), parameterDefault (i)) << parameterIdentifier (i);
}

TEST_P (FormatParameterTest, SwitchesAreTogglesAndSelectorsListTheirPositions)
{
    const auto& traits = GetParam();
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);

    const auto ours = ourParameters (*plugin.instance);
    ASSERT_EQ (std::count (ours.begin(), ours.end(), nullptr), 0);

    for (int i = 0; i < numParameters; ++i)
    {
        SCOPED_TRACE (parameterIdentifier (i));
        auto& parameter = *ours[static_cast<size_t> (i)];
        // isBoolean is checked only for hosts that mark toggles; isDiscrete is checked for every
        // format.
        if (traits.marksToggles)
        {
            EXPECT_EQ (parameter.isBoolean(), isSwitchParameter (i));
        }
        EXPECT_EQ (parameter.isDiscrete(), isStepped (i));
        if (! isStepped (i))
            continue;
        // Such a host shows a switch as a toggle without text, so only its two steps can be
        // checked.
        if (isSwitchParameter (i) && ! traits.carriesDisplayText)
        {
            EXPECT_EQ (parameter.getNumSteps(), 2);
            continue;
        }

        std::vector<std::string> expected, shown;
        for (const float value : positionValues (i))
        {
            expected.push_back (parameterDisplayText (i, value));
            shown.push_back (parameter.getText (value, 1024).toStdString());
        }
        // The host's step count must equal the number of positions, so its steps line up with
        // positionValues.
        EXPECT_EQ (parameter.getNumSteps(), static_cast<int> (expected.size()));
        EXPECT_EQ (shown, expected);

        // Each position's text leads back to a value that plays that position.
        for (const auto& text : expected)
            EXPECT_EQ (parameterDisplayText (i, parameter.getValueForText (text)), text);
    }
}

TEST_P (FormatParameterTest, LevelsCarryDecibels)
{
    const auto& traits = GetParam();
    // The LV2 units are read from the bundle's dsp.ttl. Each parameter's statement runs from its
    // subject line to the first " .\n" after it, and only the two levels may name units:db there.
    if (traits.format == Format::lv2)
    {
        // JUCE's LV2 host reads no units: the plug-in's description is read instead.
        const auto description = juce::File (UMA_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString();
        for (int i = 0; i < numParameters; ++i)
        {
            const auto subject = "plug:" + juce::String (parameterIdentifier (i)) + "\n\ta lv2:Parameter ;";
            ASSERT_TRUE (description.contains (subject)) << subject;
            const auto facts = description.fromFirstOccurrenceOf (subject, false, false).upToFirstOccurrenceOf (" .\n", false, false);
            EXPECT_EQ (facts.contains ("units:unit units:db ;"), i == inputVol || i == outputVol) << parameterIdentifier (i);
        }
        return;
    }

    // The other formats report the unit as the parameter's label: "dB" for the two levels and
    // empty for the rest.
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);
    const auto ours = ourParameters (*plugin.instance);
    ASSERT_EQ (std::count (ours.begin(), ours.end(), nullptr), 0);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (ours[static_cast<size_t> (i)]->getLabel(), i == inputVol || i == outputVol ? "dB" : "")
            << parameterIdentifier (i);
}

TEST_P (FormatParameterTest, TypedTextsBecomeValues)
{
    const auto& traits = GetParam();
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);
    if (! traits.carriesDisplayText)
        GTEST_SKIP() << traits.name << " turns only scale-point labels into values";

    struct Typed
    {
        int index;
        const char* text;
        float value;
    };
    // The texts vary the way a user might type a value: a unit attached or after a space,
    // lower-case db, a bare number, Hz and kHz, and the switch words On and Off.
    const Typed cases[] = {
        { outputVol, "+4dB", 0.6f },
        { inputVol, "-10.00db", 0.25f },
        { meqLowPeak, "2.5", 0.25f },
        { meqLowFreq, "300 Hz", 0.25f },
        { eqpHighBoostFreq, "12 kHz", 5.0f / 6.0f },
        { meqMidFreq, "1.5", 0.5f },
        { phaseOn, "On", 1.0f },
        { bypass, "Off", 0.0f },
    };
    for (const auto& c : cases)
    {
        auto* parameter = findParameter (*plugin.instance, parameterIdentifier (c.index));
        ASSERT_NE (parameter, nullptr);
        // EXPECT_FLOAT_EQ allows a few units in the last place, so a fraction such as 5/6 need not
        // round identically on both sides.
        EXPECT_FLOAT_EQ (parameter->getValueForText (c.text), c.value) << parameterIdentifier (c.index) << " \"" << c.text << "\"";
    }
}

// Runs every test above once per format.
UMA_FORMAT_TESTS (FormatParameterTest);
} // namespace
} // namespace uma::formats
