// uma-tq3-demo OUTPUT: writes the quick start's demo clip as a 24-bit stereo
// WAV file at 44.1 kHz.

#include "DemoClip.h"

#include <sndfile.h>

#include <cstdio>
#include <string>

// Renders the demo clip into memory and writes it to the one path given, as a 24-bit PCM stereo
// WAV at the clip's rate, using libsndfile. A wrong argument count exits with 2. A failed open
// exits with 1. A short write or a failed close also exits with 1 and removes the partly written
// file; the file is closed before that check so that it can be removed.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "Usage: uma-tq3-demo OUTPUT.wav\n");
        return 2;
    }

    const std::vector<float> samples = uma::demo::renderDemoClip();
    SF_INFO info {};
    info.samplerate = uma::demo::sampleRate;
    info.channels = uma::demo::numChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;

    SNDFILE* file = sf_open (argv[1], SFM_WRITE, &info);

    if (file == nullptr)
    {
        std::fprintf (stderr, "uma-tq3-demo: cannot write '%s': %s\n", argv[1], sf_strerror (nullptr));
        return 1;
    }

    const auto frames = static_cast<sf_count_t> (samples.size() / uma::demo::numChannels);
    const bool written = sf_writef_float (file, samples.data(), frames) == frames;
    const bool closed = sf_close (file) == 0;

    if (! written || ! closed)
    {
        std::fprintf (stderr, "uma-tq3-demo: cannot write '%s'\n", argv[1]);
        std::remove (argv[1]);
        return 1;
    }

    return 0;
}
