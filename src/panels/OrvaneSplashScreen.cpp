/*
 * Shows the about artwork at its own size with a version label over it. showAbout makes it visible
 * and modal, and any mouse press on it ends the modal state and hides it.
 */
#include "panels/OrvaneSplashScreen.h"

OrvaneSplashScreen::OrvaneSplashScreen (const juce::String& name)
    : OrvaneSplashScreen (name, embeddedArtwork ("about"))
{
}

OrvaneSplashScreen::OrvaneSplashScreen (const juce::String& name, const ScaledArtwork& artworkImage)
    : juce::Component (name),
      artwork (artworkImage)
{
    setSize (artwork.getWidth(), artwork.getHeight());

    versionLabel_.setJustificationType (juce::Justification::bottomLeft);
    versionLabel_.setColour (juce::Label::textColourId, juce::Colour (0xff323232));
    // Bottom-left aligned in a 16-pixel-high box at x 75, so version text of any length starts at
    // the same point.
    versionLabel_.setBounds (75, 18, 360, 16);
    addAndMakeVisible (versionLabel_);

    setVisible (false);
}

void OrvaneSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel_.setText (text, juce::dontSendNotification);
}

void OrvaneSplashScreen::showAbout()
{
    // Visible first, so that the keyboard focus can actually be taken.
    setVisible (true);
    // The check keeps a second showAbout from entering the modal state again.
    if (! isCurrentlyModal())
        enterModalState (true);
}

void OrvaneSplashScreen::hideAbout()
{
    exitModalState (0);
    setVisible (false);
}

void OrvaneSplashScreen::mouseDown (const juce::MouseEvent&)
{
    hideAbout();
}

void OrvaneSplashScreen::paint (juce::Graphics& g)
{
    artwork.draw (g, getLocalBounds().toFloat());
}
