#pragma once

#include "MessageLoop.h"
#include "Snapshots.h"
#include "SyntheticMouse.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace editortest
{
using namespace uma::test;

// A strip whose frame i is filled with red = i, green = 255 - i, so the frame a control
// draws can be read back from a snapshot.
inline juce::Image frameCodedStrip (int frameWidth, int frameHeight, int numFrames)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
    juce::Graphics g (strip);
    for (int frame = 0; frame < numFrames; ++frame)
    {
        g.setColour (juce::Colour (static_cast<juce::uint8> (frame), static_cast<juce::uint8> (255 - frame), juce::uint8 (0)));
        g.fillRect (0, frame * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

// The frame of a frame-coded strip shown at a point of the component, or -1 where nothing
// is drawn.
inline int frameShownAt (juce::Component& component, juce::Point<int> point)
{
    const auto snapshot = component.createComponentSnapshot (component.getLocalBounds());
    const auto pixel = snapshot.getPixelAt (point.x, point.y);
    return pixel.getAlpha() == 0 ? -1 : pixel.getRed();
}

inline int frameShownAtCentre (juce::Component& component)
{
    return frameShownAt (component, component.getLocalBounds().getCentre());
}
} // namespace editortest
