#pragma once

#include <juce_graphics/juce_graphics.h>

// Images of the message panels, the preset browser and the about panel.
namespace uma::artwork
{
// Sizes in logical pixels; `scale` is the bitmap pixels per logical pixel.
juce::Image paintPanelBackground (int scale);                            // 486 x 200
juce::Image paintWarningIcon (int scale);                                // 50 x 50
juce::Image paintSadFaceIcon (int scale);                                // 50 x 50
juce::Image paintCaptionButton (const juce::String& caption, int scale); // 108 x 60, two frames
juce::Image paintBrowserBackground (int scale);                          // 518 x 226
juce::Image paintTitle (const juce::String& title, int scale);           // 100 x 20
juce::Image paintAbout (int scale);                                      // 430 x 240
} // namespace uma::artwork
