// The demo clip of the quick start: four bars of a short pop progression
// (C, A minor, F, G at 120 BPM) with a plucked arpeggio, a soft sawtooth pad, a
// filtered sawtooth bass and a simple drum pattern, synthesised from fixed seeds
// so every build produces the same samples.
#pragma once

#include <vector>

namespace uma::demo
{

constexpr int sampleRate = 44100;
constexpr int numChannels = 2;
// Peak level of the clip, well below full scale so that equaliser boosts and
// the input level have room before the output clips.
constexpr double peakLevel = 0.5;

// Interleaved stereo samples, about 8.5 seconds long.
std::vector<float> renderDemoClip();

} // namespace uma::demo
