#pragma once

#include "controls/ScaledArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A bitmap of equally tall frames stacked vertically, first frame at the top, at the standard
// resolution and possibly at double resolution. Every image control draws itself as one frame
// of such a strip.
class FilmStrip
{
public:
    // A strip whose height is not a multiple of the frame count loses the remainder rows
    // at the bottom. An invalid image or a frame count below 1 leaves the strip empty.
    // Frame sizes are those of the standard image.
    void setImage (const ScaledArtwork& newImage, int numberOfFrames);

    bool isEmpty() const noexcept { return frames.empty(); }
    int getNumFrames() const noexcept { return static_cast<int> (frames.size()); }

    // Draws frame `index` (clamped to the strip) scaled into `destination`, from the
    // resolution that suits `g`; an empty strip draws nothing.
    void drawFrame (juce::Graphics& g, int index, juce::Rectangle<int> destination) const;

private:
    // Each frame as its own part of the shared pixels: scaled drawing then blends only
    // within the frame, never a row of its neighbour, and only a frame's first drawing
    // allocates.
    std::vector<ScaledArtwork> frames;
};
