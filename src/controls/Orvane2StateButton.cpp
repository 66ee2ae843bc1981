#include "controls/Orvane2StateButton.h"

Orvane2StateButton::Orvane2StateButton (const juce::String& name)
    : juce::Button (name)
{
    // A button that took the focus on a click would click again on a Return meant for the host.
    setWantsKeyboardFocus (false);
    setClickingTogglesState (true);
}

void Orvane2StateButton::setImage (const ScaledArtwork& twoFrames)
{
    image.setImage (twoFrames, 2);
    repaint();
}

void Orvane2StateButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const bool on = getClickingTogglesState() ? getToggleState() : shouldDrawButtonAsDown;
    image.drawFrame (g, on ? 1 : 0, getLocalBounds());
}
