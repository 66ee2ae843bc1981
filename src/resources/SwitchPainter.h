#pragma once

#include <juce_graphics/juce_graphics.h>

// Buttons, switches and lamps of the face. Two-frame images: released or off
// above, pressed or on below.
namespace uma::artwork
{
juce::Image paintFileButton();                                  // 78 x 66
juce::Image paintArrowButton (int width, bool pointsRight);     // width x 66
juce::Image paintAbSwitch();                                    // 46 x 52: A above, B below
juce::Image paintCopyPlate (bool aToB);                         // 67 x 66
juce::Image paintPowerSwitch();                                 // 50 x 66
juce::Image paintIlluminatedButton (int width, const juce::String& caption); // width x 42
juce::Image paintPhaseButton();                                 // 33 x 70
juce::Image paintLampSwitch (int width, int frameHeight);       // width x 2 frameHeight
} // namespace uma::artwork
