/*
 * Builds the shared test signal and the comparison the tests apply to outputs. testSignal fills
 * the frames in order, and within each frame the channels in order. Each sample is two sines whose
 * frequencies shift with the channel index, plus noise from a single generator that all channels
 * draw from in turn. largestDifference scans two signals sample by sample.
 */
#include "TestSignal.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace uma::formats
{

Channels testSignal (int channelCount, int numFrames, double sampleRate)
{
    constexpr double twoPi = 6.283185307179586;
    // A fixed linear congruential generator: the same numbers on every machine and library.
    std::uint32_t state = 0x2545f491u;
    const auto nextNoise = [&state]
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state are scaled into [-1, 1): a shifted state of 0 gives -1, and
        // the largest gives just under 1.
        return static_cast<double> (state >> 8) / static_cast<double> (1u << 24) * 2.0 - 1.0;
    };

    Channels signal (static_cast<size_t> (channelCount), std::vector<float> (static_cast<size_t> (numFrames)));
    for (int frame = 0; frame < numFrames; ++frame)
    {
        const double t = frame / sampleRate;
        for (int c = 0; c < channelCount; ++c)
        {
            // Channel 0 carries 110 Hz and 5100 Hz, and channel 1 carries 150 Hz and 4400 Hz. With
            // the noise, each sample stays within ±0.55.
            const double sines = 0.3 * std::sin (twoPi * (110.0 + 40.0 * c) * t)
                                 + 0.15 * std::sin (twoPi * (5100.0 - 700.0 * c) * t);
            signal[static_cast<size_t> (c)][static_cast<size_t> (frame)] = static_cast<float> (sines + 0.1 * nextNoise());
        }
    }
    return signal;
}

double largestDifference (const Channels& a, const Channels& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();

    double largest = 0.0;
    for (size_t c = 0; c < a.size(); ++c)
    {
        if (a[c].size() != b[c].size())
            return std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < a[c].size(); ++i)
        {
            const double difference = std::fabs (static_cast<double> (a[c][i]) - static_cast<double> (b[c][i]));
            // NaN compares false: count it as the largest difference there is.
            if (! (difference <= largest))
                largest = std::isnan (difference) ? std::numeric_limits<double>::infinity() : difference;
        }
    }
    return largest;
}

} // namespace uma::formats
