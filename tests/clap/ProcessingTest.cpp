// The CLAP library sounds as the VST 2.4 library does, bit for bit, at every rate and block
// size, mono and stereo; parameter events take effect at their frame; the plug-in starts
// again at another rate.
#include "HostedClap.h"

#include "HostedVst2.h"
#include "parameters/ParameterTable.h"

namespace uma::clap::test
{
namespace
{
// One run's configuration; nameOf turns it into a test name such as
// "StereoAt44100HzIn512FrameBlocks".
struct Run
{
    int channels;
    double sampleRate;
    int blockSize;
};

std::string nameOf (const testing::TestParamInfo<Run>& info)
{
    // The rate is truncated to an integer, so 44100.0 shows as "44100".
    return (info.param.channels == 1 ? std::string ("Mono") : std::string ("Stereo")) + "At"
           + std::to_string (static_cast<int> (info.param.sampleRate)) + "HzIn" + std::to_string (info.param.blockSize)
           + "FrameBlocks";
}

class ClapProcessing : public testing::TestWithParam<Run>
{
};

TEST_P (ClapProcessing, EqualsTheVst2LibraryBitForBit)
{
    const auto [channels, sampleRate, blockSize] = GetParam();
    // A quarter second, at least a few blocks.
    const int frames = std::max (static_cast<int> (sampleRate) / 4, 3 * blockSize + 17);
    const auto input = testSignal (channels, frames, sampleRate);

    const auto vst2 = loadVst2 (channels, sampleRate, blockSize);
    ASSERT_NE (vst2, nullptr);
    uma::test::setParameters (*vst2, nonDefaultSettings());
    // The VST 2.4 library gets the settings before processing and the CLAP plug-in gets them as
    // events at frame 0 of its first block, so both use them from the first frame.
    const auto expected = uma::test::processInBlocks (*vst2, input, blockSize);

    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    if (channels == 1)
    {
        // Mono needs the one-channel ports configuration, selected before activating; stereo uses
        // the default configuration.
        ASSERT_TRUE (plugin->selectPortsConfig (1));
    }
    ASSERT_TRUE (plugin->activate (sampleRate, 1, static_cast<uint32_t> (blockSize)));
    const auto output = processInBlocks (*plugin, input, blockSize, eventsFor (*plugin, nonDefaultSettings()));

    EXPECT_EQ (firstDifference (output, expected), -1);
    EXPECT_EQ (firstDifference (output, input), 0) << "the settings change the sound from the first frame";
}

// Ten runs: five rates from 44.1 to 192 kHz, blocks from 1 to 4096 frames including the uneven
// 333, and mono and stereo.
INSTANTIATE_TEST_SUITE_P (Formats, ClapProcessing,
                          testing::Values (Run { 2, 44100.0, 512 }, Run { 1, 44100.0, 512 }, Run { 2, 48000.0, 1 },
                                           Run { 1, 48000.0, 1 }, Run { 2, 88200.0, 64 }, Run { 2, 96000.0, 4096 },
                                           Run { 1, 96000.0, 4096 }, Run { 2, 176400.0, 333 }, Run { 2, 192000.0, 4096 },
                                           Run { 1, 192000.0, 128 }),
                          nameOf);

// An event at offset k in a block changes the output from frame k on, and not before: the
// same as the VST 2.4 library given the block in two parts with the value set between them.
class ClapEventOffsets : public testing::TestWithParam<uint32_t>
{
};

TEST_P (ClapEventOffsets, TakeEffectFromTheirFrameOn)
{
    const uint32_t offset = GetParam();
    constexpr int blockSize = 256;
    constexpr double sampleRate = 48000.0;
    const auto input = testSignal (2, blockSize, sampleRate);
    const std::vector<Setting> change { { outputVol, 0.9f }, { phaseOn, 1.0f } };

    const auto vst2 = loadVst2 (2, sampleRate, blockSize);
    ASSERT_NE (vst2, nullptr);
    // The reference splits the input at the offset: the VST 2.4 library processes the first part,
    // takes the change, then processes the rest.
    Channels before (2), after (2);
    for (size_t c = 0; c < 2; ++c)
    {
        before[c].assign (input[c].begin(), input[c].begin() + offset);
        after[c].assign (input[c].begin() + offset, input[c].end());
    }
    // At offset 0 the first part is empty, so two empty channels stand in for its output and the
    // rest is appended to them.
    auto expected = before[0].empty() ? Channels (2) : uma::test::processInBlocks (*vst2, before, blockSize);
    uma::test::setParameters (*vst2, change);
    if (! after[0].empty())
    {
        const auto rest = uma::test::processInBlocks (*vst2, after, blockSize);
        for (size_t c = 0; c < 2; ++c)
            expected[c].insert (expected[c].end(), rest[c].begin(), rest[c].end());
    }

    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->activate (sampleRate, 1, blockSize));
    const auto output = processInBlocks (*plugin, input, blockSize, eventsFor (*plugin, change, offset));
    EXPECT_EQ (firstDifference (output, expected), -1);

    // Against the block without the event: the same before k, different from k on.
    const auto unchanged = createPlugin();
    ASSERT_NE (unchanged, nullptr);
    ASSERT_TRUE (unchanged->activate (sampleRate, 1, blockSize));
    const auto withoutEvent = processInBlocks (*unchanged, input, blockSize);
    // Offset 256 equals the block size, so the event lies past the block's end. Such events apply
    // after the audio, so the whole block matches the run without it.
    if (offset < blockSize)
        EXPECT_EQ (firstDifference (output, withoutEvent), static_cast<long> (offset));
    else
        EXPECT_EQ (firstDifference (output, withoutEvent), -1);
}

// Offsets cover the first frame, the next, both sides of 64, a middle frame, the last frame and
// one past the end.
INSTANTIATE_TEST_SUITE_P (Formats, ClapEventOffsets, testing::Values (0u, 1u, 63u, 64u, 100u, 255u, 256u),
                          [] (const testing::TestParamInfo<uint32_t>& info)
                          { return "AtFrame" + std::to_string (info.param); });

TEST (ClapProcessingCalls, EventsInAnEmptyBlockAndWithoutAudioApply)
{
    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->activate (48000.0, 1, 512));
    const auto outputId = idOf (*plugin, outputVol);

    Channels none (2);
    // A zero-frame call with empty buffers still applies its events.
    EXPECT_EQ (plugin->process (none, none, 0, { { clapabi::eventParamValue, 0, outputId, 6.0 } }), clapabi::processContinue);
    EXPECT_EQ (plugin->value (outputId), 6.0);

    // Events past the block's end still apply, after its audio.
    Channels input = testSignal (2, 32, 48000.0), output (2, std::vector<float> (32));
    // The event is at frame 40 of a 32-frame block.
    EXPECT_EQ (plugin->process (input, output, 32, { { clapabi::eventParamValue, 40, outputId, -6.0 } }),
               clapabi::processContinue);
    EXPECT_EQ (plugin->value (outputId), -6.0);

    // Too few channels for the selected ports: refused, not read out of bounds.
    Channels one (1, std::vector<float> (32));
    // The default ports are stereo, so a one-channel buffer is too few.
    EXPECT_EQ (plugin->process (one, one, 32), clapabi::processError);
}

TEST (ClapProcessingCalls, InPlaceBuffersGiveTheSameOutput)
{
    const auto input = testSignal (2, 4800, 48000.0);
    const auto separate = createPlugin(), inPlace = createPlugin();
    ASSERT_NE (separate, nullptr);
    ASSERT_NE (inPlace, nullptr);
    ASSERT_TRUE (separate->activate (48000.0, 1, 4800));
    ASSERT_TRUE (inPlace->activate (48000.0, 1, 4800));

    // buffers starts as a copy of the input and is overwritten by the in-place call.
    Channels output (2, std::vector<float> (4800)), buffers = input;
    ASSERT_EQ (separate->process (input, output, 4800, eventsFor (*separate, nonDefaultSettings())), clapabi::processContinue);
    ASSERT_EQ (inPlace->processInPlace (buffers, 4800, eventsFor (*inPlace, nonDefaultSettings())), clapabi::processContinue);
    EXPECT_EQ (firstDifference (buffers, output), -1);
}

// A host that moves the plug-in to another rate deactivates and activates it again.
TEST (ClapProcessingCalls, ActivatingAtAnotherRateSoundsAsTheVst2LibraryPreparedAgain)
{
    // A tenth of a second at each rate: 4410 frames at 44.1 kHz and 9600 at 96 kHz.
    const auto first = testSignal (2, 4410, 44100.0), second = testSignal (2, 9600, 96000.0);

    const auto vst2 = loadVst2 (2, 44100.0, 512);
    ASSERT_NE (vst2, nullptr);
    uma::test::setParameters (*vst2, nonDefaultSettings());
    // The output is discarded; this only brings the VST 2.4 library to the state the CLAP plug-in
    // has before its rate changes.
    uma::test::processInBlocks (*vst2, first, 512);
    vst2->prepare (96000.0, 512);
    const auto expected = uma::test::processInBlocks (*vst2, second, 512);

    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->activate (44100.0, 1, 512));
    processInBlocks (*plugin, first, 512, eventsFor (*plugin, nonDefaultSettings()));
    plugin->deactivate();
    ASSERT_TRUE (plugin->activate (96000.0, 1, 512));
    EXPECT_EQ (firstDifference (processInBlocks (*plugin, second, 512), expected), -1);

    // Activating while already active is refused, as are a zero rate and a zero maximum block
    // size.
    EXPECT_FALSE (plugin->activate (48000.0, 1, 512)) << "already active";
    plugin->deactivate();
    EXPECT_FALSE (plugin->activate (0.0, 1, 512));
    EXPECT_FALSE (plugin->activate (48000.0, 1, 0));
}
} // namespace
} // namespace uma::clap::test
