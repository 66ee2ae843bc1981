// The signal every golden render plays: 0.3 s in two different channels with some of
// everything the chain reacts to (noise, low, middle and high sines, a click) and silence at
// the end, where the equalisers ring out and a fault in a decay shows.
#pragma once

#include "SettingsAndSignals.h"

namespace uma::golden
{
constexpr double renderSeconds = 0.3;

// The same sounds at every rate; the noise is the same sequence of samples at every rate.
// Made without a library's random distributions, so it is the same on every build.
test::Channels goldenSignal (double sampleRate);
} // namespace uma::golden
