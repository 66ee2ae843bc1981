// The response measurement through the built plug-in, in this process: its curves
// against the mid-range equaliser's analog network (the model the plug-in is built
// from), its stage curves, and what it leaves behind.

#include "RenderToolFixture.h"
#include "ResponseMeasurement.h"

#include "chain/OrvanePtc.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace uma::render::test
{
namespace
{
using Complex = std::complex<double>;
// Used to map a grid frequency onto the analog axis of the bilinear transform.
constexpr double pi = 3.14159265358979323846;
// From 68100 Hz up the equalisers run at the host rate with nothing else in the
// path, so the measurement must match the network closely there.
constexpr double measurementRate = 96000.0;
// The float output and the impulse's -80 dBFS leave about 1e-5 dB.
constexpr double toleranceDecibels = 1e-3;

struct Setting
{
    // Looked up through allNames to find the parameter index.
    const char* identifier;
    // Passed to setParameter unchanged.
    float value;
};

class ResponseMeasurementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plug-in is loaded into this process; a failed load stops the test and prints the
        // loader's error.
        ASSERT_TRUE (plugin.load (pluginUnderTest())) << plugin.error();
    }

    void set (const std::vector<Setting>& settings)
    {
        for (const auto& setting : settings)
            plugin.setParameter (index (setting.identifier), setting.value);
    }

    // A name's position in allNames is taken as the parameter index. An unknown identifier gives
    // allNames.size(), one past the last entry.
    static int index (const char* identifier)
    {
        const auto found = std::find (allNames.begin(), allNames.end(), std::string (identifier));
        return static_cast<int> (found - allNames.begin());
    }

    // A missing stage yields the static empty curve, whose empty decibels fail the callers' size
    // checks instead of being indexed.
    static const ResponseCurve& curve (const Response& response, const std::string& name)
    {
        static const ResponseCurve none;
        const auto found = std::find_if (response.curves.begin(), response.curves.end(),
                                         [&name] (const ResponseCurve& c)
                                         { return c.name == name; });
        return found == response.curves.end() ? none : *found;
    }

    // index() and LeavesEveryParameterAsItWas both read positions in this list as parameter
    // indices, so its order must follow the plug-in's.
    static inline const std::vector<std::string> allNames {
        "bypass", "inputVol", "saturationOn", "saturationAutoLevelOn", "meqOn", "meqLowFreq",
        "meqLowPeak", "meqMidFreq", "meqMidDip", "meqHighFreq", "meqHighPeak", "eqpOn",
        "eqpLowFreq", "eqpLowBoost", "eqpLowAtten", "eqpHighBoostFreq", "eqpHighBoost", "eqpHighBoostBandwidth",
        "eqpHighAttenFreq", "eqpHighAtten", "outputVol", "phaseOn"
    };

    vst2host::Vst2Plugin plugin;
};

// ---------------------------------------------------------------------------
// The mid-range equaliser alone against its analog network.

struct MidRangeCase
{
    const char* name;
    // Normalized settings of the three sections: low selector and peak, mid selector and dip, high
    // selector and peak.
    float lowFreq, lowPeak, midFreq, midDip, highFreq, highPeak;
    bool dip;         // the extreme sought is a minimum
    double nominalHz; // the frequency the selector names
};

template <class Section>
Complex sectionResponse (float frequency, float amount, Complex s)
{
    // Each call builds a fresh section at the measurement rate, so no state is carried over from
    // one frequency to the next.
    Section section;
    section.setSampleRate (static_cast<float> (measurementRate));
    section.setFrequency (frequency);
    section.setAmount (amount);
    const auto prototype = section.analogPrototype();
    Complex numerator = 0.0, denominator = 0.0;

    // Evaluates the second-order numerator and denominator at s by Horner's rule, from coefficient
    // 2 down to 0; their ratio is the section's complex gain.
    for (int i = 2; i >= 0; --i)
    {
        numerator = numerator * s + prototype.numerator[i];
        denominator = denominator * s + prototype.denominator[i];
    }

    return numerator / denominator;
}

// The network with its make-up gain at the analog frequency the bilinear transform
// (without prewarping) maps to hz.
double modelDecibels (const MidRangeCase& c, double hz)
{
    // Bilinear mapping without prewarping, s = j·2fs·tan(πf/fs). At 1000 Hz and 96 kHz this gives
    // 6285.5 rad/s, about 1000.4 Hz; the bend grows towards Nyquist.
    const Complex s { 0.0, 2.0 * measurementRate * std::tan (pi * hz / measurementRate) };
    // The three sections are in series, so their complex gains multiply together with the make-up
    // gain before conversion to dB.
    const Complex response = OrvanePtc::meqMakeUpGain * sectionResponse<PultecMeq5Low> (c.lowFreq, c.lowPeak, s)
                             * sectionResponse<PultecMeq5Mid> (c.midFreq, c.midDip, s)
                             * sectionResponse<PultecMeq5High> (c.highFreq, c.highPeak, s);
    return 20.0 * std::log10 (std::abs (response));
}

std::size_t extremeIndex (const std::vector<double>& decibels, bool dip)
{
    // Ties resolve to the first index, so measured and model curves are compared by grid position.
    const auto extreme = dip ? std::min_element (decibels.begin(), decibels.end())
                             : std::max_element (decibels.begin(), decibels.end());
    return static_cast<std::size_t> (extreme - decibels.begin());
}

class MidRangeResponseTest : public ResponseMeasurementTest, public ::testing::WithParamInterface<MidRangeCase>
{
};

TEST_P (MidRangeResponseTest, PeaksWhereTheAnalogNetworkDoesWithItsGain)
{
    const MidRangeCase& c = GetParam();
    // Only the mid-range stage is on, with saturation and the program EQ off, so the Total curve
    // must equal the stage's own curve.
    set ({ { "meqOn", 1.0f }, { "eqpOn", 0.0f }, { "saturationOn", 0.0f }, { "meqLowFreq", c.lowFreq }, { "meqLowPeak", c.lowPeak }, { "meqMidFreq", c.midFreq }, { "meqMidDip", c.midDip }, { "meqHighFreq", c.highFreq }, { "meqHighPeak", c.highPeak } });

    const Response response = measureResponse (plugin, measurementRate);
    const auto& measured = curve (response, "Mid-range EQ").decibels;
    ASSERT_EQ (measured.size(), response.frequencies.size());
    EXPECT_EQ (curve (response, "Total").decibels, measured) << "the stage alone is the whole setting";

    std::vector<double> model;

    for (std::size_t i = 0; i < response.frequencies.size(); ++i)
    {
        model.push_back (modelDecibels (c, response.frequencies[i]));
        EXPECT_NEAR (measured[i], model[i], toleranceDecibels) << response.frequencies[i] << " Hz";
    }

    // On the same grid the extremes fall on the same point; the grid's step (1/48 octave,
    // 1.45 %) is the frequency tolerance.
    const auto found = extremeIndex (measured, c.dip);
    const auto expected = extremeIndex (model, c.dip);
    EXPECT_EQ (found, expected) << "measured " << response.frequencies[found] << " Hz, model "
                                << response.frequencies[expected] << " Hz";
    EXPECT_NEAR (measured[found], model[expected], toleranceDecibels);

    // The named frequency lies within the extreme's grid step, both sides.
    const double step = std::pow (2.0, 1.0 / responsePointsPerOctave);
    // Together these require the found point to lie strictly within one grid ratio of the nominal
    // frequency: for 1000 Hz, between about 985.7 and 1014.5 Hz.
    EXPECT_GT (c.nominalHz, response.frequencies[found] / step);
    EXPECT_LT (c.nominalHz, response.frequencies[found] * step);
}

// The values are positions from 0 to 1. The nominal frequency is what the selector should name at
// that position: high 0.5 gives 3 kHz and 1.0 gives 5 kHz, low 0 gives 200 Hz and 0.75 gives 700
// Hz.
const MidRangeCase midRangeCases[] {
    { "HighPeakAt3kHz", 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, false, 3000.0 },
    { "HighPeakAt5kHzHalfWay", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, false, 5000.0 },
    { "LowPeakAt200Hz", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, 200.0 },
    { "LowPeakAt700Hz", 0.75f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f, false, 700.0 },
    { "DipAt1kHz", 0.0f, 0.0f, 0.4f, 1.0f, 0.0f, 0.0f, true, 1000.0 },
};

INSTANTIATE_TEST_SUITE_P (MidRange, MidRangeResponseTest, ::testing::ValuesIn (midRangeCases), CaseName());

// ---------------------------------------------------------------------------

TEST_F (ResponseMeasurementTest, DefaultSettingsAreFlat)
{
    const Response response = measureResponse (plugin, measurementRate);
    // Even with both equalisers at their defaults, three curves come back, each within 0.01 dB of
    // flat.
    ASSERT_EQ (response.curves.size(), 3u);

    for (const auto& c : response.curves)
        for (std::size_t i = 0; i < response.frequencies.size(); ++i)
            EXPECT_NEAR (c.decibels[i], 0.0, 0.01) << c.name << " at " << response.frequencies[i] << " Hz";
}

TEST_F (ResponseMeasurementTest, EachStageOnGetsACurveAndTheTotalIsTheirSum)
{
    // Both equaliser stages get non-zero amounts, so the sum check has two non-flat terms.
    set ({ { "meqHighPeak", 0.8f }, { "meqMidDip", 0.5f }, { "eqpLowBoost", 0.7f }, { "eqpHighAtten", 0.6f } });
    const Response response = measureResponse (plugin, measurementRate);

    ASSERT_EQ (response.curves.size(), 3u);
    EXPECT_EQ (response.curves[0].name, "Mid-range EQ");
    EXPECT_EQ (response.curves[1].name, "Program EQ");
    EXPECT_EQ (response.curves[2].name, "Total");

    // Two linear stages in series: their gains in dB add up.
    for (std::size_t i = 0; i < response.frequencies.size(); ++i)
        EXPECT_NEAR (response.curves[2].decibels[i], response.curves[0].decibels[i] + response.curves[1].decibels[i],
                     toleranceDecibels)
            << response.frequencies[i] << " Hz";
}

// The output level belongs to the total only: a stage's curve is the same at any output level.
TEST_F (ResponseMeasurementTest, StagesLeaveTheOutputLevelToTheTotal)
{
    set ({ { "meqHighPeak", 0.8f }, { "eqpLowBoost", 0.7f }, { "outputVol", 0.5f } });
    const Response level = measureResponse (plugin, measurementRate);
    set ({ { "outputVol", 0.75f } }); // +10 dB
    const Response louder = measureResponse (plugin, measurementRate);

    ASSERT_EQ (louder.curves.size(), 3u);
    for (std::size_t i = 0; i < louder.frequencies.size(); ++i)
    {
        EXPECT_NEAR (louder.curves[0].decibels[i], level.curves[0].decibels[i], toleranceDecibels);
        EXPECT_NEAR (louder.curves[1].decibels[i], level.curves[1].decibels[i], toleranceDecibels);
        // Only the Total moves, by exactly the 10 dB the outputVol change adds.
        EXPECT_NEAR (louder.curves[2].decibels[i], level.curves[2].decibels[i] + 10.0, toleranceDecibels);
    }
}

TEST_F (ResponseMeasurementTest, SwitchedOffGivesTheTotalAloneAndFlat)
{
    set ({ { "bypass", 0.0f }, { "meqOn", 1.0f }, { "meqHighPeak", 0.8f }, { "saturationOn", 1.0f } });
    // Power off, with stages set that would otherwise add curves; measured at 48 kHz rather than
    // at measurementRate.
    const Response response = measureResponse (plugin, 48000.0);

    EXPECT_TRUE (response.switchedOff);
    ASSERT_EQ (response.curves.size(), 1u);
    EXPECT_EQ (response.curves[0].name, "Total");
    for (const double decibels : response.curves[0].decibels)
        EXPECT_NEAR (decibels, 0.0, toleranceDecibels);
}

TEST_F (ResponseMeasurementTest, CurvesFollowTheStageSwitches)
{
    struct SwitchCase
    {
        float meq, eqp, saturation;
        std::vector<std::string> names;
    };

    // Each switched-on stage adds its curve in this order, Saturation after the equalisers, and
    // Total is always last.
    const SwitchCase cases[] { { 0, 0, 0, { "Total" } },
                               { 0, 0, 1, { "Saturation", "Total" } },
                               { 1, 0, 1, { "Mid-range EQ", "Saturation", "Total" } },
                               { 1, 1, 1, { "Mid-range EQ", "Program EQ", "Saturation", "Total" } } };

    for (const auto& c : cases)
    {
        set ({ { "meqOn", c.meq }, { "eqpOn", c.eqp }, { "saturationOn", c.saturation } });
        const Response response = measureResponse (plugin, 48000.0);
        std::vector<std::string> names;

        for (const auto& curve : response.curves)
            names.push_back (curve.name);

        EXPECT_EQ (names, c.names);
    }
}

TEST_F (ResponseMeasurementTest, LeavesEveryParameterAsItWas)
{
    set ({ { "saturationOn", 1.0f }, { "meqLowPeak", 0.3f }, { "eqpHighBoost", 0.9f }, { "outputVol", 0.6f } });
    std::vector<float> before;

    for (int i = 0; i < plugin.numParams(); ++i)
        before.push_back (plugin.getParameter (i));

    // Every parameter read back afterwards must equal, bit for bit, what was read before.
    measureResponse (plugin, measurementRate);

    for (int i = 0; i < plugin.numParams(); ++i)
        EXPECT_EQ (plugin.getParameter (i), before[static_cast<std::size_t> (i)]) << allNames[static_cast<std::size_t> (i)];
}

TEST (ResponseFrequencies, RunLogSpacedFromTwentyHertzToTwentyKilohertz)
{
    const auto frequencies = responseFrequencies();
    ASSERT_EQ (frequencies.size(), 479u + 1u); // 9.97 octaves at 48 per octave: 479 steps, rounded up
    EXPECT_DOUBLE_EQ (frequencies.front(), 20.0);
    EXPECT_NEAR (frequencies.back(), 20000.0, 1e-9);

    // Every ratio of neighbouring frequencies equals the first one, so the grid is geometric.
    for (std::size_t i = 2; i < frequencies.size(); ++i)
        EXPECT_NEAR (frequencies[i] / frequencies[i - 1], frequencies[1] / frequencies[0], 1e-12);
}

TEST (MagnitudeDecibels, OfAnImpulseOfTheMeasuringHeightIsZeroAndOfAHalvingDelayMinusSix)
{
    std::vector<float> impulse (1000, 0.0f), delayedHalf (1000, 0.0f);
    impulse[0] = impulseHeight;
    // Half the height, delayed 123 samples: a delay changes only the phase, so the level reads
    // 20·log10 0.5 ≈ -6.02 dB at every frequency.
    delayedHalf[123] = impulseHeight / 2;

    for (const double hz : { 20.0, 1000.0, 20000.0 })
    {
        EXPECT_NEAR (magnitudeDecibels (impulse, hz, 44100.0), 0.0, 1e-9);
        EXPECT_NEAR (magnitudeDecibels (delayedHalf, hz, 44100.0), 20.0 * std::log10 (0.5), 1e-9);
    }
}

} // namespace
} // namespace uma::render::test
