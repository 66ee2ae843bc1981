#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// Every image the editor and its panels load, with the name it is embedded under,
// its exact size in logical pixels, its number of vertically stacked frames, and the
// painter that draws it at a given scale.
namespace uma::artwork
{
struct ArtworkImage
{
    juce::String name;
    int width;
    int height;
    int frames;
    std::function<juce::Image (int scale)> paint;
};

// Each image is embedded at these scales (bitmap pixels per logical pixel): the
// standard set for ordinary screens and a double-resolution set for large window
// sizes and dense screens.
inline constexpr int artworkScales[] = { 1, 2 };

// The file an image is embedded from at a scale (ArtworkPixels.h gives its form):
// "knob.pixels" at 1, "knob_2x.pixels" at 2.
juce::String fileNameAtScale (const juce::String& name, int scale);

const std::vector<ArtworkImage>& artworkCatalogue();

// PNG bytes of an image; the same image always gives the same bytes.
juce::MemoryBlock encodePng (const juce::Image& image);

// The pixels the editor shows of a painted image: as a PNG file gives them back, its 8-bit
// straight alpha rounding the painter's premultiplied edges. Opaque images come back as RGB.
juce::Image asShown (const juce::Image& painted);
} // namespace uma::artwork
