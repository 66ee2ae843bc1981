// Stereo processing runs both channels together; it must give each channel
// exactly what mono processing of that channel alone gives, bit for bit, while
// coefficient ramps run, settings change mid-ramp and the signal decays to silence.

#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr float rates[] = { 44100.0f, 96000.0f, 192000.0f };
constexpr int settingsCount = 6;
constexpr int samplesPerSetting = 700; // longer than the short ramps, shorter than the long ones
constexpr int silentTail = 20000;

// Amount 0 among the settings lets a finished ramp land on the pure-gain state.
void configure (MidRangeSection& section, int setting)
{
    section.setFrequency (float (setting) / float (settingsCount - 1));
    section.setAmount (setting % 3 == 1 ? 0.0f : 0.15f * float (setting + 1));
}

void configure (PultecEqp1a& eq, int setting)
{
    const float v = float (setting) / float (settingsCount - 1);
    eq.setLowFrequency (v);
    eq.setLowBoost (1.0f - v);
    eq.setLowAtten (v * 0.5f);
    eq.setHighBoostFrequency (1.0f - v);
    eq.setBandwidth (v);
    eq.setHighBoost (v);
    eq.setHighAttenFrequency (v);
    eq.setHighAtten (1.0f - v);
}

uint64_t bitsOf (double value)
{
    uint64_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

template <class Model>
void expectStereoMatchesMono()
{
    for (const float rate : rates)
    {
        Model stereo, monoLeft, monoRight;
        for (Model* model : { &stereo, &monoLeft, &monoRight })
            model->setSampleRate (rate);

        std::mt19937 random (7);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        int mismatches = 0;
        const int length = settingsCount * samplesPerSetting + silentTail;
        for (int n = 0; n < length; ++n)
        {
            if (n % samplesPerSetting == 0 && n / samplesPerSetting < settingsCount)
                for (Model* model : { &stereo, &monoLeft, &monoRight })
                {
                    configure (*model, n / samplesPerSetting);
                    model->updateCoefficients();
                }

            const bool silent = n >= settingsCount * samplesPerSetting;
            double left = silent ? 0.0 : noise (random);
            double right = silent ? 0.0 : noise (random);
            double expectedLeft = left, expectedRight = right;
            stereo.processStereo (left, right);
            monoLeft.processMono (expectedLeft);
            monoRight.processMono (expectedRight);
            if (bitsOf (left) != bitsOf (expectedLeft) || bitsOf (right) != bitsOf (expectedRight))
                ++mismatches;
        }
        EXPECT_EQ (mismatches, 0) << "at " << rate << " Hz";
    }
}
} // namespace

TEST (StereoMatchesMono, MidRangeLow) { expectStereoMatchesMono<PultecMeq5Low>(); }
TEST (StereoMatchesMono, MidRangeMid) { expectStereoMatchesMono<PultecMeq5Mid>(); }
TEST (StereoMatchesMono, MidRangeHigh) { expectStereoMatchesMono<PultecMeq5High>(); }
TEST (StereoMatchesMono, ProgramEqualiser) { expectStereoMatchesMono<PultecEqp1a>(); }

// Between fades the program equaliser runs each section over a run, a sample or a pair
// of samples per step; a stereo run keeps both states of a section in one vector.
TEST (StereoMatchesMono, ProgramEqualiserRunsAndPairs)
{
    constexpr int length = 4096;
    for (const float rate : rates)
        for (const bool inPairs : { false, true })
        {
            PultecEqp1a stereo, monoLeft, monoRight;
            for (PultecEqp1a* eq : { &stereo, &monoLeft, &monoRight })
            {
                eq->setSampleRate (rate);
                configure (*eq, 2);
                eq->updateCoefficients();
            }
            std::mt19937 random (11);
            std::uniform_real_distribution<double> noise (-1.0, 1.0);
            std::vector<Double2> both (length);
            std::vector<double> left (length), right (length);
            for (int n = 0; n < length; ++n)
            {
                left[n] = noise (random);
                right[n] = noise (random);
                both[n] = Double2 { left[n], right[n] };
            }
            for (int start = 0; start < length; start += 8)
            {
                if (inPairs)
                {
                    stereo.processPairsKeepingFirst (both.data() + start, 4);
                    monoLeft.processPairsKeepingFirst (left.data() + start, 4);
                    monoRight.processPairsKeepingFirst (right.data() + start, 4);
                }
                else
                {
                    stereo.processRun (both.data() + start, 8);
                    monoLeft.processRun (left.data() + start, 8);
                    monoRight.processRun (right.data() + start, 8);
                }
            }
            // In pairs only the first of each pair is an output.
            int mismatches = 0;
            for (int n = 0; n < length; n += inPairs ? 2 : 1)
                if (bitsOf (both[n][0]) != bitsOf (left[n]) || bitsOf (both[n][1]) != bitsOf (right[n]))
                    ++mismatches;
            EXPECT_EQ (mismatches, 0) << "at " << rate << " Hz" << (inPairs ? " in pairs" : "");
            EXPECT_NE (left[length - 2], 0.0);
        }
}
