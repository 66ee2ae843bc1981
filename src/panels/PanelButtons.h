#pragma once

#include "controls/Orvane2StateKickButton.h"

// Helpers shared by the panels for their image buttons.
namespace panelButtons
{
// Gives the button the strip of the given button number and listens to it.
void setUp (Orvane2StateKickButton& button, int buttonKind, juce::Button::Listener& listener);

// A disabled button is drawn half transparent, an enabled one opaque.
void setUsable (juce::Button& button, bool usable);
} // namespace panelButtons
