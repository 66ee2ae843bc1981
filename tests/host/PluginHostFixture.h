// Shared set-up of the host-side tests: the built plug-in loaded through its
// exported entry point by our own host, plus a few signal helpers.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace uma::hosttest
{

// Parameter indexes as a host sees them.
enum HostParameter
{
    bypass = 0,
    inputVol = 1,
    saturationOn = 2,
    saturationAutoLevelOn = 3,
    meqOn = 4,
    eqpOn = 11,
    outputVol = 20,
    phaseOn = 21,
    parameterCount = 22
};

// Two channels of float samples, as the host owns them.
struct StereoSignal
{
    std::array<std::vector<float>, 2> channels;

    int size() const { return static_cast<int> (channels[0].size()); }
};

StereoSignal constantSignal (float value, int numFrames);
StereoSignal noiseSignal (int numFrames, unsigned seed);

// Runs input through the plug-in in blocks of blockSize frames (the last one
// may be shorter), with separate input and output buffers as hosts use them.
StereoSignal render (vst2host::Vst2Plugin& plugin, const StereoSignal& input, int blockSize);

class LoadedPlugin : public ::testing::Test
{
protected:
    void SetUp() override;

    // Sets the two equaliser stage switches off, so that levels can be asserted
    // independently of the equaliser models, then prepares the plug-in.
    void prepareWithEqualisersOff (double sampleRate, int blockSize);

    vst2host::Vst2Plugin plugin;
};

} // namespace uma::hosttest
