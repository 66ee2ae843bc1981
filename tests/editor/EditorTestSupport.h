#pragma once

#include "SyntheticMouse.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// JUCE's own message pump step (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace editortest
{
// Runs every message that is already waiting (asynchronous notifications, posted clicks).
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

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

// Writes a snapshot as <name>.png into the folder named by UMA_SNAPSHOT_DIR, when set, so
// the rendered controls can be looked at.
inline void saveSnapshotIfAsked (const juce::Image& snapshot, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("UMA_SNAPSHOT_DIR", {});
    if (folder.isEmpty())
        return;

    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (snapshot, out);
}

using testsupport::Mouse;
} // namespace editortest
