// What processing does to a block, seen from the host: levels, ramps, power
// switch and polarity. The equaliser stages are switched off before the plug-in
// is prepared, so the assertions hold whatever the equaliser models do; a
// constant input keeps them independent of any filtering the chain does at rest.
#include "PluginHostFixture.h"

#include <cmath>

namespace uma::hosttest
{
namespace
{
constexpr float relativeTolerance = 1.0e-4f;

// Settles the plug-in, then returns the output of the last frame for a constant input of 1.
float steadyGain (vst2host::Vst2Plugin& plugin, int numFrames)
{
    const auto output = render (plugin, constantSignal (1.0f, numFrames), 512);
    EXPECT_FLOAT_EQ (output.channels[0].back(), output.channels[1].back()) << "both channels alike";
    return output.channels[0].back();
}

struct LevelCase
{
    const char* name;
    float inputVolume;
    float outputVolume;
    float autoLevel;
    float phase;
    float expectedGain;
};

class SteadyLevel : public LoadedPlugin, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P (SteadyLevel, MatchesTheLevelControls)
{
    const auto& c = GetParam();
    plugin.setParameter (inputVol, c.inputVolume);
    plugin.setParameter (outputVol, c.outputVolume);
    plugin.setParameter (saturationAutoLevelOn, c.autoLevel);
    plugin.setParameter (phaseOn, c.phase);
    prepareWithEqualisersOff (44100.0, 512);

    EXPECT_NEAR (steadyGain (plugin, 8192), c.expectedGain, std::abs (c.expectedGain) * relativeTolerance);
}

const LevelCase levelCases[] = {
    { "Defaults", 0.5f, 0.5f, 0.0f, 0.0f, 1.0f },
    { "OutputPlus20dB", 0.5f, 1.0f, 0.0f, 0.0f, 10.0f },
    { "OutputMinus20dB", 0.5f, 0.0f, 0.0f, 0.0f, 0.1f },
    { "OutputPlus10dB", 0.5f, 0.75f, 0.0f, 0.0f, 3.16227766f },
    { "InputPlus20dB", 1.0f, 0.5f, 0.0f, 0.0f, 10.0f },
    { "InputMinus10dB", 0.25f, 0.5f, 0.0f, 0.0f, 0.316227766f },
    { "AutoLevelCancelsInput", 1.0f, 0.5f, 1.0f, 0.0f, 1.0f },
    { "AutoLevelCancelsInputNotOutput", 0.0f, 1.0f, 1.0f, 0.0f, 10.0f },
    { "PolarityInverted", 0.5f, 0.5f, 0.0f, 1.0f, -1.0f },
    { "PolarityAndOutput", 0.5f, 0.75f, 0.0f, 1.0f, -3.16227766f },
};
INSTANTIATE_TEST_SUITE_P (Levels, SteadyLevel, ::testing::ValuesIn (levelCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

struct RampCase
{
    double sampleRate;
    int gainRampLength;
};

class RampLength : public LoadedPlugin, public ::testing::WithParamInterface<RampCase>
{
};

// The output gain moves from 1 to 10 over the gain ramp's length, linearly in decibels
// (so that levels moving against each other never overshoot), the polarity from +1 to -1
// over half of it, passing 0 in the middle.
TEST_P (RampLength, FollowsTheSampleRate)
{
    const auto [sampleRate, length] = GetParam();
    prepareWithEqualisersOff (sampleRate, 512);
    const float restingGain = steadyGain (plugin, 2 * 8192);

    plugin.setParameter (outputVol, 1.0f);
    const auto rising = render (plugin, constantSignal (1.0f, 2 * length), 512).channels[0];

    const auto gainAfter = [&] (int advances)
    { return rising[static_cast<size_t> (advances - 1)] / restingGain; };
    const float firstStep = std::pow (10.0f, 1.0f / static_cast<float> (length));
    EXPECT_NEAR (gainAfter (1), firstStep, firstStep * relativeTolerance);
    EXPECT_NEAR (gainAfter (length / 2), 3.16227766f, 3.16227766f * relativeTolerance);
    EXPECT_NEAR (gainAfter (length), 10.0f, 10.0f * relativeTolerance);
    EXPECT_NEAR (gainAfter (2 * length), 10.0f, 10.0f * relativeTolerance);

    plugin.setParameter (phaseOn, 1.0f);
    const auto turning = render (plugin, constantSignal (1.0f, length), 512).channels[0];

    const auto phaseAfter = [&] (int advances)
    { return turning[static_cast<size_t> (advances - 1)] / (10.0f * restingGain); };
    EXPECT_NEAR (phaseAfter (length / 4), 0.0f, 1.0e-5f);
    EXPECT_NEAR (phaseAfter (length / 2), -1.0f, relativeTolerance);
    EXPECT_NEAR (phaseAfter (length), -1.0f, relativeTolerance);
}

const RampCase rampCases[] = {
    { 8000.0, 1024 },
    { 32000.0, 1024 },
    { 44100.0, 2048 },
    { 48000.0, 2048 },
    { 96000.0, 4096 },
    { 192000.0, 8192 },
    { 384000.0, 8192 },
};
INSTANTIATE_TEST_SUITE_P (SampleRates, RampLength, ::testing::ValuesIn (rampCases),
                          [] (const auto& info)
                          { return std::to_string (static_cast<int> (info.param.sampleRate)); });

using ProcessingTest = LoadedPlugin;

TEST_F (ProcessingTest, PowerOffPassesTheInputUntouched)
{
    plugin.setParameter (bypass, 0.0f);
    plugin.setParameter (outputVol, 1.0f);
    plugin.setParameter (phaseOn, 1.0f);
    plugin.prepare (44100.0, 256);

    const auto input = noiseSignal (3000, 7);
    const auto output = render (plugin, input, 256);

    EXPECT_EQ (output.channels[0], input.channels[0]);
    EXPECT_EQ (output.channels[1], input.channels[1]);
}

TEST_F (ProcessingTest, ZeroSampleBlocksAreSafeAndChangeNothing)
{
    prepareWithEqualisersOff (44100.0, 512);
    auto buffers = constantSignal (0.5f, 1);
    float* channels[] = { buffers.channels[0].data(), buffers.channels[1].data() };

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (plugin.process (channels, channels, 0));

    EXPECT_EQ (buffers.channels[0][0], 0.5f);

    EXPECT_NEAR (steadyGain (plugin, 4096), 1.0f, relativeTolerance);
}

// The level path ramps per sample, so how the host cuts the stream into blocks
// must not change the result.
TEST_F (ProcessingTest, BlockSizeDoesNotChangeTheLevelPath)
{
    const auto input = noiseSignal (5000, 11);
    std::vector<std::vector<float>> results;

    for (int blockSize : { 1, 7, 64, 4096 })
    {
        vst2host::Vst2Plugin fresh;
        ASSERT_TRUE (fresh.load (UMA_PLUGIN_PATH)) << fresh.error();
        fresh.setParameter (meqOn, 0.0f);
        fresh.setParameter (eqpOn, 0.0f);
        fresh.prepare (48000.0, blockSize);
        fresh.setParameter (outputVol, 0.9f);
        fresh.setParameter (phaseOn, 1.0f);

        results.push_back (render (fresh, input, blockSize).channels[1]);
    }

    for (size_t i = 1; i < results.size(); ++i)
        EXPECT_EQ (results[i], results[0]) << "block size variant " << i;
}

// With the default settings (equalisers on), silence in gives silence out,
// never subnormal numbers.
TEST_F (ProcessingTest, SilenceStaysSilentWithoutSubnormals)
{
    plugin.prepare (44100.0, 512);
    plugin.setParameter (outputVol, 1.0f);

    const auto output = render (plugin, constantSignal (0.0f, 16384), 512);

    for (const auto& channel : output.channels)
        for (float sample : channel)
        {
            ASSERT_NE (std::fpclassify (sample), FP_SUBNORMAL);
            ASSERT_LT (std::abs (sample), 1.0e-10f);
        }
}

} // namespace
} // namespace uma::hosttest
