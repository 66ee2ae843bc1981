// Host chunks (bank and program) and the A/B channels.

#include "StateTestSupport.h"

#include <cstring>

using namespace uma;
using uma::test::distinctPresetPath;
using uma::test::distinctValue;

namespace
{
// Silences deprecation warnings up to the matching end macro, since these tests call processor
// methods that are declared deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

juce::MemoryBlock bankChunk (UMA_TQ3AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    // `getStateInformation` gives the bank chunk, which holds all programs;
    // `getCurrentProgramStateInformation` gives only the current program.
    processor.getStateInformation (chunk);
    return chunk;
}

TEST (HostChunk, LayoutIsMagicLengthOneLineDocumentAndZero)
{
    UMA_TQ3AudioProcessor processor;
    // Checks both the bank chunk and the program chunk.
    for (const bool bank : { true, false })
    {
        juce::MemoryBlock chunk;
        if (bank)
            processor.getStateInformation (chunk);
        else
            processor.getCurrentProgramStateInformation (chunk);

        const auto* bytes = static_cast<const unsigned char*> (chunk.getData());
        // More than 9 bytes means the header, at least one byte of text and the closing zero are
        // all present.
        ASSERT_GT (chunk.getSize(), 9u);
        const unsigned char magic[] = { 0x56, 0x43, 0x32, 0x21 };
        EXPECT_EQ (std::memcmp (bytes, magic, 4), 0);

        // Reads the length little-endian, widening the top byte before the shift by 24.
        const uint32_t length = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<uint32_t> (bytes[7]) << 24);
        EXPECT_EQ (length, chunk.getSize() - 9);
        EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

        // The text is exactly `length` bytes after the 8-byte header.
        const std::string text (reinterpret_cast<const char*> (bytes) + 8, length);
        // The document must be one line with no embedded zero bytes and no XML declaration.
        EXPECT_EQ (text.find ('\0'), std::string::npos);
        EXPECT_EQ (text.find ('\n'), std::string::npos);
        EXPECT_EQ (text.find ('\r'), std::string::npos);
        EXPECT_EQ (text.find ("<?xml"), std::string::npos);
        // A fresh processor has program 0 active with channel A live, preset `Init.ut3p`, and
        // `bypass` and `inputVol` as its first two values. A program chunk has no `Preset`
        // element: `activeChannel` sits on `Properties`.
        const std::string start = bank ? "<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName><Properties "
                                         "deviceProductID=\"com.orvane.UMA-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\" "
                                         "activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"0\"><Channel channel=\"0\" "
                                         "presetPath=\"Init.ut3p\"><Value property=\"bypass\" type=\"boolean\">true</Value>"
                                         "<Value property=\"inputVol\" type=\"number\">0.50000</Value>"
                                       : "<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName><Properties "
                                         "deviceProductID=\"com.orvane.UMA-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\" "
                                         "activeChannel=\"0\"><Channel channel=\"0\" presetPath=\"Init.ut3p\">";
        EXPECT_EQ (text.substr (0, start.size()), start);
        // 14 is the length of the closing tag.
        EXPECT_EQ (text.substr (text.size() - 14), "</orvanePatch>");
    }
}

TEST (HostChunk, BankRoundTripReproducesEveryProgramInAFreshInstance)
{
    UMA_TQ3AudioProcessor source;
    // The checks below expect this to leave program 7 current with channel 1 live, and every
    // program and channel holding the `distinctValue` and `distinctPresetPath` values.
    uma::test::fillDistinctly (source, 7, 1);
    const auto chunk = bankChunk (source);

    UMA_TQ3AudioProcessor restored;
    // The listener is attached only for the duration of the restore, so it records only what the
    // restore sends.
    uma::test::RecordingListener listener;
    restored.addListener (&listener);
    restored.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    restored.removeListener (&listener);

    EXPECT_EQ (restored.getCurrentProgram(), 7);
    EXPECT_EQ (restored.getActiveChannel(), 1);
    // A restore sets all three flags, even though it sends no parameter changes to listeners.
    EXPECT_TRUE (restored.presetChanged && restored.parametersChanged && restored.channelChanged);
    // A restore the host asked for is no edit (RestoreNotificationTest follows the display update).
    EXPECT_TRUE (listener.changes.empty());
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (restored.getCurrentValue (i), distinctValue (7, 1, i));
    EXPECT_TRUE (uma::test::stateOf (restored) == uma::test::stateOf (source));

    // Every program, both channels, exactly.
    for (int program = 0; program < UMA_TQ3AudioProcessor::numPrograms; ++program)
    {
        restored.setCurrentProgram (program);
        // Program 7 came back with B live; the filled programs alternate their live channel by
        // parity.
        EXPECT_EQ (restored.getActiveChannel(), program == 7 ? 1 : program % 2) << program;
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ (restored.getPresetName (channel), distinctPresetPath (program, channel));
            // Switching makes the channel live, so `getParameter` reads that channel's values.
            restored.switchChannel (channel);
            for (int i = 0; i < numParameters; ++i)
                ASSERT_EQ (restored.getParameter (i), distinctValue (program, channel, i)) << program << "/" << channel << "/" << i;
        }
    }
}

TEST (HostChunk, ProgramChunkRestoresIntoTheCurrentProgram)
{
    UMA_TQ3AudioProcessor processor;
    uma::test::fillDistinctly (processor, 3, 1);
    juce::MemoryBlock chunk;
    processor.getCurrentProgramStateInformation (chunk);

    // Moves to program 7 with A live and clears the flags, so the checks see only what the restore
    // sets.
    processor.setCurrentProgram (7);
    processor.switchChannel (0);
    processor.presetChanged = processor.parametersChanged = processor.channelChanged = false;
    processor.setCurrentProgramStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

    EXPECT_EQ (processor.getCurrentProgram(), 7);
    // The live channel comes from the chunk, program 3's B.
    EXPECT_EQ (processor.getActiveChannel(), 1);
    EXPECT_TRUE (processor.presetChanged && processor.parametersChanged && processor.channelChanged);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_EQ (processor.getPresetName (channel), distinctPresetPath (3, channel));
        processor.switchChannel (channel);
        for (int i = 0; i < numParameters; ++i)
            EXPECT_EQ (processor.getParameter (i), distinctValue (3, channel, i));
    }

    // Program 3 itself is untouched, and so is program 6.
    processor.setCurrentProgram (6);
    EXPECT_EQ (processor.getPresetName (0), distinctPresetPath (6, 0));
    EXPECT_EQ (processor.getParameter (inputVol), distinctValue (6, 0, inputVol));
}

//==============================================================================================
class Channels : public testing::Test
{
protected:
    // A fresh processor for each test.
    UMA_TQ3AudioProcessor processor;
};

TEST_F (Channels, SwitchingEditingBAndSwitchingBack)
{
    uma::test::RecordingListener listener;
    processor.addListener (&listener);
    // Switching to B sends one change per parameter and one display update.
    processor.switchChannel (1);
    EXPECT_EQ (processor.getActiveChannel(), 1);
    EXPECT_EQ (listener.changes.size(), static_cast<size_t> (numParameters));
    EXPECT_EQ (listener.displayUpdates, 1);
    EXPECT_TRUE (processor.presetChanged && processor.parametersChanged);
    processor.removeListener (&listener);

    processor.setParameter (meqLowPeak, 0.625f);
    processor.switchChannel (0);
    // Channel A still holds its value from before the edit, so the edit on B stayed on B.
    EXPECT_EQ (processor.getParameter (meqLowPeak), 0.0f);
    EXPECT_EQ (processor.getCurrentValue (meqLowPeak), 0.0f);

    processor.switchChannel (1);
    EXPECT_EQ (processor.getParameter (meqLowPeak), 0.625f);
    EXPECT_EQ (processor.getCurrentValue (meqLowPeak), 0.625f);
}

TEST_F (Channels, CopyFollowsTheLiveChannelAndKeepsPresetNames)
{
    processor.setCurrentPresetName ("A.ut3p");
    processor.setParameter (eqpLowBoost, 0.25f);
    processor.switchChannel (1);
    processor.setCurrentPresetName ("B.ut3p");
    processor.setParameter (eqpLowBoost, 0.75f);
    processor.switchChannel (0);

    uma::test::RecordingListener listener;
    processor.addListener (&listener);
    processor.presetChanged = processor.parametersChanged = processor.channelChanged = false;
    // Copying into the channel that is not live sends nothing and sets no flag.
    processor.copyChannel (processor.getActiveChannel(), 1); // A to B
    EXPECT_TRUE (listener.changes.empty());
    EXPECT_FALSE (processor.presetChanged || processor.parametersChanged || processor.channelChanged);
    processor.removeListener (&listener);

    processor.switchChannel (1);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (processor.getParameter (i), i == eqpLowBoost ? 0.25f : parameterDefault (i));
    EXPECT_EQ (processor.getCurrentPresetName(), "B.ut3p");
    EXPECT_EQ (processor.getPresetName (0), "A.ut3p");

    // B to A while B is live.
    processor.setParameter (eqpLowBoost, 0.5f);
    // Copying from the live channel B into A.
    processor.copyChannel (processor.getActiveChannel(), 0);
    processor.switchChannel (0);
    EXPECT_EQ (processor.getParameter (eqpLowBoost), 0.5f);
}

TEST_F (Channels, OutOfRangeChannelsChangeNothing)
{
    processor.setParameter (eqpLowBoost, 0.25f);
    const auto before = uma::test::stateOf (processor);
    // Only channels 0 and 1 exist; each call with another index must change nothing, and the name
    // asked for comes back empty.
    for (const int channel : { -1, 2, 1000 })
    {
        processor.switchChannel (channel);
        processor.copyChannel (channel, 0);
        processor.copyChannel (0, channel);
        EXPECT_EQ (processor.getPresetName (channel), juce::String());
    }
    // One comparison of the whole state covers all nine calls.
    EXPECT_TRUE (uma::test::stateOf (processor) == before);
}

TEST_F (Channels, PresetNamesPerChannelAndProgramNamesFollowTheLiveOne)
{
    // The program name is the preset path without its folder and extension.
    processor.setCurrentPresetName ("Mastering\\Warm.ut3p");
    EXPECT_EQ (processor.getProgramName (0), "Warm");
    EXPECT_EQ (processor.getPresetName (0), "Mastering\\Warm.ut3p");
    EXPECT_EQ (processor.getPresetName (1), "Init.ut3p");

    processor.switchChannel (1);
    EXPECT_EQ (processor.getCurrentPresetName(), "Init.ut3p");
    // The program name follows the live channel, which is now B with its `Init.ut3p`.
    EXPECT_EQ (processor.getProgramName (0), "Init");
    processor.setCurrentPresetName ("Bright.old.ut3p");
    EXPECT_EQ (processor.getProgramName (0), "Bright.old");

    processor.switchChannel (0);
    EXPECT_EQ (processor.getProgramName (0), "Warm");
    // Program 1 was never touched and keeps `Init`.
    EXPECT_EQ (processor.getProgramName (1), "Init");
}

// Ends the warning suppression opened at the start of the namespace.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
