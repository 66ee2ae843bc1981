// The magnitude response of the plug-in's current settings, measured through the loaded
// plug-in itself: one impulse per stage configuration, transformed at log-spaced
// frequencies. Pure numbers, kept apart from the plotting.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <string>
#include <vector>

namespace uma::render
{

constexpr double lowestResponseHz = 20.0;
constexpr double highestResponseHz = 20000.0;
constexpr int responsePointsPerOctave = 48;

// The impulse's height: small enough that even at +20 dB input level the saturation
// curve stays linear to about 0.0005 dB (its second-order term is about 5 % of the input
// per unit of input); the measured output is divided by it again.
constexpr float impulseHeight = 1.0e-4f;

// How long each impulse response is recorded: the slowest setting (every stage on,
// the program equaliser's 20 Hz section at full boost and cut) falls below 1e-8 of its
// peak within 0.25 s at any rate, so 1.5 s leaves the 20 Hz point unchanged to 1e-6 dB
// against a 4 s recording.
constexpr double responseSeconds = 1.5;

struct ResponseCurve
{
    std::string name;
    std::vector<double> decibels; // one per frequency
};

struct Response
{
    std::vector<double> frequencies;   // lowestResponseHz to highestResponseHz, log-spaced
    std::vector<ResponseCurve> curves; // each stage that is on (alone), then the total
    bool switchedOff = false;          // the power switch is off: the total alone, the input unchanged
};

// The frequencies of the response: responsePointsPerOctave per octave from the lowest to
// the highest, both included.
std::vector<double> responseFrequencies();

// Magnitude in dB of an impulse response (the impulse's height taken out) at hz.
double magnitudeDecibels (const std::vector<float>& impulseResponse, double hz, double sampleRate);

// Measures the plug-in's settings as they stand: for each of the mid-range equaliser, the
// program equaliser and the saturation stage that is switched on, a curve with only that
// stage on (input level and polarity as set, the output level at 0 dB), then the total with
// everything as set. With the power switch off, the total alone.
// Leaves every parameter as it found it; the plug-in is prepared for sampleRate.
Response measureResponse (vst2host::Vst2Plugin& plugin, double sampleRate);

} // namespace uma::render
