#pragma once

#include "controls/ScaledArtwork.h"

// The panels' bitmaps at both resolutions, decoded once through the image cache. Panels choose
// their images by number; a number without an image gives an invalid picture, which draws
// nothing.
namespace panelArtwork
{
// Image numbers of the panels' button strips (two 108 x 30 frames, normal above pressed).
enum ButtonKind
{
    okButton = 1,
    cancelButton = 3,
    saveButton = 5,
    newFolderButton = 8
};

// The alert panel's icons, by their image numbers.
enum class Icon : int
{
    warning = 1,
    sadFace = 4
};

// Title numbers of the file browser.
enum TitleKind
{
    saveAsTitle = 1
};

ScaledArtwork panelBackground();   // 486 x 200
ScaledArtwork browserBackground(); // 518 x 226, stretched over the browser
ScaledArtwork icon (Icon kind);
ScaledArtwork buttonStrip (int buttonKind);
ScaledArtwork title (int titleKind);
} // namespace panelArtwork
