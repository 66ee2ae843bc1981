#pragma once

#include <juce_graphics/juce_graphics.h>

namespace uma::artwork
{
// The face as the editor shows it: the background with every control's frame
// drawn into its place, controls set to a spread of positions.
juce::Image composeFacePreview();
} // namespace uma::artwork
