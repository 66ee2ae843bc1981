// The built plug-in, driven only through its exported entry point by the
// project's own host: settings go in before resume, so that prepareToPlay
// brings every ramp and every equaliser to them at once, and the very first
// block already runs at the settled state.
#pragma once

#include "HostedVst2.h"

#include <vector>

namespace uma::e2e
{

using test::Channels;
using test::Setting;

enum class Layout
{
    stereo,
    mono
};

class PluginUnderTest
{
public:
    // Loads the plug-in, chooses the layout, applies the settings and resumes.
    // Returns false (with a test failure recorded) when something refuses.
    bool open (Layout layout, double sampleRate, const std::vector<Setting>& settings, int blockSize);

    int channelCount() const { return channels; }

    // Runs the input through in blocks of blockSize frames (the last one may be
    // shorter), with separate input and output buffers as hosts use them.
    Channels process (const Channels& input);

    vst2host::Vst2Plugin& host() { return plugin; }

private:
    vst2host::Vst2Plugin plugin;
    int channels = 0;
    int blockSize = 0;
};

Channels silence (int channelCount, int numFrames);
// Independent uniform noise in every channel, within +-level.
Channels noise (int channelCount, int numFrames, float level, unsigned seed);
// A unit impulse at frame 0 of every channel.
Channels impulse (int channelCount, int numFrames);

} // namespace uma::e2e
