#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace uma;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
// Above 68.1 kHz the chain runs at the host rate, where all stages off give the input
// back exactly: the level path can be observed sample by sample.
constexpr double directRate = 96000.0;
constexpr int directGainRamp = 4096;

struct LevelPathFixture : ::testing::Test
{
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    juce::MidiBuffer midi;

    void SetUp() override
    {
        host.setParameter (meqOn, 0.0f);
        host.setParameter (eqpOn, 0.0f);
        host.prepareToPlay (directRate, 512);
    }

    // Runs `numSamples` of a constant through the processor in blocks; returns channel 0.
    std::vector<float> run (int numSamples, float input = 1.0f, int blockSize = 512)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int done = 0; done < numSamples; done += blockSize)
        {
            const int n = std::min (blockSize, numSamples - done);
            buffer.setSize (2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, n);
            host.processBlock (buffer, midi);
            const float left = buffer.getSample (0, n - 1), right = buffer.getSample (1, n - 1);
            EXPECT_TRUE (left == right || (std::isnan (left) && std::isnan (right)));
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }
        return out;
    }
};
} // namespace

TEST_F (LevelPathFixture, DefaultsGiveTheInputBack)
{
    for (float v : run (2000, 0.25f))
        EXPECT_EQ (v, 0.25f);
}

// Along the logarithm of the gain (in decibels, linearly), so that levels moving in opposite
// directions never multiply to more than they give before and after.
TEST_F (LevelPathFixture, InputGainRampsAlongItsDecibelsOverTheGainRamp)
{
    host.setParameter (inputVol, 1.0f);
    const auto out = run (directGainRamp + 100);
    for (int i : { 0, 1, 1000, 2047, 4095 })
    {
        const double decibels = 20.0 * (i + 1) / directGainRamp;
        EXPECT_NEAR (out[static_cast<size_t> (i)], std::pow (10.0, decibels / 20.0), 2e-4 * std::pow (10.0, decibels / 20.0)) << i;
    }
    EXPECT_NEAR (out.back(), 10.0f, 1e-3f);
    EXPECT_EQ (out[directGainRamp + 10], out.back()); // at rest after L samples
}

TEST_F (LevelPathFixture, AutoLevelCancelsTheInputGainAtEverySample)
{
    host.setParameter (saturationAutoLevelOn, 1.0f);
    run (512);
    host.setParameter (inputVol, 1.0f);
    for (float v : run (directGainRamp + 512))
        EXPECT_NEAR (v, 1.0f, 1e-5f);
}

// Auto level switched while the input level moves from one end of its range to the other.
struct AutoLevelSwitch
{
    const char* name;
    bool autoLevelBefore, autoLevelAfter;
    float inputBefore, inputAfter; // inputVol: 0 is -20 dB, 1 is +20 dB
};

std::string switchName (const ::testing::TestParamInfo<AutoLevelSwitch>& info) { return info.param.name; }

class AutoLevelSwitchTest : public LevelPathFixture, public ::testing::WithParamInterface<AutoLevelSwitch>
{
};

// The overall gain moves steadily from its value before to its value after, and at every
// frame the make-up after the chain is at most what the gain that frame went in with calls
// for. A make-up ramping on its own from +20 dB to 0 while the drive rises
// from -20 dB would still add +10 dB halfway, behind a drive already at 0 dB: through the
// saturation, louder than before or after.
TEST_P (AutoLevelSwitchTest, MakeUpNeverExceedsThePresentDrive)
{
    const auto& c = GetParam();
    const auto decibelsOfInput = [] (float value)
    { return 40.0 * value - 20.0; };
    host.setParameter (saturationAutoLevelOn, c.autoLevelBefore ? 1.0f : 0.0f);
    host.setParameter (inputVol, c.inputBefore);
    run (directGainRamp + 512);
    host.setParameter (inputVol, c.inputAfter);
    host.setParameter (saturationAutoLevelOn, c.autoLevelAfter ? 1.0f : 0.0f);
    const auto out = run (directGainRamp + 512);

    const double before = c.autoLevelBefore ? 0.0 : decibelsOfInput (c.inputBefore);
    const double after = c.autoLevelAfter ? 0.0 : decibelsOfInput (c.inputAfter);
    const double tolerance = 1e-3; // dB
    double previous = before;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = std::min (1.0, static_cast<double> (i + 1) / directGainRamp);
        const double drive = decibelsOfInput (c.inputBefore) + t * (decibelsOfInput (c.inputAfter) - decibelsOfInput (c.inputBefore));
        const double overall = 20.0 * std::log10 (out[i]);
        const double makeUp = overall - drive;
        ASSERT_LE (makeUp, std::max (0.0, -drive) + tolerance) << "frame " << i;
        ASSERT_GE (overall, std::min (before, after) - tolerance) << "frame " << i;
        ASSERT_LE (overall, std::max (before, after) + tolerance) << "frame " << i;
        ASSERT_GE ((overall - previous) * (after - before), -tolerance) << "frame " << i << " turns back";
        previous = overall;
    }
    EXPECT_NEAR (previous, after, tolerance);
}

INSTANTIATE_TEST_SUITE_P (
    Switches, AutoLevelSwitchTest,
    ::testing::Values (AutoLevelSwitch { "OffWhileTheDriveRises", true, false, 0.0f, 1.0f },
                       AutoLevelSwitch { "OffWhileTheDriveFalls", true, false, 1.0f, 0.0f },
                       AutoLevelSwitch { "OnWhileTheDriveRises", false, true, 0.0f, 1.0f },
                       AutoLevelSwitch { "OnWhileTheDriveFalls", false, true, 1.0f, 0.0f }),
    switchName);

TEST_F (LevelPathFixture, PolarityPassesThroughSilenceHalfway)
{
    host.setParameter (phaseOn, 1.0f);
    const auto out = run (directGainRamp);
    const int halfPhaseRamp = directGainRamp / 4;
    EXPECT_NEAR (out[static_cast<size_t> (halfPhaseRamp - 1)], 0.0f, 1e-6f);
    EXPECT_GT (out[static_cast<size_t> (halfPhaseRamp - 2)], 0.0f);
    EXPECT_LT (out[static_cast<size_t> (halfPhaseRamp)], 0.0f);
    EXPECT_EQ (out.back(), -1.0f);
}

TEST_F (LevelPathFixture, OutputGainReachesPlusTwentyDecibels)
{
    host.setParameter (outputVol, 1.0f);
    EXPECT_NEAR (run (directGainRamp + 64).back(), 10.0f, 1e-3f);
}

TEST_F (LevelPathFixture, PowerOffLeavesSamplesUntouchedAndFreezesRamps)
{
    host.setParameter (outputVol, 1.0f);
    host.setParameter (bypass, 0.0f);
    juce::AudioBuffer<float> buffer (2, 300);
    for (int i = 0; i < 300; ++i)
    {
        buffer.setSample (0, i, std::sin (0.01f * static_cast<float> (i)));
        buffer.setSample (1, i, -0.5f + 1e-3f * static_cast<float> (i));
    }
    juce::AudioBuffer<float> original (buffer);
    host.processBlock (buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ (buffer.getSample (c, i), original.getSample (c, i));

    // Switched on again, the output ramp starts from where it stood.
    host.setParameter (bypass, 1.0f);
    const auto out = run (1);
    EXPECT_LT (out[0], 1.01f);
}

TEST_F (LevelPathFixture, EmptyBlockIsSafe)
{
    juce::AudioBuffer<float> buffer (2, 0);
    host.processBlock (buffer, midi);
    host.setParameter (outputVol, 1.0f);
    host.processBlock (buffer, midi);
    EXPECT_NEAR (run (directGainRamp + 1).back(), 10.0f, 1e-3f);
}

TEST_F (LevelPathFixture, NonFiniteGainDoesNotStickForever)
{
    host.setParameter (outputVol, std::numeric_limits<float>::quiet_NaN());
    run (512);
    host.setParameter (outputVol, 0.5f);
    const auto out = run (directGainRamp * 2);
    EXPECT_EQ (out.back(), 1.0f);
}

TEST (ChannelLayouts, MonoInputIsCopiedToBothOutputs)
{
    for (float power : { 1.0f, 0.0f })
    {
        UMA_TQ3AudioProcessor processor;
        juce::AudioProcessor& host = processor;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (host.setBusesLayout (layout));
        host.setParameter (meqOn, 0.0f);
        host.setParameter (eqpOn, 0.0f);
        host.setParameter (bypass, power);
        host.prepareToPlay (directRate, 64);

        juce::AudioBuffer<float> buffer (2, 64);
        for (int i = 0; i < 64; ++i)
        {
            buffer.setSample (0, i, 0.01f * static_cast<float> (i));
            buffer.setSample (1, i, 123.0f);
        }
        juce::MidiBuffer midi;
        host.processBlock (buffer, midi);
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ (buffer.getSample (0, i), 0.01f * static_cast<float> (i));
            EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
        }
    }
}

TEST (ChannelLayouts, MonoInMonoOutRunsAlone)
{
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (host.setBusesLayout (layout));
    host.setParameter (meqOn, 0.0f);
    host.setParameter (eqpOn, 0.0f);
    host.setParameter (outputVol, 0.0f);
    host.prepareToPlay (directRate, 64);
    juce::AudioBuffer<float> buffer (1, 64);
    buffer.clear();
    buffer.setSample (0, 10, 1.0f);
    juce::MidiBuffer midi;
    host.processBlock (buffer, midi);
    EXPECT_NEAR (buffer.getSample (0, 10), 0.1f, 1e-6f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
