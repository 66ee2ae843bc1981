// Our 22 parameters as each format's host sees them: names, ids, defaults and texts.

#include "FormatTest.h"

#include "processor/ParameterTable.h"

#include <algorithm>

namespace uma::formats
{
namespace
{
// The id the format gives parameter `identifier`: VST3 takes JUCE's hash of it
// (top bit cleared, as JUCE does for hosts that dislike negative ids), LV2 a
// URI under the plug-in's own, marked by JUCE's LV2 host as a designated parameter.
juce::String expectedParameterId (Format format, const char* identifier)
{
    if (format == Format::vst3)
    {
        const auto hash = static_cast<juce::uint32> (juce::String (identifier).hashCode());
        return juce::String (hash & 0x7fffffffu);
    }
    return "des:" + juce::String (UMA_LV2_URI) + ":" + identifier;
}

class FormatParameterTest : public FormatTest
{
};

// The order in which the format lists our parameters: VST3 keeps the table's,
// JUCE's LV2 host sorts them by URI.
std::vector<std::string> expectedOrder (Format format)
{
    std::vector<std::string> identifiers;
    for (int i = 0; i < numParameters; ++i)
        identifiers.push_back (parameterIdentifier (i));
    if (format == Format::lv2)
        std::sort (identifiers.begin(), identifiers.end());
    return identifiers;
}

TEST_P (FormatParameterTest, ListsOursWithTheirIdentifiersAndDefaultsBesideTheFormatsOwn)
{
    const auto& traits = GetParam();
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);

    std::vector<std::string> ours, extras;
    for (auto* parameter : plugin.instance->getParameters())
    {
        const auto name = parameter->getName (1024).toStdString();
        const int index = parameterIndexOf (name);
        if (index < 0)
        {
            extras.push_back (name);
            continue;
        }
        ours.push_back (name);

        SCOPED_TRACE (name);
        auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (parameter);
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->getParameterID(), expectedParameterId (traits.format, parameterIdentifier (index)));
        EXPECT_EQ (parameter->getDefaultValue(), parameterDefault (index));
    }

    EXPECT_EQ (ours, expectedOrder (traits.format));
    EXPECT_EQ (extras, traits.extraParameters);
}

TEST_P (FormatParameterTest, ValuesShowThePluginsTexts)
{
    const auto& traits = GetParam();
    auto plugin = loadFormatPlugin (traits.format);
    ASSERT_NE (plugin.instance, nullptr);

    if (! traits.carriesDisplayText)
    {
        auto* parameter = findParameter (*plugin.instance, parameterIdentifier (meqLowFreq));
        ASSERT_NE (parameter, nullptr);
        GTEST_SKIP() << traits.name << " has no value-to-text call; meqLowFreq at 0.5 shows \""
                     << parameter->getText (0.5f, 1024) << "\" instead of \""
                     << parameterDisplayText (meqLowFreq, 0.5f) << "\"";
    }

    std::vector<juce::AudioProcessorParameter*> ours;
    for (int i = 0; i < numParameters; ++i)
    {
        ours.push_back (findParameter (*plugin.instance, parameterIdentifier (i)));
        ASSERT_NE (ours.back(), nullptr) << parameterIdentifier (i);
    }

    // JUCE's wrapper of index-based parameters answers with the text of the current
    // value whatever value is asked about, so each value is set and handed to the
    // plug-in before its text is read.
    // Ends, the middle, and values between the steps of every selector.
    for (const float value : { 0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f })
    {
        std::vector<Setting> everyParameter;
        for (int i = 0; i < numParameters; ++i)
            everyParameter.push_back ({ i, value });
        applySettings (*plugin.instance, everyParameter);
        deliverSettings (*plugin.instance);

        for (int i = 0; i < numParameters; ++i)
            EXPECT_EQ (ours[static_cast<size_t> (i)]->getText (value, 1024).toStdString(),
                       parameterDisplayText (i, value))
                << parameterIdentifier (i) << " at " << value;
    }
}

UMA_FORMAT_TESTS (FormatParameterTest);
} // namespace
} // namespace uma::formats
