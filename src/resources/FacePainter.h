#pragma once

#include <juce_graphics/juce_graphics.h>

namespace uma::artwork
{
// The 800 x 450 face: enamel plate, control rail, every printed scale, label and
// section title, the shadows the knobs cast, and the logo under the about button.
juce::Image paintFaceBackground (int scale);
} // namespace uma::artwork
