#pragma once

#include <juce_graphics/juce_graphics.h>

// The application icon of the desktop menu: a square hammertone plate with rounded
// corners, a red knob, the amber power lamp and the model name, in the face's style.
namespace uma::artwork
{
inline constexpr int appIconSize = 256;

juce::Image paintAppIcon();
} // namespace uma::artwork
