#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// Every image the editor and its panels load, with the file name it is embedded
// under, its exact size, its number of vertically stacked frames, and the
// painter that draws it.
namespace uma::artwork
{
struct ArtworkImage
{
    juce::String fileName;
    int width;
    int height;
    int frames;
    std::function<juce::Image()> paint;
};

const std::vector<ArtworkImage>& artworkCatalogue();

// PNG bytes of an image; the same image always gives the same bytes.
juce::MemoryBlock encodePng (const juce::Image& image);
} // namespace uma::artwork
