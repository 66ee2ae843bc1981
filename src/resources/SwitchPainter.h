#pragma once

#include <juce_graphics/juce_graphics.h>

// Buttons, switches and lamps of the face. Two-frame images: released or off
// above, pressed or on below.
namespace uma::artwork
{
// Sizes in logical pixels; `scale` is the bitmap pixels per logical pixel.
juce::Image paintFileButton (int scale);                                                // 78 x 66
juce::Image paintArrowButton (int width, bool pointsRight, int scale);                  // width x 66
juce::Image paintAbSwitch (int scale);                                                  // 46 x 52: A above, B below
juce::Image paintCopyPlate (bool aToB, int scale);                                      // 67 x 66
juce::Image paintPowerSwitch (int scale);                                               // 50 x 66
juce::Image paintIlluminatedButton (int width, const juce::String& caption, int scale); // width x 42
juce::Image paintPhaseButton (int scale);                                               // 33 x 70
juce::Image paintLampSwitch (int width, int frameHeight, int scale);                    // width x 2 frameHeight
} // namespace uma::artwork
