/*
 * Checks the parameter table's free functions and the processor's answers to a host. The table
 * tests call parameterDisplayText, parameterIdentifier, parameterIndexOf, parameterDefault and
 * levelGainFactor directly, with values between stepped positions, values outside 0 to 1, and
 * indexes outside the table. The processor tests reach a fresh UMA_TQ3AudioProcessor through a
 * juce::AudioProcessor reference and read its defaults, names, channel layout and change flags.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace uma;

namespace
{
struct TextCase
{
    int index;
    float value;
    const char* text;
};

const TextCase textCases[] = {
    { bypass, 0.0f, "Off" },
    { bypass, 0.3f, "On" },
    { phaseOn, -0.5f, "On" },
    { inputVol, 0.5f, "0.00db" },
    { inputVol, 0.0f, "-20.00db" },
    { inputVol, 1.0f, "20.00db" },
    { outputVol, 0.6f, "4.00db" },
    { inputVol, 0.25f, "-10.00db" },
    { meqLowPeak, 0.0f, "0.00" },
    { meqMidDip, 0.5f, "5.00" },
    { eqpHighAtten, 1.0f, "10.00" },
    { eqpHighBoostBandwidth, 0.5f, "5.00" },
    { meqLowPeak, 1.2f, "12.00" },
    { meqLowFreq, 0.0f, "200 Hz" },
    { meqLowFreq, 0.25f, "300 Hz" },
    { meqLowFreq, 0.75f, "700 Hz" },
    { meqLowFreq, 1.0f, "1000 Hz" },
    { meqLowFreq, 0.125f, "300 Hz" },
    { meqMidFreq, 0.0f, "0.2 kHz" },
    { meqMidFreq, 0.149f, "0.5 kHz" },
    { meqMidFreq, 0.15f, "0.5 kHz" },
    { meqMidFreq, 0.4f, "1 kHz" },
    { meqMidFreq, 0.9f, "5 kHz" },
    { meqMidFreq, 0.95f, "7 kHz" },
    { meqMidFreq, 1.0f, "7 kHz" },
    { meqHighFreq, 0.0f, "1.5 kHz" },
    { meqHighFreq, 0.75f, "4 kHz" },
    { meqHighFreq, 1.0f, "5 kHz" },
    { eqpLowFreq, 0.0f, "20 Hz" },
    { eqpLowFreq, 1.0f / 3.0f, "30 Hz" },
    { eqpLowFreq, 2.0f / 3.0f, "60 Hz" },
    { eqpLowFreq, 1.0f, "100 Hz" },
    { eqpHighBoostFreq, 0.25f, "5 kHz" },
    { eqpHighBoostFreq, 0.75f, "12 kHz" },
    { eqpHighAttenFreq, 0.0f, "5 kHz" },
    { eqpHighAttenFreq, 0.5f, "10 kHz" },
    { eqpHighAttenFreq, 0.25f, "10 kHz" },
    { eqpHighAttenFreq, 1.0f, "20 kHz" },
};
} // namespace

TEST (ParameterTable, DisplayTextsAtAndBetweenPositions)
{
    for (const auto& c : textCases)
        EXPECT_EQ (parameterDisplayText (c.index, c.value), c.text) << parameterIdentifier (c.index) << " at " << c.value;
}

TEST (ParameterTable, EveryHighBoostPositionShowsItsOwnText)
{
    const char* texts[] = { "3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz" };
    // Seven positions spaced 1/6 apart, so k/6 lands on position k exactly.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ (parameterDisplayText (eqpHighBoostFreq, static_cast<float> (k) / 6.0f), texts[k]) << k;
}

TEST (ParameterTable, EveryMidDipPositionShowsItsOwnText)
{
    const char* texts[] = { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz",
                            "2 kHz", "3 kHz", "4 kHz", "5 kHz", "7 kHz" };
    // Eleven positions spaced 0.1 apart; k runs up to 10 inclusive.
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ (parameterDisplayText (meqMidFreq, static_cast<float> (k) / 10.0f), texts[k]) << k;
}

TEST (ParameterTable, IdentifiersRoundTripAndOutOfRangeIsEmpty)
{
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (parameterIndexOf (parameterIdentifier (i)), i);
    EXPECT_EQ (parameterIndexOf ("nothing"), -1);
    // 22 is one past the last index. Indexes outside the table give an empty name, empty text and
    // a default of 0.
    EXPECT_STREQ (parameterIdentifier (22), "");
    EXPECT_STREQ (parameterIdentifier (-1), "");
    EXPECT_EQ (parameterDisplayText (22, 0.5f), "");
    EXPECT_EQ (parameterDefault (22), 0.0f);
}

TEST (ParameterTable, LevelFactorMatchesDecibels)
{
    // 0.5 is unity gain; 1.0 gives ten times (+20 dB) and 0.0 gives a tenth, matching the ±20 dB
    // display texts.
    EXPECT_FLOAT_EQ (levelGainFactor (0.5f), 1.0f);
    EXPECT_NEAR (levelGainFactor (1.0f), 10.0f, 1e-5f);
    EXPECT_NEAR (levelGainFactor (0.0f), 0.1f, 1e-7f);
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST (Processor, FreshInstanceReportsDefaults)
{
    UMA_TQ3AudioProcessor p;
    juce::AudioProcessor& host = p;
    EXPECT_EQ (host.getNumParameters(), 22);
    EXPECT_EQ (host.getNumPrograms(), 12);
    EXPECT_EQ (host.getCurrentProgram(), 0);
    EXPECT_EQ (p.getActiveChannel(), 0);
    EXPECT_EQ (host.getName(), "Orvane UMA-TQ3");
    // The defaults, in index order, for all 22 parameters; each must be both the current value and
    // the reported default.
    const float defaults[] = { 1, 0.5f, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0 };
    for (int i = 0; i < 22; ++i)
    {
        EXPECT_EQ (host.getParameter (i), defaults[i]) << i;
        EXPECT_EQ (host.getParameterDefaultValue (i), defaults[i]) << i;
        EXPECT_EQ (host.getParameterName (i), parameterIdentifier (i));
        EXPECT_EQ (host.getParameterLabel (i), "");
    }
    for (int program = 0; program < 12; ++program)
        EXPECT_EQ (host.getProgramName (program), "Init");
    EXPECT_FALSE (p.presetChanged.load());
    EXPECT_FALSE (p.parametersChanged.load());
    EXPECT_FALSE (p.channelChanged.load());
}

TEST (Processor, SetParameterStoresUnclampedAndIgnoresBadIndexes)
{
    UMA_TQ3AudioProcessor p;
    juce::AudioProcessor& host = p;
    // Out-of-range sets are ignored entirely: parametersChanged stays false, and reading these
    // indexes returns 0.
    host.setParameter (22, 0.7f);
    host.setParameter (-1, 0.7f);
    EXPECT_FALSE (p.parametersChanged.load());
    EXPECT_EQ (host.getParameter (22), 0.0f);
    EXPECT_EQ (host.getParameter (-1), 0.0f);

    // 1.5 is stored as given, without clamping, so the text shows 15.00; a valid set raises
    // parametersChanged.
    host.setParameter (meqLowPeak, 1.5f);
    EXPECT_EQ (host.getParameter (meqLowPeak), 1.5f);
    EXPECT_EQ (host.getParameterText (meqLowPeak), "15.00");
    EXPECT_TRUE (p.parametersChanged.load());
}

TEST (Processor, ChannelNamesAndIdentity)
{
    UMA_TQ3AudioProcessor p;
    juce::AudioProcessor& host = p;
    // Channel names count from 1.
    EXPECT_EQ (host.getInputChannelName (0), "1");
    EXPECT_EQ (host.getOutputChannelName (1), "2");
    EXPECT_TRUE (host.isInputChannelStereoPair (0));
    EXPECT_EQ (host.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (host.acceptsMidi());
    EXPECT_FALSE (host.producesMidi());
    EXPECT_FALSE (p.silenceInProducesSilenceOut());
    EXPECT_TRUE (host.hasEditor());
    EXPECT_EQ (host.getLatencySamples(), 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
