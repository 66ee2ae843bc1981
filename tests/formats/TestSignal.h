// The signal every format processes: deterministic noise plus two sines per
// channel, different in each channel so that a swapped or copied channel shows.
#pragma once

#include "SettingsAndSignals.h"

namespace uma::formats
{

using test::Channels;

Channels testSignal (int channelCount, int numFrames, double sampleRate);

// Largest absolute difference between two signals of the same shape; infinity
// when the shapes differ.
double largestDifference (const Channels& a, const Channels& b);

} // namespace uma::formats
