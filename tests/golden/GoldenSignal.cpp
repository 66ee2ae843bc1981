#include "GoldenSignal.h"

#include "PseudoRandom.h"

#include <cmath>
#include <cstdint>

namespace uma::golden
{
namespace
{
constexpr double twoPi = 6.283185307179586476925;
constexpr double soundEndsAt = 0.22;
constexpr double clickAt = 0.12;
constexpr float clickHeight = 0.5f;
constexpr double noiseAmplitude = 0.1;

struct Tone
{
    double hertz;
    double amplitude;
};

// Low, middle and high, other frequencies in each channel: peaks about 0.45 before the click,
// near full scale with it, so the input level's extremes drive the saturation from gentle to
// hard.
constexpr Tone tones[2][3] = { { { 60.0, 0.2 }, { 1000.0, 0.1 }, { 9500.0, 0.05 } },
                               { { 110.0, 0.2 }, { 2500.0, 0.1 }, { 15000.0, 0.05 } } };
} // namespace

test::Channels goldenSignal (double sampleRate)
{
    const auto frames = static_cast<std::size_t> (std::lround (renderSeconds * sampleRate));
    const auto soundFrames = static_cast<std::size_t> (std::lround (soundEndsAt * sampleRate));
    const auto clickFrame = static_cast<std::size_t> (std::lround (clickAt * sampleRate));

    test::Channels signal (2, std::vector<float> (frames, 0.0f));
    for (std::size_t channel = 0; channel < signal.size(); ++channel)
    {
        PseudoRandom noise (static_cast<std::uint32_t> (channel + 1));
        for (std::size_t frame = 0; frame < soundFrames; ++frame)
        {
            const double seconds = static_cast<double> (frame) / sampleRate;
            double value = noiseAmplitude * noise.nextBipolar();
            for (const auto& tone : tones[channel])
                value += tone.amplitude * std::sin (twoPi * tone.hertz * seconds);
            signal[channel][frame] = static_cast<float> (value);
        }
        signal[channel][clickFrame] += channel == 0 ? clickHeight : -clickHeight;
    }
    return signal;
}
} // namespace uma::golden
