#pragma once

#include "resources/FaceLayout.h"

// Where the editor places its children. The face's controls share their places with the
// artwork painter, which prints scales and labels around them; the panels lie over the face.
namespace editorLayout
{
namespace face = uma::artwork::layout;

inline const juce::Rectangle<int> wholeFace { 0, 0, face::faceWidth, face::faceHeight };
// The about panel takes its size from its artwork.
inline const juce::Point<int> aboutPanelPosition { 186, 106 };
} // namespace editorLayout
