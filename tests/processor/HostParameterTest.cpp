// The parameter objects the plug-in clients see: one per index, forwarding to the
// processor's store, with texts for any value, values for texts, steps and units.
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace uma;

namespace
{
// A fresh processor is built for each test; parameter(i) dereferences the object the processor
// lists at index i.
class HostParameterTest : public ::testing::Test
{
protected:
    juce::AudioProcessorParameter& parameter (int index) { return *processor.getParameters()[index]; }

    UMA_TQ3AudioProcessor processor;
};

TEST_F (HostParameterTest, OneObjectPerIndexWithTheIdentifierAsIdAndAReadableName)
{
    // Exactly one object per parameter index, in index order.
    ASSERT_EQ (processor.getParameters().size(), numParameters);
    for (int i = 0; i < numParameters; ++i)
    {
        SCOPED_TRACE (parameterIdentifier (i));
        // The cast succeeds only for an object that carries a parameter ID.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (&parameter (i));
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterIndex(), i);
        EXPECT_EQ (withId->paramID, parameterIdentifier (i));
        // 1024 characters leave room enough that no name is cut.
        EXPECT_EQ (withId->getName (1024), parameterReadableName (i));
        EXPECT_EQ (withId->getDefaultValue(), parameterDefault (i));
    }

    const char* someNames[][2] = { { "bypass", "Power" }, { "meqLowPeak", "Mid Low Peak" }, { "eqpHighBoostBandwidth", "Prog High Boost Bandwidth" } };
    for (const auto& pair : someNames)
        EXPECT_EQ (parameter (parameterIndexOf (pair[0])).getName (1024), pair[1]);
    // A short limit keeps the start of the name: nine characters of "Prog High Boost Bandwidth"
    // leave "Prog High".
    EXPECT_EQ (parameter (eqpHighBoostBandwidth).getName (9), "Prog High");
}

TEST_F (HostParameterTest, ValuesGoToAndComeFromTheProcessorsStore)
{
    // The processor's setParameter and getParameter are deprecated in JUCE; they form the
    // index-based store that the objects forward to.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    parameter (meqMidDip).setValue (0.3f);
    EXPECT_EQ (processor.getParameter (meqMidDip), 0.3f);
    EXPECT_EQ (processor.getCurrentValue (meqMidDip), 0.3f);

    // Values above 1 are stored as given: an output level reads 40 × value − 20 dB, so 1.25 shows
    // as 30 dB.
    processor.setParameter (outputVol, 1.25f);
    EXPECT_EQ (parameter (outputVol).getValue(), 1.25f);
    EXPECT_EQ (parameter (outputVol).getCurrentValueAsText(), "30.00db");

    // Refused as the index-based setter refuses it.
    parameter (outputVol).setValue (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (processor.getParameter (outputVol), 1.25f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

// getText describes any value, in range or not, exactly as parameterDisplayText does, and leaves
// the parameter at its default.
TEST_F (HostParameterTest, TextsOfValuesOtherThanTheCurrentOne)
{
    for (int i = 0; i < numParameters; ++i)
        for (const float value : { -0.5f, 0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f, 1.5f })
        {
            EXPECT_EQ (parameter (i).getText (value, 1024).toStdString(), parameterDisplayText (i, value))
                << parameterIdentifier (i) << " at " << value;
            EXPECT_EQ (parameter (i).getValue(), parameterDefault (i)) << parameterIdentifier (i);
        }
    // With room for three characters, the text of −20 dB keeps only "-20".
    EXPECT_EQ (parameter (inputVol).getText (0.0f, 3), "-20");
}

// The two switches are toggles with two steps and Off/On texts; the level knobs carry dB as their
// unit and the rest carry none.
TEST_F (HostParameterTest, SwitchesAreTogglesSelectorsListsAndLevelsCarryDecibels)
{
    struct Expected
    {
        int index;
        bool boolean;
        int steps; // 0: continuous
        std::vector<std::string> texts;
        const char* unit;
    };
    // A selector has one step per position and lists one text per position, in order.
    const Expected table[] = {
        { bypass, true, 2, { "Off", "On" }, "" },
        { phaseOn, true, 2, { "Off", "On" }, "" },
        { inputVol, false, 0, {}, "dB" },
        { outputVol, false, 0, {}, "dB" },
        { meqLowPeak, false, 0, {}, "" },
        { eqpHighBoostBandwidth, false, 0, {}, "" },
        { meqLowFreq, false, 5, { "200 Hz", "300 Hz", "500 Hz", "700 Hz", "1000 Hz" }, "" },
        { meqMidFreq, false, 11, { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz", "7 kHz" }, "" },
        { meqHighFreq, false, 5, { "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz" }, "" },
        { eqpLowFreq, false, 4, { "20 Hz", "30 Hz", "60 Hz", "100 Hz" }, "" },
        { eqpHighBoostFreq, false, 7, { "3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz" }, "" },
        { eqpHighAttenFreq, false, 3, { "5 kHz", "10 kHz", "20 kHz" }, "" },
    };

    for (const auto& e : table)
    {
        SCOPED_TRACE (parameterIdentifier (e.index));
        auto& p = parameter (e.index);
        EXPECT_EQ (p.isBoolean(), e.boolean);
        EXPECT_EQ (p.isDiscrete(), e.steps > 0);
        // Continuous parameters report JUCE's default step count and list no value texts.
        EXPECT_EQ (p.getNumSteps(), e.steps > 0 ? e.steps : juce::AudioProcessor::getDefaultNumParameterSteps());
        juce::StringArray texts;
        for (const auto& text : e.texts)
            texts.add (text);
        EXPECT_EQ (p.getAllValueStrings(), texts);
        EXPECT_EQ (p.getLabel(), e.unit);
    }
}

// Texts are compared, not values, so a parsed value only needs to show the same text, not equal
// the value the text came from.
TEST_F (HostParameterTest, EveryShownTextLeadsBackToAValueShowingIt)
{
    for (int i = 0; i < numParameters; ++i)
        for (const float value : { 0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.77f, 1.0f })
        {
            const auto text = parameterDisplayText (i, value);
            EXPECT_EQ (parameterDisplayText (i, parameter (i).getValueForText (text)), text)
                << parameterIdentifier (i) << " \"" << text << "\"";
        }
}

TEST_F (HostParameterTest, TypedTextsInTheParametersOwnTerms)
{
    struct Typed
    {
        int index;
        const char* text;
        float value;
    };
    // A selector with n texts places them at 0, 1/(n−1), …, 1: 300 Hz is the second of five, at
    // 0.25, and 12 kHz the sixth of seven, at 5/6. For levels, "+4dB" gives 0.6, since 40 × 0.6 −
    // 20 = 4.
    const Typed cases[] = {
        { outputVol, "+4dB", 0.6f },
        { outputVol, " -20 ", 0.0f },
        { inputVol, "10 db", 0.75f },
        { meqLowPeak, "2.5", 0.25f },
        { eqpHighBoostBandwidth, "10", 1.0f },
        // Beyond the travel: the end passed (the last one found by the parameter-text fuzz target).
        { outputVol, "+30 dB", 1.0f },
        { meqHighPeak, "-3", 0.0f },
        { inputVol, "1e39", 1.0f },
        { meqLowFreq, "300 Hz", 0.25f },
        { meqLowFreq, "300", 0.25f },
        { meqLowFreq, "1 kHz", 1.0f },
        { meqLowFreq, "250hz", 0.25f }, // nearest position on a log scale
        { eqpHighBoostFreq, "12 kHz", 5.0f / 6.0f },
        { eqpHighBoostFreq, "12000 Hz", 5.0f / 6.0f },
        { eqpHighBoostFreq, "12k", 5.0f / 6.0f },
        { meqMidFreq, "1.5", 0.5f }, // kHz, as the selector's texts
        { meqMidFreq, "0.2 KHZ", 0.0f },
        { eqpHighAttenFreq, "40 kHz", 1.0f },
        { phaseOn, "On", 1.0f },
        { phaseOn, "off", 0.0f },
        { bypass, "0", 0.0f },
        { saturationOn, "1", 1.0f },
    };
    // The bare numbers 2.5 and 10 give 0.25 and 1, which fits a 0-to-10 scale for those knobs. 250
    // Hz lies nearer 300 Hz than 200 Hz in ratio (1.2 against 1.25), hence 0.25.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (parameter (c.index).getValueForText (c.text), c.value)
            << parameterIdentifier (c.index) << " \"" << c.text << "\"";
}

// Each text here names no value of its parameter: words, a unit the parameter does not carry, an
// empty string, a negative or non-finite frequency, or bytes that are not UTF-8.
TEST_F (HostParameterTest, TextNamingNoValueLeavesTheValueAsItIs)
{
    struct Untyped
    {
        int index;
        const char* text;
    };
    const Untyped cases[] = {
        { bypass, "maybe" },
        { outputVol, "loud" },
        { meqLowPeak, "5 dB" },
        { eqpHighBoostBandwidth, "" },
        { meqLowFreq, "fast" },
        { meqLowFreq, "-300 Hz" },
        { meqLowFreq, "inf" },
        { phaseOn, "nan" },
        // Not UTF-8 (found by the parameter-text fuzz target: JUCE's trimming ran past its end).
        { inputVol, "\xfd" },
    };
    for (const auto& c : cases)
    {
        // The value is set to 0.75 first, so that returning the current value is told apart from
        // returning 0.
        parameter (c.index).setValue (0.75f);
        EXPECT_EQ (parameter (c.index).getValueForText (c.text), 0.75f) << parameterIdentifier (c.index) << " "
                                                                                                            " << c.text << "
                                                                                                            "";
    }
}
} // namespace
