#pragma once

#include "ArtworkStyle.h"

#include <functional>

// Drawing pieces shared by the painters: image set-up, frame strips, enamel,
// engraving, screws, bevels and shadows. Light always falls from the top left.
//
// Painters work in logical pixels, the units of the editor's layout; `scale` is
// the number of bitmap pixels per logical pixel (1 for the standard artwork, 2
// for the double-resolution set), so one painter serves every resolution.
namespace uma::artwork
{
// A transparent ARGB image of width x height logical pixels at `scale`, rendered
// in software, so every run paints the same pixels.
juce::Image newImage (int width, int height, int scale);

// Makes `g`, drawing on an image made at `scale`, take logical pixels.
void useLogicalPixels (juce::Graphics& g, int scale);

// Stacks `frames` frames of frameWidth x frameHeight (logical pixels) vertically,
// first at the top; paintFrame draws frame i in logical pixels with the origin at
// that frame's top-left corner.
juce::Image stackFrames (int frameWidth, int frameHeight, int frames, int scale,
                         const std::function<void (juce::Graphics&, int frame)>& paintFrame);

// Hammertone enamel: a fine hammered relief, shaded by the top-left light, over
// the base colour, on `area` (logical pixels) of an image made at `scale`. The
// pattern is fixed by `seed` and lies at the same logical places at every scale.
void fillHammertone (juce::Image& image, juce::Rectangle<int> area, juce::Colour base,
                     float relief, unsigned seed, int scale);

// Text cut into the plate and filled with paint: a thin shadow on its upper edge.
void drawEngravedText (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                       juce::Rectangle<float> area, juce::Justification justification,
                       juce::Colour colour = palette::legend);

// Text centred on a point.
void drawEngravedTextAt (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                         juce::Point<float> centre, juce::Colour colour = palette::legend);

// A blurred shadow of `shape`, offset down and to the right.
void drawShadow (juce::Graphics& g, const juce::Path& shape, float blur, juce::Point<int> offset,
                 float opacity);

// A cross-head pan screw with its slot at `angleRadians`.
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float angleRadians);

// An opening cut into the plate: darker upper-left wall, lit lower-right edge.
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner);

// A raised plate or key cap: lit upper-left edge, dark lower-right edge.
void drawRaisedEdge (juce::Graphics& g, juce::Rectangle<float> area, float corner, float strength);

// Vertical gradient fill lighter at the top, as seen under the top-left light.
void fillLitRect (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour,
                  float contrast);

// A round glass lamp lens, dark or glowing in `colour`.
void drawLampLens (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit);

// A point at `radius` from `centre` in the direction `angleRadians`, clockwise from 12 o'clock.
juce::Point<float> pointOnDial (juce::Point<float> centre, float radius, float angleRadians);
} // namespace uma::artwork
