// The quick start's demo clip: deterministic, stereo, musical rather than
// silent, and with headroom below full scale.

#include "DemoClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Steps through the interleaved samples from the channel's offset, numChannels at a time, then
// divides the sum by the frame count.
double rms (const std::vector<float>& interleaved, std::size_t channel)
{
    double sum = 0.0;

    for (std::size_t i = channel; i < interleaved.size(); i += uma::demo::numChannels)
        sum += static_cast<double> (interleaved[i]) * interleaved[i];

    return std::sqrt (sum / static_cast<double> (interleaved.size() / uma::demo::numChannels));
}

TEST (DemoClip, IsTheSameEveryTime)
{
    // Two renders are compared element by element, so any sample that changes between calls fails.
    EXPECT_EQ (uma::demo::renderDemoClip(), uma::demo::renderDemoClip());
}

TEST (DemoClip, IsAFewSecondsOfStereoWithHeadroom)
{
    const std::vector<float> clip = uma::demo::renderDemoClip();
    const double seconds = static_cast<double> (clip.size() / uma::demo::numChannels) / uma::demo::sampleRate;
    EXPECT_GE (seconds, 3.0);
    EXPECT_LE (seconds, 15.0);

    float peak = 0.0f;

    for (const float sample : clip)
        peak = std::max (peak, std::abs (sample));

    // The loudest sample must equal peakLevel within 1e-6, so the clip is scaled to exactly that
    // peak.
    EXPECT_NEAR (peak, uma::demo::peakLevel, 1e-6);

    // Both channels carry sound, and not the same sound.
    EXPECT_GT (rms (clip, 0), 0.03);
    EXPECT_GT (rms (clip, 1), 0.03);
    // Sums the squared left-minus-right difference over each stereo pair, stepping two samples at
    // a time.
    double sideEnergy = 0.0;

    for (std::size_t i = 0; i + 1 < clip.size(); i += 2)
        sideEnergy += std::pow (static_cast<double> (clip[i]) - clip[i + 1], 2.0);

    // The RMS of the side signal must exceed 0.003, so the two channels carry different sound.
    EXPECT_GT (std::sqrt (sideEnergy / static_cast<double> (clip.size() / 2)), 0.003);
}
} // namespace
