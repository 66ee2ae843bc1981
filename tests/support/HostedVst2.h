// The built VST 2.4 library driven by the project's own host, as the end-to-end and format
// tests drive it: settings, a mono or stereo layout, and signals run through in blocks.
#pragma once

#include "SettingsAndSignals.h"
#include "vst2host/Vst2Plugin.h"

#include <vector>

namespace uma::test
{
// Loads the library at `path`; records a test failure and returns false when it does not load.
bool loadOrFail (vst2host::Vst2Plugin& plugin, const char* path);

// Chooses one channel (the mono speaker arrangement) or two in and out; records a test
// failure and returns false when the plug-in refuses or declares fewer.
bool chooseChannels (vst2host::Vst2Plugin& plugin, int channelCount);

void setParameters (vst2host::Vst2Plugin& plugin, const std::vector<Setting>& settings);

// Runs the input through in blocks of blockSize frames (the last one may be shorter), with
// separate input and output buffers as hosts use them, and returns as many channels as the
// input has. The plug-in keeps declaring its widest bus: inputs beyond the signal's channels
// get its last channel, as a host feeding a mono signal does.
Channels processInBlocks (vst2host::Vst2Plugin& plugin, const Channels& input, int blockSize);
} // namespace uma::test
