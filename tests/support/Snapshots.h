// Pictures the GUI tests render, written out for looking at or for the documentation.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uma::test
{
// Writes the picture as PNG file `fileName` into the folder named by UMA_SNAPSHOT_DIR, when
// that is set. Returns false only when a file was asked for and could not be written.
bool saveSnapshotIfAsked (const juce::Image& picture, const juce::String& fileName);

// The same for a picture of the whole component.
bool saveSnapshotIfAsked (juce::Component& component, const juce::String& fileName);
} // namespace uma::test
