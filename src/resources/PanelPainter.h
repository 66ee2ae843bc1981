#pragma once

#include <juce_graphics/juce_graphics.h>

// Images of the message panels, the preset browser and the about panel.
namespace uma::artwork
{
juce::Image paintPanelBackground();                         // 486 x 200
juce::Image paintWarningIcon();                             // 50 x 50
juce::Image paintSadFaceIcon();                             // 50 x 50
juce::Image paintCaptionButton (const juce::String& caption); // 108 x 60, two frames
juce::Image paintBrowserBackground();                       // 518 x 226
juce::Image paintTitle (const juce::String& title);         // 100 x 20
juce::Image paintAbout();                                   // 430 x 240
} // namespace uma::artwork
