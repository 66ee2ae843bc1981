#include "controls/Orvane2StateKickButton.h"

Orvane2StateKickButton::Orvane2StateKickButton (const juce::String& name)
    : juce::Button (name)
{
    // A button that took the focus on a click would click again on a Return meant for the host.
    setWantsKeyboardFocus (false);
}

void Orvane2StateKickButton::setImage (const ScaledArtwork& twoFrames)
{
    image.setImage (twoFrames, 2);
    repaint();
}

void Orvane2StateKickButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    image.drawFrame (g, shouldDrawButtonAsDown ? 1 : 0, getLocalBounds());
}
