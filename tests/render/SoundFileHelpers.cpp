/*
 * Makes a quiet sine tone per channel and moves interleaved float samples to and from sound files
 * through libsndfile. writeSound and readSound use the same frames-times-channels layout that
 * testSignal produces.
 */
#include "SoundFileHelpers.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

namespace uma::render::test
{

std::vector<float> testSignal (int channels, int sampleRate, int frames)
{
    std::vector<float> samples;
    samples.reserve (static_cast<std::size_t> (frames) * static_cast<std::size_t> (channels));

    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
        {
            // Each channel is half of 440 Hz higher than the last: channel 1 plays 660 Hz, channel
            // 2 880 Hz.
            const double hertz = 440.0 * (1.0 + 0.5 * channel);
            samples.push_back (static_cast<float> (0.05 * std::sin (2.0 * pi * hertz * frame / sampleRate)));
        }

    return samples;
}

bool writeSound (const std::string& path, int format, int channels, int sampleRate, const std::vector<float>& samples)
{
    SF_INFO info {};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    SNDFILE* file = sf_open (path.c_str(), SFM_WRITE, &info);

    if (file == nullptr)
        return false;

    // Frames are whole groups of channels: 8820 samples in 2 channels give 4410, and a leftover
    // sample is not written.
    const auto frames = static_cast<sf_count_t> (samples.size() / static_cast<std::size_t> (channels));
    const bool written = sf_writef_float (file, samples.data(), frames) == frames;
    // The file is closed even after a short write; the result is true only when both the write and
    // the close succeed.
    return sf_close (file) == 0 && written;
}

Sound readSound (const std::string& path)
{
    Sound sound;
    SNDFILE* file = sf_open (path.c_str(), SFM_READ, &sound.info);

    if (file == nullptr)
    {
        // Cleared so callers see channels as 0, the sign of an unreadable file.
        sound.info = {};
        return sound;
    }

    sound.samples.resize (static_cast<std::size_t> (sound.info.frames) * static_cast<std::size_t> (sound.info.channels));
    sf_readf_float (file, sound.samples.data(), sound.info.frames);
    sf_close (file);
    return sound;
}

} // namespace uma::render::test
