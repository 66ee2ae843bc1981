#pragma once

#include <juce_graphics/juce_graphics.h>

// One picture of the face at the two resolutions it is embedded in: the standard image, one
// bitmap pixel per logical pixel, and an image of twice the resolution. Whatever the window
// size, the picture is laid out in logical pixels; drawing picks the double image wherever a
// logical pixel covers more than one device pixel, so a large window is drawn from the
// double image (exactly at 200 %, scaled down in between) and never from the standard one
// scaled up.
struct ScaledArtwork
{
    ScaledArtwork() = default;
    // A picture with the standard image only, drawn scaled at every size.
    ScaledArtwork (juce::Image standardImage) : standard (std::move (standardImage)) {}
    ScaledArtwork (juce::Image standardImage, juce::Image doubleImage);

    // The image to draw into `g`: the double one when there is one and `g` maps a logical
    // pixel onto more than one device pixel.
    const juce::Image& imageFor (const juce::Graphics& g) const;

    // Width and height in logical pixels.
    int getWidth() const noexcept { return standard.getWidth(); }
    int getHeight() const noexcept { return standard.getHeight(); }
    bool isValid() const noexcept { return standard.isValid(); }

    // Draws the whole picture into `destination` (logical pixels); an invalid picture draws nothing.
    void draw (juce::Graphics& g, juce::Rectangle<float> destination) const;

    juce::Image standard;
    // Null when the picture has no double image, or one not exactly twice the standard size.
    juce::Image doubled;
};

// The embedded artwork with this base name ("file_button" for file_button.png and
// file_button_2x.png), decoded once through the image cache. An unknown name gives an
// invalid picture, which draws nothing.
ScaledArtwork embeddedArtwork (const char* baseName);
