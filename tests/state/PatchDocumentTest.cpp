// The patch document: layout, value encoding and the readers' matching rules.

#include "StateTestSupport.h"
#include "TestNames.h"
#include "state/PatchFormat.h"

#include <cmath>

using namespace uma;
using uma::test::parse;

namespace
{
// Deprecated-declaration warnings stay silenced up to the end macro at the close of the namespace.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

class PatchDocument : public testing::Test
{
protected:
    UMA_TQ3AudioProcessor processor;
};

TEST_F (PatchDocument, DefaultPresetFileHoldsTwentyTwoValuesInIndexOrder)
{
    juce::XmlElement root ("orvanePatch");
    // Passing true builds the preset-file form: a root with a version attribute holding DeviceName
    // and Properties.
    processor.createPatch (root, true);

    EXPECT_EQ (root.getStringAttribute ("version"), "1.0");
    ASSERT_EQ (root.getNumChildElements(), 2);
    EXPECT_EQ (root.getChildElement (0)->getTagName(), "DeviceName");
    EXPECT_EQ (root.getChildElement (0)->getAllSubText(), "UMA-TQ3");

    const auto* properties = root.getChildElement (1);
    ASSERT_EQ (properties->getTagName(), "Properties");
    // Exactly these three attributes, in this order. The preset form has no activePreset, unlike
    // the host-state form.
    ASSERT_EQ (properties->getNumAttributes(), 3);
    const char* names[] = { "deviceProductID", "deviceVersion", "presetVersion" };
    const char* values[] = { "com.orvane.UMA-TQ3", "1.0.5", "1.0" };
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_EQ (properties->getAttributeName (a), names[a]);
        EXPECT_EQ (properties->getAttributeValue (a), values[a]);
    }

    ASSERT_EQ (properties->getNumChildElements(), numParameters);
    // A sample of the defaults as written: switches as "true" or "false", selectors as whole
    // positions, and other values with five decimals.
    const std::map<juce::String, juce::String> expected { { "bypass", "true" }, { "inputVol", "0.50000" }, { "meqLowFreq", "0" }, { "eqpHighBoostBandwidth", "0.50000" }, { "outputVol", "0.50000" }, { "phaseOn", "false" }, { "meqLowPeak", "0.00000" } };
    int index = 0;
    // index follows document order, so the i-th Value must name parameter i.
    for (auto* value : properties->getChildIterator())
    {
        EXPECT_EQ (value->getTagName(), "Value");
        ASSERT_EQ (value->getNumAttributes(), 2);
        EXPECT_EQ (value->getAttributeName (0), "property");
        EXPECT_EQ (value->getAttributeValue (0), parameterIdentifier (index));
        EXPECT_EQ (value->getAttributeName (1), "type");
        EXPECT_EQ (value->getAttributeValue (1), isSwitchParameter (index) ? "boolean" : "number");
        // Only the sampled parameters have their text checked. Every Value has its names and type
        // checked.
        if (const auto found = expected.find (value->getAttributeValue (0)); found != expected.end())
        {
            EXPECT_EQ (value->getAllSubText(), found->second) << found->first;
        }
        ++index;
    }
}

TEST_F (PatchDocument, HostStateAndCurrentProgramVariantsNameProgramsAndChannels)
{
    processor.setCurrentProgram (4);
    processor.switchChannel (1);
    // The name goes to the live channel, B of program 4.
    processor.setCurrentPresetName ("Vocals\\Bright.ut3p");

    juce::XmlElement bank ("orvanePatch");
    // Passing false builds the host-state form, with activePreset as a fourth attribute and one
    // Preset element for each of the twelve programs.
    processor.createPatch (bank, false);
    const auto* properties = bank.getChildElement (1);
    EXPECT_EQ (properties->getAttributeName (3), "activePreset");
    EXPECT_EQ (properties->getAttributeValue (3), "4");
    ASSERT_EQ (properties->getNumChildElements(), 12);
    const auto* preset = properties->getChildElement (4);
    EXPECT_EQ (preset->getTagName(), "Preset");
    EXPECT_EQ (preset->getAttributeName (0), "preset");
    EXPECT_EQ (preset->getAttributeValue (0), "4");
    EXPECT_EQ (preset->getAttributeName (1), "activeChannel");
    EXPECT_EQ (preset->getAttributeValue (1), "1");
    ASSERT_EQ (preset->getNumChildElements(), 2);
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* element = preset->getChildElement (channel);
        EXPECT_EQ (element->getTagName(), "Channel");
        EXPECT_EQ (element->getAttributeName (0), "channel");
        EXPECT_EQ (element->getAttributeValue (0), juce::String (channel));
        EXPECT_EQ (element->getAttributeName (1), "presetPath");
        // Channel A, never named in this test, carries "Init.ut3p".
        EXPECT_EQ (element->getAttributeValue (1), channel == 1 ? "Vocals\\Bright.ut3p" : "Init.ut3p");
        EXPECT_EQ (element->getNumChildElements(), numParameters);
    }

    juce::XmlElement current ("orvanePatch");
    // The current-program form puts activeChannel where the bank form has activePreset, and holds
    // the two Channel elements directly under Properties.
    processor.createCurrentProgramPatch (current);
    const auto* currentProperties = current.getChildElement (1);
    EXPECT_EQ (currentProperties->getAttributeName (3), "activeChannel");
    EXPECT_EQ (currentProperties->getAttributeValue (3), "1");
    ASSERT_EQ (currentProperties->getNumChildElements(), 2);
    EXPECT_EQ (currentProperties->getChildElement (1)->getAttributeValue (1), "Vocals\\Bright.ut3p");
}

//==============================================================================================
struct EncodingCase
{
    // The parameter, the value written, the text expected for it, and the value that text reads
    // back as.
    int index;
    float value;
    const char* text;
    float readBack;
};

class ValueEncoding : public testing::TestWithParam<EncodingCase>
{
};

TEST_P (ValueEncoding, WritesAndReadsBack)
{
    const auto& c = GetParam();
    EXPECT_EQ (patch::valueText (c.index, c.value), c.text);
    EXPECT_EQ (patch::valueFromText (c.index, c.text), c.readBack);
}

// Out-of-range values written for meqMidFreq come back unlimited: 1.5 gives "15" and reads 1.5.
// meqLowFreq reads "2" as 0.5 and "3" as 0.75, so its positions are quarter steps and 0.3 moves up
// from 0.25 to 0.5. Switches write "true" for 0.3 and 1, and "false" for 0 and -1. Other values
// are written with five decimals, rounding 0.123456 to 0.12346, and -0.25 and 1.2 pass through.
INSTANTIATE_TEST_SUITE_P (
    PatchDocument, ValueEncoding,
    testing::Values (EncodingCase { meqMidFreq, 0.3f, "3", 0.3f },
                     EncodingCase { eqpLowFreq, 2.0f / 3.0f, "2", 2.0f / 3.0f },
                     // Between positions: the next position up.
                     EncodingCase { meqLowFreq, 0.3f, "2", 0.5f },
                     EncodingCase { eqpHighAttenFreq, 0.01f, "1", 0.5f },
                     EncodingCase { eqpHighBoostFreq, 1.0f, "6", 1.0f },
                     EncodingCase { meqLowFreq, -0.1f, "0", 0.0f },
                     EncodingCase { meqMidFreq, 1.5f, "15", 1.5f },
                     EncodingCase { bypass, 1.0f, "true", 1.0f },
                     EncodingCase { saturationOn, 0.3f, "true", 1.0f },
                     EncodingCase { phaseOn, 0.0f, "false", 0.0f },
                     EncodingCase { meqOn, -1.0f, "false", 0.0f },
                     EncodingCase { inputVol, 0.5f, "0.50000", 0.5f },
                     EncodingCase { outputVol, 1.0f, "1.00000", 1.0f },
                     EncodingCase { meqLowPeak, 0.123456f, "0.12346", 0.12346f },
                     EncodingCase { eqpHighAtten, -0.25f, "-0.25000", -0.25f },
                     EncodingCase { eqpLowBoost, 1.2f, "1.20000", 1.2f }),
    [] (const testing::TestParamInfo<EncodingCase>& testCase)
    { return test::testName ({ parameterIdentifier (testCase.param.index), test::numberName (testCase.param.value) }); });

// Every position of every selector, as the editor's stepped knobs produce it, survives a save.
TEST (PatchDocumentSelectors, EveryPositionRoundTripsExactly)
{
    for (int index = 0; index < numParameters; ++index)
    {
        const int positions = selectorPositions (index);
        for (int k = 0; k < positions; ++k)
        {
            // With three positions this gives 0, 0.5 and 1, which must be written as "0", "1" and
            // "2" and read back exactly.
            const float value = static_cast<float> (k) / static_cast<float> (positions - 1);
            const auto text = patch::valueText (index, value);
            EXPECT_EQ (text, juce::String (k)) << parameterIdentifier (index) << " position " << k;
            EXPECT_EQ (patch::valueFromText (index, text), value) << parameterIdentifier (index) << " position " << k;
        }
    }
}

struct TextCase
{
    int index;
    const char* text;
    float value;
};

class ValueReading : public testing::TestWithParam<TextCase>
{
};

TEST_P (ValueReading, DegradesBadTextToZero)
{
    // Switches read only the exact text "true" as on, so "True", "1", " true" and "" give 0.
    // Numbers allow leading spaces and trailing junk, so "  0.25xyz" gives 0.25, while text
    // without a number gives 0. Selector text scales by position: "7.0" is 0.7 for meqMidFreq and
    // " 3 " is 0.75 for meqLowFreq. The value 1e39 is above the largest single-precision float, so
    // it reads as 0.
    EXPECT_EQ (patch::valueFromText (GetParam().index, GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P (
    PatchDocument, ValueReading,
    testing::Values (TextCase { bypass, "True", 0.0f }, TextCase { bypass, "1", 0.0f }, TextCase { bypass, " true", 0.0f },
                     TextCase { bypass, "", 0.0f }, TextCase { inputVol, "  0.25xyz", 0.25f },
                     TextCase { inputVol, "abc", 0.0f }, TextCase { inputVol, "", 0.0f },
                     TextCase { meqMidFreq, "7.0", 0.7f }, TextCase { meqLowFreq, " 3 ", 0.75f },
                     // Numbers that are not finite in single precision degrade like text without a number.
                     TextCase { inputVol, "nan", 0.0f }, TextCase { inputVol, "-inf", 0.0f },
                     TextCase { inputVol, "1e39", 0.0f }, TextCase { meqMidFreq, "1e300", 0.0f }),
    [] (const testing::TestParamInfo<TextCase>& testCase)
    { return test::testName ({ parameterIdentifier (testCase.param.index), testCase.param.text }); });

//==============================================================================================
struct PresetCase
{
    const char* name;
    juce::String text;
    // The loadPatch result the case expects.
    PatchLoadResult result;
    std::vector<std::pair<int, float>> expected; // values after the load; all others keep defaults
};

class PresetDocumentCases : public testing::TestWithParam<PresetCase>
{
protected:
    UMA_TQ3AudioProcessor processor;
};

TEST_P (PresetDocumentCases, AppliesWhatTheDocumentValidlyNames)
{
    const auto& c = GetParam();
    // The listener counts the change notifications that reach the host during the load.
    uma::test::RecordingListener listener;
    processor.addListener (&listener);
    EXPECT_EQ (processor.loadPatch (parse (c.text), true), c.result);
    processor.removeListener (&listener);

    for (int i = 0; i < numParameters; ++i)
    {
        // Every parameter keeps its default unless the case lists it. When a parameter is listed
        // twice, the last entry wins.
        float expected = parameterDefault (i);
        for (const auto& [index, value] : c.expected)
            if (index == i)
                expected = value;
        EXPECT_EQ (processor.getParameter (i), expected) << parameterIdentifier (i);
        EXPECT_EQ (processor.getCurrentValue (i), expected) << parameterIdentifier (i);
    }
    // The counts match only if each listed value notifies once and nothing else notifies,
    // including values the document names but the reader skips.
    EXPECT_EQ (listener.changes.size(), c.expected.size()) << "the host hears of every applied value";
}

juce::String valueElement (const char* property, const char* text, const char* type = "number")
{
    // property comes first and type second. Cases that swap them build their text by hand.
    return juce::String ("<Value property=\"") + property + "\" type=\"" + type + "\">" + text + "</Value>";
}

// The root and properties tags, product and presetVersion can each be replaced, so cases can break
// one part while the rest of the document stays valid.
juce::String preset (const juce::String& values, const juce::String& version = "1.0",
                     const juce::String& product = patch::productId, const juce::String& rootTag = "orvanePatch",
                     const juce::String& propertiesTag = "Properties")
{
    return "<" + rootTag + " version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName><" + propertiesTag + " deviceProductID=\""
           + product + "\" deviceVersion=\"1.0.5\" presetVersion=\"" + version + "\">" + values + "</" + propertiesTag
           + "></" + rootTag + ">";
}

const auto threeValues = valueElement ("meqMidFreq", "3") + valueElement ("eqpLowFreq", "2") + valueElement ("inputVol", "0.75000");
// The values threeValues should produce: "3" on meqMidFreq is 0.3, "2" on eqpLowFreq is 2/3, and
// 0.75000 is 0.75.
const std::vector<std::pair<int, float>> threeApplied { { meqMidFreq, 0.3f }, { eqpLowFreq, 2.0f / 3.0f }, { inputVol, 0.75f } };

// Tag names match regardless of case, but identifiers and product IDs are case-sensitive. Whatever
// its name, the first attribute names the parameter, so a Value whose first attribute is type is
// skipped. A newer presetVersion is still applied, with its own result, while another product
// applies nothing. A document without Properties or with another root is no patch. Loaded values
// are limited to 0 to 1: 1.2 gives 1, meqLowFreq "6" gives 1, and -0.25 gives 0.
INSTANTIATE_TEST_SUITE_P (
    PatchDocument, PresetDocumentCases,
    testing::Values (
        PresetCase { "Applied", preset (threeValues), PatchLoadResult::loaded, threeApplied },
        PresetCase { "SwitchTextCapitalised", preset (valueElement ("bypass", "True", "boolean")), PatchLoadResult::loaded, { { bypass, 0.0f } } },
        PresetCase { "SwitchTextDigit", preset (valueElement ("meqOn", "1", "boolean")), PatchLoadResult::loaded, { { meqOn, 0.0f } } },
        PresetCase { "SwitchTextTrue", preset (valueElement ("phaseOn", "true", "boolean")), PatchLoadResult::loaded, { { phaseOn, 1.0f } } },
        PresetCase { "RootTagInCapitals", preset (threeValues, "1.0", patch::productId, "ORVANEPATCH", "PROPERTIES"),
                     PatchLoadResult::loaded, threeApplied },
        PresetCase { "SwappedAttributesAreSkipped",
                     preset ("<Value type=\"number\" property=\"inputVol\">0.7</Value>"),
                     PatchLoadResult::loaded,
                     {} },
        PresetCase { "IdentifiersAreCaseSensitive", preset (valueElement ("InputVol", "0.7")), PatchLoadResult::loaded, {} },
        PresetCase { "FirstAttributeNamesTheParameterWhateverItsName",
                     preset ("<V name=\"outputVol\">0.25</V>"),
                     PatchLoadResult::loaded,
                     { { outputVol, 0.25f } } },
        PresetCase { "NewerVersionIsAppliedAndFlagged", preset (threeValues, "1.1"), PatchLoadResult::newerVersion, threeApplied },
        PresetCase { "OlderVersion", preset (threeValues, "0.9"), PatchLoadResult::loaded, threeApplied },
        PresetCase { "AnotherProductChangesNothing", preset (threeValues, "1.0", "com.orvane.UMA-TQ2"), PatchLoadResult::wrongProduct, {} },
        PresetCase { "ProductIdIsCaseSensitive", preset (threeValues, "1.0", "COM.ORVANE.UMA-TQ3"), PatchLoadResult::wrongProduct, {} },
        PresetCase { "NoPropertiesIsNoPatch", "<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName></orvanePatch>", PatchLoadResult::notAPatch, {} },
        PresetCase { "OtherRootIsNoPatch", preset (threeValues, "1.0", patch::productId, "otherPatch"), PatchLoadResult::notAPatch, {} },
        PresetCase { "NoDocumentIsNoPatch", "not xml", PatchLoadResult::notAPatch, {} },
        PresetCase { "TextNumberWithoutNumber", preset (valueElement ("meqLowPeak", "loud")), PatchLoadResult::loaded, { { meqLowPeak, 0.0f } } },
        PresetCase { "ValuesBeyondTheRangeAreLimited", preset (valueElement ("meqLowPeak", "1.20000") + valueElement ("meqLowFreq", "6") + valueElement ("outputVol", "-0.25")), PatchLoadResult::loaded, { { meqLowPeak, 1.0f }, { meqLowFreq, 1.0f }, { outputVol, 0.0f } } }),
    [] (const testing::TestParamInfo<PresetCase>& param)
    { return param.param.name; });

//==============================================================================================
TEST_F (PatchDocument, PresetLoadsIntoTheLiveChannelOnly)
{
    processor.setCurrentProgram (2);
    processor.switchChannel (1);
    // The preset lands in program 2, channel B.
    ASSERT_EQ (processor.loadPatch (parse (preset (valueElement ("inputVol", "0.75000"))), true), PatchLoadResult::loaded);
    EXPECT_EQ (processor.getParameter (inputVol), 0.75f);

    // Channel A of program 2, and program 0, keep the 0.5 default.
    processor.switchChannel (0);
    EXPECT_EQ (processor.getParameter (inputVol), 0.5f);
    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getParameter (inputVol), 0.5f);
}

TEST_F (PatchDocument, PatchDiffersComparesEveryNamedValue)
{
    juce::XmlElement saved ("orvanePatch");
    processor.setParameter (meqMidFreq, 0.3f);
    processor.setParameter (inputVol, 0.123456f); // saved as 0.12346: within the tolerance
    processor.createPatch (saved, true);
    // The document is passed as a copy, so the same saved document can be compared again below.
    EXPECT_FALSE (processor.patchDiffers (std::make_unique<juce::XmlElement> (saved)));

    processor.setParameter (bypass, 0.4f); // a switch counts as on
    EXPECT_FALSE (processor.patchDiffers (std::make_unique<juce::XmlElement> (saved)));

    // 0.00002 is written as "0.00002" against the saved "0.00000". Together with the 0.123456 case
    // above, this puts the tolerance between 0.000004 and 0.00002.
    processor.setParameter (eqpHighBoost, 0.00002f);
    EXPECT_TRUE (processor.patchDiffers (std::make_unique<juce::XmlElement> (saved)));

    // Neither product nor version count; another root does not compare at all.
    processor.setParameter (eqpHighBoost, 0.0f);
    // Another product and presetVersion 9.0 are still compared, and inputVol 0.2 differs from the
    // live value.
    EXPECT_TRUE (processor.patchDiffers (parse (preset (valueElement ("inputVol", "0.2"), "9.0", "com.other"))));
    EXPECT_FALSE (processor.patchDiffers (parse (preset (valueElement ("inputVol", "0.2"), "1.0", patch::productId, "other"))));
    // A null document compares as no difference.
    EXPECT_FALSE (processor.patchDiffers (nullptr));
}

//==============================================================================================
// Host-state documents, built from a processor's own bank document and then edited.
class HostStateDocument : public testing::Test
{
protected:
    // The source gets the support code's distinct values, and its host-state document becomes the
    // bank that each test edits before loading it into a default target.
    HostStateDocument()
    {
        uma::test::fillDistinctly (source, 5, 1);
        source.createPatch (bank, false);
    }

    // Assumes the bank still has a Properties child. No test here removes it.
    juce::XmlElement& properties() { return *bank.getChildByName ("Properties"); }

    // Loads a copy, so the bank can be edited and loaded again within the same test.
    PatchLoadResult load() { return target.loadPatch (std::make_unique<juce::XmlElement> (bank), false); }

    UMA_TQ3AudioProcessor source, target;
    juce::XmlElement bank { "orvanePatch" };
};

TEST_F (HostStateDocument, ActivePresetOutOfRangeSelectsProgramZeroChannelA)
{
    // "12" is one past the last program. The others are negative, not a number, and far beyond any
    // integer type.
    for (const char* activePreset : { "12", "-1", "abc", "99999999999999999999" })
    {
        properties().setAttribute ("activePreset", activePreset);
        // The programs are still loaded, and only the selection falls back.
        EXPECT_EQ (load(), PatchLoadResult::hostStateLoaded);
        EXPECT_EQ (target.getCurrentProgram(), 0) << activePreset;
        EXPECT_EQ (target.getActiveChannel(), 0) << activePreset;
        EXPECT_EQ (target.getParameter (inputVol), uma::test::distinctValue (0, 0, inputVol)) << activePreset;
    }
}

TEST_F (HostStateDocument, FewerProgramsLeaveTheRestAsTheyWere)
{
    // Keeps only the Preset elements for programs 0 to 2.
    while (properties().getNumChildElements() > 3)
        properties().removeChildElement (properties().getChildElement (3), true);
    properties().setAttribute ("activePreset", 2);

    // Other distinct values in the target show that programs 3 to 11 keep the target's own
    // contents.
    uma::test::fillDistinctly (target, 9, 0);
    target.setCurrentProgram (7);
    target.setParameter (outputVol, 0.875f);
    load();

    EXPECT_EQ (target.getCurrentProgram(), 2);
    EXPECT_EQ (target.getParameter (inputVol), uma::test::distinctValue (2, 0, inputVol));
    // Program 7 still has the value set just before the load and the target's own preset path for
    // channel B.
    target.setCurrentProgram (7);
    EXPECT_EQ (target.getParameter (outputVol), 0.875f);
    EXPECT_EQ (target.getCurrentPresetName(), uma::test::distinctPresetPath (7, 1));
}

TEST_F (HostStateDocument, ExtraProgramsAndChannelsAreIgnored)
{
    // Twenty programs of four channels; the thirteenth onward would write past the programs.
    auto* last = properties().getChildElement (11);
    // Copies of program 11 are renumbered 12 to 19, each claiming channel 3.
    for (int extra = 12; extra < 20; ++extra)
    {
        auto* copy = new juce::XmlElement (*last);
        copy->setAttribute ("preset", extra);
        copy->setAttribute ("activeChannel", 3);
        properties().addChildElement (copy);
    }
    // Each Preset gains two copies of its channel A with another path, and with 0.99999 as the
    // text of its second Value.
    for (auto* preset : properties().getChildIterator())
        for (int extraChannel = 2; extraChannel < 4; ++extraChannel)
        {
            auto* channel = new juce::XmlElement (*preset->getChildElement (0));
            channel->setAttribute ("presetPath", "Extra.ut3p");
            channel->getChildElement (1)->deleteAllChildElements();
            channel->getChildElement (1)->addTextElement ("0.99999");
            preset->addChildElement (channel);
        }
    // Program 15 does not exist, so the selection falls back to program 0, channel A.
    properties().setAttribute ("activePreset", 15);

    load();
    EXPECT_EQ (target.getCurrentProgram(), 0);
    EXPECT_EQ (target.getActiveChannel(), 0);

    // Every program still holds exactly what the source stored.
    properties().setAttribute ("activePreset", 5);
    load();
    EXPECT_TRUE (uma::test::stateOf (target) == uma::test::stateOf (source));
}

TEST_F (HostStateDocument, ActiveChannelOutOfRangeReadsAsA)
{
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, a valid channel, yet it too must read
    // as A.
    for (const char* activeChannel : { "2", "-1", "7", "B", "4294967297" })
    {
        // Program 5 is selected, and program 8 is checked after switching to it.
        properties().getChildElement (5)->setAttribute ("activeChannel", activeChannel);
        properties().getChildElement (8)->setAttribute ("activeChannel", activeChannel);
        load();
        EXPECT_EQ (target.getCurrentProgram(), 5) << activeChannel;
        EXPECT_EQ (target.getActiveChannel(), 0) << activeChannel;
        EXPECT_EQ (target.getParameter (inputVol), uma::test::distinctValue (5, 0, inputVol)) << activeChannel;
        target.setCurrentProgram (8);
        EXPECT_EQ (target.getActiveChannel(), 0) << activeChannel;
    }
}

TEST_F (HostStateDocument, SelectedChannelMissingSelectsProgramZeroChannelA)
{
    auto* selected = properties().getChildElement (5);
    selected->removeChildElement (selected->getChildElement (1), true); // the live channel B
    // With the selected program's channel B gone, the selection falls back to program 0, channel
    // A.
    load();
    EXPECT_EQ (target.getCurrentProgram(), 0);
    EXPECT_EQ (target.getActiveChannel(), 0);
}

TEST_F (HostStateDocument, RootWithoutChildrenChangesNothing)
{
    target.setCurrentProgram (3);
    target.switchChannel (1);
    // Clearing the flag lets the last check see only what the loads below did.
    target.channelChanged = false;
    const auto before = uma::test::stateOf (target);

    // An empty root and a foreign root both report hostStateLoaded yet change nothing. Only a null
    // document reports notAPatch.
    EXPECT_EQ (target.loadPatch (parse ("<orvanePatch version=\"1.0\"/>"), false), PatchLoadResult::hostStateLoaded);
    EXPECT_EQ (target.loadPatch (parse ("<somethingElse><Properties/></somethingElse>"), false), PatchLoadResult::hostStateLoaded);
    EXPECT_EQ (target.loadPatch (nullptr, false), PatchLoadResult::notAPatch);
    EXPECT_TRUE (uma::test::stateOf (target) == before);
    EXPECT_FALSE (target.channelChanged);
}

TEST_F (HostStateDocument, RootWithChildrenButNoSelectionEndsOnProgramZeroChannelA)
{
    // Program 0 is left on channel B before moving to program 3, so ending on A shows that the
    // load reset it.
    target.setCurrentProgram (0);
    target.switchChannel (1);
    target.setCurrentProgram (3);
    target.loadPatch (parse ("<orvanePatch><DeviceName>UMA-TQ3</DeviceName></orvanePatch>"), false);
    EXPECT_EQ (target.getCurrentProgram(), 0);
    EXPECT_EQ (target.getActiveChannel(), 0);
}

TEST_F (HostStateDocument, CurrentProgramDocumentLimitsChannels)
{
    juce::XmlElement document ("orvanePatch");
    source.createCurrentProgramPatch (document);
    auto& currentProperties = *document.getChildByName ("Properties");
    // Channel 9 is out of range, and a third Channel element is added.
    currentProperties.setAttribute ("activeChannel", 9);
    currentProperties.addChildElement (new juce::XmlElement (*currentProperties.getChildElement (0)));

    target.setCurrentProgram (10);
    // The document is written into program 10, the current one, with the source's program-5 paths
    // for both channels. The out-of-range channel reads as A and the extra channel is ignored.
    EXPECT_TRUE (target.loadCurrentProgramPatch (std::make_unique<juce::XmlElement> (document)));
    EXPECT_EQ (target.getCurrentProgram(), 10);
    EXPECT_EQ (target.getActiveChannel(), 0);
    EXPECT_EQ (target.getPresetName (0), uma::test::distinctPresetPath (5, 0));
    EXPECT_EQ (target.getPresetName (1), uma::test::distinctPresetPath (5, 1));
    EXPECT_EQ (target.getParameter (inputVol), uma::test::distinctValue (5, 0, inputVol));

    // A foreign root and a null document both return false.
    EXPECT_FALSE (target.loadCurrentProgramPatch (parse ("<other/>")));
    EXPECT_FALSE (target.loadCurrentProgramPatch (nullptr));
}

// Closes the warning suppression begun at the top of the namespace.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
