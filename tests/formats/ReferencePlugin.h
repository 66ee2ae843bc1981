// The VST 2.4 library, the primary product, driven by our own host: the
// reference every other format is compared with.
#pragma once

#include "Settings.h"
#include "TestSignal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uma::formats
{

constexpr double testSampleRate = 48000.0;
constexpr int testBlockSize = 512;

enum class Timing
{
    // Set before the host prepares the plug-in: processing starts settled.
    beforePrepare,
    // Set after it: the first block ramps from the defaults to the settings.
    afterPrepare
};

// Processes the input (1 or 2 channels; one channel uses the mono speaker
// arrangement) in blocks of testBlockSize. Records a test failure and returns
// nothing when the library does not load.
Channels renderWithVst2 (const std::vector<Setting>& settings, Timing timing, const Channels& input);

// The bank chunk of a fresh instance after the settings.
std::vector<std::uint8_t> vst2BankChunk (const std::vector<Setting>& settings);

// Every parameter of a fresh instance after it restores the chunk.
std::vector<float> vst2ValuesFromChunk (const std::vector<std::uint8_t>& chunk);

// The latency the library reports (initialDelay), in samples.
int vst2Latency();

// The program names, by index.
std::vector<std::string> vst2ProgramNames();

} // namespace uma::formats
