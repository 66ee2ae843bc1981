#pragma once

#include <juce_core/juce_core.h>

// The sizes the editor window offers and the user's choice among them. The face is laid out
// in 800 x 450 logical pixels and drawn at a scale: 1 is 100 %.
namespace windowSize
{
// The offered sizes, in percent of the face, smallest first.
inline constexpr int offeredPercents[] = { 100, 125, 150, 175, 200 };

inline float scaleOf (int percent)
{
    return static_cast<float> (percent) / 100.0f;
}

// The offered size nearest to `scale`, in percent; sizes beyond the offered ones give the
// smallest or the largest, and a scale that is not a number gives 100 %.
int nearestPercent (float scale);

// Whether `percent` is one of the offered sizes.
bool isOffered (int percent);

// The user's choice is kept per user, in a settings file of its own, never in presets or
// host state: a session opened on another machine keeps that machine's size.
juce::File settingsFile();

// The size the user chose last, in percent; 0 when no offered size was ever chosen (or the
// file is missing or damaged).
int loadUserChoice();

// Keeps `percent` as the user's choice; returns false when it is not offered or the file
// cannot be written.
bool storeUserChoice (int percent);
} // namespace windowSize
