#pragma once

#include <juce_graphics/juce_graphics.h>

// The panels' bitmaps, decoded once through the image cache. Panels choose their images
// by number; a number without an image gives a null image, which draws nothing.
namespace panelArtwork
{
// Image numbers of the panels' button strips (two 108 x 30 frames, normal above pressed).
enum ButtonKind
{
    okButton = 1,
    cancelButton = 3,
    saveButton = 5,
    loadButton = 6,
    newFolderButton = 8,
    overwriteButton = 10
};

// Icon numbers of the alert panel.
enum IconKind
{
    warningIcon = 1,
    sadFaceIcon = 4
};

// Title numbers of the file browser.
enum TitleKind
{
    saveAsTitle = 1,
    loadTitle = 2
};

juce::Image panelBackground();   // 486 x 200
juce::Image browserBackground(); // 518 x 226, stretched over the browser
juce::Image icon (int iconKind);
juce::Image buttonStrip (int buttonKind);
juce::Image title (int titleKind);
} // namespace panelArtwork
