#pragma once

#include "FaceLayout.h"

// Film strips of the rotating controls: skirted round knobs with a coloured cap
// (101 frames, 0 to 10) and chicken-head selectors (one frame per position).
// The light stays fixed while the knob turns; only pointer and knurl rotate.
namespace uma::artwork
{
inline constexpr int knobFrames = 101;

juce::Image paintKnobStrip (int frameWidth, int frameHeight, juce::Colour cap, int scale);

juce::Image paintSelectorStrip (const layout::Selector& selector, juce::Colour body, int scale);

// One knob frame at `angle` (radians clockwise from 12 o'clock) into `area`.
void paintKnob (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour cap, float angle);
} // namespace uma::artwork
