// Small sound files for the render tests: written and read back with libsndfile.
#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace uma::render::test
{

struct Sound
{
    SF_INFO info {};
    std::vector<float> samples; // interleaved
};

// A quiet sine per channel (440 Hz, 660 Hz, ...) at amplitude 0.05, so that
// +20 dB stays clear of full scale.
std::vector<float> testSignal (int channels, int sampleRate, int frames);

// Writes the samples; false when libsndfile refuses.
bool writeSound (const std::string& path, int format, int channels, int sampleRate, const std::vector<float>& samples);

// Reads a whole file; info.channels is 0 when it cannot be read.
Sound readSound (const std::string& path);

} // namespace uma::render::test
