// The built CLAP library driven by the project's own CLAP host, and the same settings and
// signals through the VST 2.4 library for comparison.
#pragma once

#include "SettingsAndSignals.h"
#include "claphost/ClapPlugin.h"
#include "vst2host/Vst2Plugin.h"

#include <gtest/gtest.h>

#include <vector>

namespace uma::clap::test
{
using uma::test::Channels;
using uma::test::Setting;

// A fresh instance of the plug-in, created and initialised; null after a recorded failure.
std::unique_ptr<claphost::ClapPlugin> createPlugin();

// The CLAP id of a parameter index, as the plug-in lists it.
clapabi::Id idOf (const claphost::ClapPlugin& plugin, int index);

// Settings as value events at a time in the block: the host's values in display units.
std::vector<claphost::ParameterEvent> eventsFor (const claphost::ClapPlugin& plugin, const std::vector<Setting>& settings,
                                                 uint32_t time = 0);

// Runs the input through in blocks (separate input and output buffers), `events` in the
// first block.
Channels processInBlocks (claphost::ClapPlugin& plugin, const Channels& input, int blockSize,
                          const std::vector<claphost::ParameterEvent>& events = {});

// Noise and two sines per channel, different in each channel; the same every run.
Channels testSignal (int channelCount, int numFrames, double sampleRate);

// Settings away from every default: both equalisers, saturation, levels and polarity.
const std::vector<Setting>& nonDefaultSettings();

// The VST 2.4 library loaded, with `channels` channels, prepared at the rate and block size.
std::unique_ptr<vst2host::Vst2Plugin> loadVst2 (int channels, double sampleRate, int blockSize);

// Index of the first frame where two signals of the same shape differ, or -1.
long firstDifference (const Channels& a, const Channels& b);
} // namespace uma::clap::test
