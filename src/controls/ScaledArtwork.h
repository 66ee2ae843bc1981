#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// One picture of the face at the two resolutions it is embedded in: the standard image, one
// bitmap pixel per logical pixel, and an image of twice the resolution. Whatever the window
// size, the picture is laid out in logical pixels; drawing picks the double image wherever a
// logical pixel covers more than one device pixel, so a large window is drawn from the
// double image (exactly at 200 %, scaled down in between) and never from the standard one
// scaled up.
//
// Embedded pictures are decoded when first drawn, each resolution on its own, so a window
// decodes only what its size shows; decoded images are kept for every later window of the
// process. Copies and parts share what is decoded.
class ScaledArtwork
{
public:
    ScaledArtwork() = default;
    // A picture with the standard image only, drawn scaled at every size.
    ScaledArtwork (juce::Image standardImage);
    // A double image not exactly twice the standard size is ignored.
    ScaledArtwork (juce::Image standardImage, juce::Image doubleImage);

    // The picture embedded under this base name ("file_button" for file_button.pixels and
    // file_button_2x.pixels). An unknown name gives an invalid picture, which draws nothing.
    static ScaledArtwork embedded (const char* baseName);

    // The image to draw into `g`: the double one when there is one and `g` maps a logical
    // pixel onto more than one device pixel.
    const juce::Image& imageFor (const juce::Graphics& g) const;
    const juce::Image& standardImage() const;
    // Null when the picture has no double image.
    const juce::Image& doubleImage() const;

    // Width and height in logical pixels.
    int getWidth() const noexcept { return area.getWidth(); }
    int getHeight() const noexcept { return area.getHeight(); }
    bool isValid() const noexcept { return ! area.isEmpty(); }

    // Draws the whole picture into `destination` (logical pixels); an invalid picture draws nothing.
    void draw (juce::Graphics& g, juce::Rectangle<float> destination) const;

    // The part `partArea` (logical pixels, clipped to the picture) as a picture of its own,
    // sharing this one's pixels: drawn scaled, it blends only within itself.
    ScaledArtwork part (juce::Rectangle<int> partArea) const;

private:
    struct Source;

    ScaledArtwork (std::shared_ptr<Source> source, juce::Rectangle<int> area);
    const juce::Image& view (int resolution) const;

    std::shared_ptr<Source> source;
    juce::Rectangle<int> area;
    // This picture's part of each resolution, made when first asked for.
    mutable juce::Image views[2];
};

// ScaledArtwork::embedded under the name the editor and panels use.
inline ScaledArtwork embeddedArtwork (const char* baseName)
{
    return ScaledArtwork::embedded (baseName);
}
