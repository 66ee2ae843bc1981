// Where the sound starts: control ports that the host sets before the first block sound
// from frame 0, as the VST 2.4 library sounds with the same values set before it starts;
// later changes glide.

#include "HostedVst2.h"
#include "Lv2TestHost.h"

#include "lv2/ControlPorts.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace uma::lv2test
{
namespace
{
constexpr int numBlocks = 60; // 80 ms at 48 kHz: longer than every glide

// Values that the control ports carry exactly (a level of -10 dB, knob positions, selector
// positions), away from the defaults.
const std::vector<test::Setting> settings {
    { outputVol, 0.25f },
    { inputVol, 0.625f },
    { saturationOn, 1.0f },
    { meqLowPeak, 0.5f },
    { meqMidFreq, 0.3f },
    { meqMidDip, 0.75f },
    { eqpLowFreq, 2.0f / 3.0f },
    { eqpLowBoost, 0.5f },
    { eqpHighBoost, 0.25f },
    { eqpHighBoostFreq, 0.5f },
    { phaseOn, 1.0f },
};

// Two channels of uniform noise in [-0.5, 0.5), numBlocks × 64 = 3840 frames each.
test::Channels noise()
{
    // A fixed seed, so every run gets the same input.
    std::mt19937 random (23);
    std::uniform_real_distribution<float> sample (-0.5f, 0.5f);
    test::Channels input (2, std::vector<float> (numBlocks * RunningPlugin::blockSize));
    for (auto& channel : input)
        for (auto& value : channel)
            value = sample (random);
    return input;
}

// Renders the same input through the VST 2.4 library with the settings applied before prepare; if
// it fails to load or to take two channels, the result is empty and the test's size check fails.
test::Channels renderWithVst2 (const test::Channels& input)
{
    vst2host::Vst2Plugin plugin;
    if (! test::loadOrFail (plugin, UMA_VST2_PATH) || ! test::chooseChannels (plugin, 2))
        return {};
    test::setParameters (plugin, settings);
    // The same rate and block size as the LV2 run, so the frames line up one to one.
    plugin.prepare (48000.0, RunningPlugin::blockSize);
    return test::processInBlocks (plugin, input, RunningPlugin::blockSize);
}

class Lv2StartingValues : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (plugin.isValid()); }

    // Each port is found by its parameter's identifier used as the symbol.
    void setPorts (const std::vector<test::Setting>& values)
    {
        for (const auto& setting : values)
            plugin.controlPort (parameterIdentifier (setting.index)) = lv2::portValueOf (setting.index, setting.value);
    }

    // One block of the input from frame `first` on, through the plug-in, appended to output.
    void runBlock (const test::Channels& input, int first, test::Channels& output)
    {
        // first must leave 64 frames in the input; block b starts at frame b × 64.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto begin = input[static_cast<size_t> (channel)].begin() + first;
            plugin.audioPort ("audio_in_" + std::to_string (channel + 1)).assign (begin, begin + RunningPlugin::blockSize);
        }
        plugin.run();
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto& out = plugin.audioPort ("audio_out_" + std::to_string (channel + 1));
            output[static_cast<size_t> (channel)].insert (output[static_cast<size_t> (channel)].end(), out.begin(), out.end());
        }
    }

    PluginWorld world;
    UridMap urids;
    RunningPlugin plugin { world, urids };
};

TEST_F (Lv2StartingValues, PortsSetBeforeTheFirstRunSoundFromFrameZeroAsInTheVst2Library)
{
    const auto input = noise();
    setPorts (settings);

    test::Channels output (2);
    // All 60 blocks, none with queued messages, so the ports set before the first run are the only
    // change.
    for (int block = 0; block < numBlocks; ++block)
        runBlock (input, block * RunningPlugin::blockSize, output);

    const auto reference = renderWithVst2 (input);
    ASSERT_EQ (reference.size(), 2u);
    // Exact equality at every frame: the LV2 output must match the VST 2.4 render bit for bit.
    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t frame = 0; frame < output[channel].size(); ++frame)
            ASSERT_EQ (output[channel][frame], reference[channel][frame]) << "channel " << channel << ", frame " << frame;
}

TEST_F (Lv2StartingValues, ALaterChangeGlides)
{
    // A constant 0.5 on both channels.
    const test::Channels level (2, std::vector<float> (numBlocks * RunningPlugin::blockSize, 0.5f));
    setPorts ({ { meqOn, 0.0f }, { eqpOn, 0.0f } });
    test::Channels output (2);
    // 59 blocks at the default level, so the start-up ripple has died out before the change.
    for (int block = 0; block < numBlocks - 1; ++block)
        runBlock (level, block * RunningPlugin::blockSize, output);
    ASSERT_NEAR (output[0].back(), 0.5f, 1e-4f) << "the oversampling filters have settled";

    setPorts ({ { outputVol, 0.25f } }); // -10 dB
    runBlock (level, (numBlocks - 1) * RunningPlugin::blockSize, output);

    // The first frame of the block that follows the change.
    const auto lastBlock = output[0].end() - RunningPlugin::blockSize;
    EXPECT_GT (*lastBlock, 0.49f) << "the level jumped instead of gliding";
    EXPECT_LT (output[0].back(), *lastBlock);
    // Still above the -10 dB target, 0.5 × 10^-0.5 ≈ 0.158, so the glide has not finished within
    // 64 frames.
    EXPECT_GT (output[0].back(), 0.5f * std::pow (10.0f, -0.5f));
}
} // namespace
} // namespace uma::lv2test
