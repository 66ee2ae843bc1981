// The program bank and the patch documents on plain data, without a processor.

#include "StateTestSupport.h"

#include "state/PatchDocument.h"
#include "state/ProgramBank.h"

using namespace uma;
using uma::test::distinctPresetPath;
using uma::test::distinctValue;
using uma::test::parse;

namespace
{
// Writes the whole bank on one line so that two banks compare as plain strings: equal text means
// everything writeBank records is equal.
juce::String bankText (const ProgramBank& bank)
{
    juce::XmlElement document (patch::rootTag);
    bank.writeBank (document);
    return document.toString (juce::XmlElement::TextFormat().singleLine());
}

// Every program and channel distinct, program `current` current with channel `channel` live.
void fillDistinctly (ProgramBank& bank, int current, int channel)
{
    // The value depends on program, channel and index, so a value restored into the wrong slot
    // shows up as a difference.
    for (int program = 0; program < ProgramBank::numPrograms; ++program)
    {
        bank.selectProgram (program);
        for (int c = 0; c < ProgramSlot::numChannels; ++c)
        {
            bank.selectChannel (c);
            bank.setLivePresetPath (distinctPresetPath (program, c));
            for (int i = 0; i < numParameters; ++i)
                bank.setLiveValue (i, distinctValue (program, c, i));
        }
        // Each program is left on channel program % 2, so neighbouring programs differ in their
        // active channel: program 4 on 0, program 3 on 1.
        bank.selectChannel (program % 2);
    }
    // The requested selection comes last, so the current program keeps `channel` as its live
    // channel.
    bank.selectProgram (current);
    bank.selectChannel (channel);
}

TEST (ProgramBank, BankDocumentRestoresEveryProgramChannelAndSelection)
{
    ProgramBank source, restored;
    fillDistinctly (source, 7, 0);

    juce::XmlElement document (patch::rootTag);
    source.writeBank (document);
    // readBank returns the program the document had selected; the test then selects it itself
    // before comparing.
    const auto selected = restored.readBank (document);

    ASSERT_EQ (selected, std::optional<int> (7));
    restored.selectProgram (*selected);
    EXPECT_EQ (bankText (restored), bankText (source));
    EXPECT_EQ (restored.activeChannel(), 0);
    EXPECT_EQ (restored.liveValues(), source.liveValues());
    // fillDistinctly left program 3 on channel 1 (3 % 2), and its name follows that channel's
    // preset path.
    EXPECT_EQ (restored.programName (3), "Channel 1");
}

TEST (ProgramBank, ProgramDocumentReplacesOnlyTheCurrentProgram)
{
    ProgramBank source, target;
    fillDistinctly (source, 4, 1);
    // The target sits on program 9, so the test shows the document lands in the current slot and
    // not in the source's program 4.
    target.selectProgram (9);

    juce::XmlElement document (patch::rootTag);
    source.writeCurrentProgram (document);
    ASSERT_TRUE (target.readCurrentProgram (document));

    EXPECT_EQ (target.currentProgram(), 9);
    // The active channel travels with the program: the source's program 4 had channel 1 selected.
    EXPECT_EQ (target.activeChannel(), 1);
    EXPECT_EQ (target.liveValues(), source.liveValues());
    EXPECT_EQ (target.presetPath (0), distinctPresetPath (4, 0));
    // Program 8 is untouched and keeps the default name "Init".
    EXPECT_EQ (target.programName (8), "Init");
}

TEST (ProgramBank, DocumentsThatAreNoPatchChangeNothing)
{
    ProgramBank bank;
    fillDistinctly (bank, 2, 1);
    const auto before = bankText (bank);

    // A wrong root tag, a root with no children and a root holding only text: each parses as XML
    // but is not a patch.
    for (const auto* text : { "<other><Properties/></other>", "<orvanePatch/>", "<orvanePatch>text</orvanePatch>" })
    {
        SCOPED_TRACE (text);
        const auto document = parse (text);
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (bank.readBank (*document), std::nullopt);
        // differsFrom answers false for a document that is not a patch, rather than reporting a
        // change.
        EXPECT_FALSE (bank.differsFrom (*document));
    }
    EXPECT_FALSE (bank.readCurrentProgram (*parse ("<other/>")));
    // None of the failed reads changed anything: the bank's full text matches the snapshot.
    EXPECT_EQ (bankText (bank), before);
}

TEST (ProgramBank, LiveChannelDocumentDiffersOnlyAfterAChange)
{
    ProgramBank bank;
    fillDistinctly (bank, 5, 1);
    juce::XmlElement document (patch::rootTag);
    // The document written from the live channel; differsFrom is compared against it right away
    // and after one edit.
    bank.writeLiveChannel (document);

    EXPECT_FALSE (bank.differsFrom (document));
    // A step of 0.001 is enough for differsFrom to report a change, so the comparison is not loose
    // at that scale.
    bank.setLiveValue (outputVol, bank.liveValue (outputVol) + 0.001f);
    EXPECT_TRUE (bank.differsFrom (document));
}

TEST (PresetDocument, ReadsValuesInOrderOnlyForThisProduct)
{
    // Each case holds a document text, the result expected from readPresetDocument and how many
    // values it must return.
    struct Case
    {
        const char* text;
        PatchLoadResult result;
        size_t numValues;
    };
    // A matching product with p="1.0" loads both values; p="2.0" gives newerVersion yet still
    // returns its value; another deviceProductID gives wrongProduct with no values; a patch
    // without Properties, or a wrong root, gives notAPatch.
    const Case cases[] = {
        { R"(<orvanePatch><Properties deviceProductID="com.orvane.UMA-TQ3" v="1.0.5" p="1.0">)"
          R"(<Value property="outputVol">0.25</Value><Value property="inputVol">0.75</Value></Properties></orvanePatch>)",
          PatchLoadResult::loaded, 2 },
        { R"(<orvanePatch><Properties deviceProductID="com.orvane.UMA-TQ3" v="1.0.5" p="2.0">)"
          R"(<Value property="outputVol">0.25</Value></Properties></orvanePatch>)",
          PatchLoadResult::newerVersion, 1 },
        { R"(<orvanePatch><Properties deviceProductID="com.other"><Value property="outputVol">0.25</Value></Properties></orvanePatch>)",
          PatchLoadResult::wrongProduct, 0 },
        { R"(<orvanePatch><DeviceName/></orvanePatch>)", PatchLoadResult::notAPatch, 0 },
        { R"(<other><Properties deviceProductID="com.orvane.UMA-TQ3"/></other>)", PatchLoadResult::notAPatch, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto preset = patch::readPresetDocument (*parse (c.text));
        EXPECT_EQ (preset.result, c.result);
        ASSERT_EQ (preset.values.size(), c.numValues);
    }

    // Values come back in document order: outputVol first, then inputVol.
    const auto preset = patch::readPresetDocument (*parse (cases[0].text));
    EXPECT_EQ (preset.values[0].index, outputVol);
    EXPECT_FLOAT_EQ (preset.values[0].value, 0.25f);
    EXPECT_EQ (preset.values[1].index, inputVol);
}
} // namespace
