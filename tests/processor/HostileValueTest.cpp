// Parameter values no host should send: NaN, the infinities and absurd finite numbers. None
// may make the output non-finite, and once the value is back in range the sound must be
// that of the value, as in an instance that never saw the hostile one.

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace uma;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 256;

struct HostileValue
{
    const char* name;
    float value;
};

void PrintTo (const HostileValue& hostile, std::ostream* out) { *out << hostile.name; }

const HostileValue hostileValues[] = {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "PlusInfinity", std::numeric_limits<float>::infinity() },
    { "MinusInfinity", -std::numeric_limits<float>::infinity() },
    { "PlusHuge", 1e30f },
    { "MinusHuge", -1e30f },
};

// A processor fed with seeded noise of peak 0.3, processed in stereo blocks.
struct NoiseRig
{
    UMA_TQ3AudioProcessor processor;
    juce::AudioProcessor& host = processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    juce::Random noise { 4711 };

    NoiseRig() { host.prepareToPlay (rate, blockSize); }

    // Runs `count` blocks; returns whether every output sample was finite.
    bool run (int count)
    {
        bool finite = true;
        for (int b = 0; b < count; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.6f * noise.nextFloat() - 0.3f);
            host.processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    finite = finite && std::isfinite (buffer.getSample (c, i));
        }
        return finite;
    }

    float largestDifferenceFrom (const NoiseRig& other) const
    {
        float largest = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                largest = std::max (largest, std::abs (buffer.getSample (c, i) - other.buffer.getSample (c, i)));
        return largest;
    }
};

using HostileCase = std::tuple<int, HostileValue>;

std::string caseName (const testing::TestParamInfo<HostileCase>& info)
{
    return std::string (parameterIdentifier (std::get<0> (info.param))) + "_" + std::get<1> (info.param).name;
}

//==============================================================================================
// A knob or level held at a hostile value for a while, then set to 0.5.
class RecoveryAfterHostileValue : public testing::TestWithParam<HostileCase>
{
};

TEST_P (RecoveryAfterHostileValue, SoundFollowsTheValueAgainAsIfNeverDisturbed)
{
    const auto [parameter, hostile] = GetParam();
    NoiseRig disturbed, undisturbed;
    // Every stage on, so every knob and the input level reach the sound.
    for (auto* rig : { &disturbed, &undisturbed })
        rig->processor.setParameter (saturationOn, 1.0f);
    ASSERT_TRUE (disturbed.run (20));
    undisturbed.run (20);

    disturbed.processor.setParameter (parameter, hostile.value);
    EXPECT_TRUE (disturbed.run (40)) << "output not finite while the value was hostile";
    undisturbed.run (40);

    for (auto* rig : { &disturbed, &undisturbed })
        rig->processor.setParameter (parameter, 0.5f);
    EXPECT_EQ (disturbed.processor.getParameter (parameter), 0.5f);

    // Knobs and levels glide over 2048 samples (eight blocks here).
    EXPECT_TRUE (disturbed.run (8));
    undisturbed.run (8);
    for (int entry = 0; entry < ChainParameterBlock::size; ++entry)
        EXPECT_EQ (disturbed.processor.getChain().getParameter (entry), undisturbed.processor.getChain().getParameter (entry))
            << "chain entry " << entry;

    // What the filters remember of the disturbed stretch dies away within a second.
    EXPECT_TRUE (disturbed.run (200));
    undisturbed.run (200);
    EXPECT_LT (disturbed.largestDifferenceFrom (undisturbed), 1e-5f);
}

std::vector<HostileCase> recoveryCases()
{
    std::vector<HostileCase> cases;
    for (const int parameter : { inputVol, meqLowPeak, meqMidDip, meqHighPeak, eqpLowBoost, eqpLowAtten, eqpHighBoost,
                                 eqpHighBoostBandwidth, eqpHighAtten, outputVol })
        for (const auto& hostile : hostileValues)
            cases.emplace_back (parameter, hostile);
    return cases;
}

INSTANTIATE_TEST_SUITE_P (KnobsAndLevels, RecoveryAfterHostileValue, testing::ValuesIn (recoveryCases()), caseName);

//==============================================================================================
// Every parameter at every hostile value: the output stays finite, a non-finite value is
// refused and a finite one is kept as given.
class HostileValueOfAnyParameter : public testing::TestWithParam<HostileCase>
{
};

TEST_P (HostileValueOfAnyParameter, KeepsTheOutputFinite)
{
    const auto [parameter, hostile] = GetParam();
    NoiseRig rig;
    rig.processor.setParameter (saturationOn, 1.0f);
    rig.processor.setParameter (saturationAutoLevelOn, 1.0f);
    const float before = rig.processor.getParameter (parameter);

    rig.processor.setParameterAndNotify (parameter, hostile.value);
    EXPECT_EQ (rig.processor.getParameter (parameter), std::isfinite (hostile.value) ? hostile.value : before);
    EXPECT_TRUE (rig.run (100));
}

std::vector<HostileCase> everyParameterCase()
{
    std::vector<HostileCase> cases;
    for (int parameter = 0; parameter < numParameters; ++parameter)
        for (const auto& hostile : hostileValues)
            cases.emplace_back (parameter, hostile);
    return cases;
}

INSTANTIATE_TEST_SUITE_P (EveryParameter, HostileValueOfAnyParameter, testing::ValuesIn (everyParameterCase()),
                          caseName);

TEST (HostileValues, EveryParameterAtTheExtremesAtOnceKeepsTheOutputFinite)
{
    for (const float extreme : { 1e30f, -1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max() })
    {
        NoiseRig rig;
        for (int parameter = 0; parameter < numParameters; ++parameter)
            rig.processor.setParameter (parameter, extreme);
        // The power switch must stay on for anything to be processed.
        rig.processor.setParameter (bypass, 1.0f);
        EXPECT_TRUE (rig.run (100)) << extreme;
    }
}

TEST (HostileValues, LevelGainStaysWithinFortyDecibels)
{
    EXPECT_FLOAT_EQ (levelGainFactor (1.5f), 100.0f);
    EXPECT_FLOAT_EQ (levelGainFactor (-0.5f), 0.01f);
    EXPECT_EQ (levelGainFactor (1e30f), levelGainFactor (1.5f));
    EXPECT_EQ (levelGainFactor (-1e30f), levelGainFactor (-0.5f));
    EXPECT_EQ (levelGainFactor (std::numeric_limits<float>::infinity()), levelGainFactor (1.5f));
    EXPECT_TRUE (std::isfinite (levelGainFactor (std::numeric_limits<float>::quiet_NaN())));
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
