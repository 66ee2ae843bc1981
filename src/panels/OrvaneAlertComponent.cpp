/*
 * Builds the alert once, at its artwork's size and with both buttons, then lays it out again on
 * each showAlert, where the kind decides whether the second button sits beside the first or is
 * hidden with the first centred. Showing and hiding go through the modal hand-over, so
 * setReturnsModalToParent has to be called before showAlert to take effect. Clicks reach the two
 * virtual handlers through buttonClicked, and subclasses override those handlers.
 */
#include "panels/OrvaneAlertComponent.h"

#include "panels/PanelArtwork.h"
#include "panels/PanelButtons.h"

OrvaneAlertComponent::OrvaneAlertComponent (const juce::String& panelName)
    : juce::Component (panelName),
      backgroundImage (panelArtwork::panelBackground()),
      iconImage (panelArtwork::icon (panelArtwork::Icon::warning)),
      shownIcon (panelArtwork::Icon::warning),
      titleText_ ("titleText_"),
      firstButton_ ("OK"),
      secondButton_ ("CANCEL")
{
    setSize (backgroundImage.getWidth(), backgroundImage.getHeight());

    titleText_.setJustificationType (juce::Justification::centred);
    titleText_.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    addAndMakeVisible (titleText_);

    panelButtons::setUp (firstButton_, panelArtwork::okButton, *this);
    panelButtons::setUp (secondButton_, panelArtwork::cancelButton, *this);
    addAndMakeVisible (firstButton_);
    addAndMakeVisible (secondButton_);
}

void OrvaneAlertComponent::setMessage (const juce::String& text)
{
    titleText_.setText (text, juce::dontSendNotification);
}

void OrvaneAlertComponent::showAlert (Kind kind, panelArtwork::Icon icon)
{
    // A value cast from an int other than 1 or 2 returns here, before any modal change, so the
    // panel stays as it was.
    if (kind != Kind::oneButton && kind != Kind::twoButtons)
        return;

    modalHandOver.enter();

    // The artwork is reloaded only when the icon differs from the one last shown.
    if (icon != shownIcon)
    {
        shownIcon = icon;
        iconImage = panelArtwork::icon (icon);
    }

    titleText_.setBoundsRelative (0.1f, 0.3f, 0.8f, 0.4f);

    if (kind == Kind::twoButtons)
    {
        // Side by side: the first button ends at 129 + 108 = 237, and the second starts 11 pixels
        // later at 248.
        firstButton_.setBounds (129, 154, 108, 30);
        secondButton_.setBounds (248, 154, 108, 30);
        secondButton_.setVisible (true);
    }
    else
    {
        // Centred: 189 + 108 / 2 = 243, half of the 486-pixel width.
        firstButton_.setBounds (189, 154, 108, 30);
        secondButton_.setVisible (false);
    }

    setVisible (true);
    repaint();
}

void OrvaneAlertComponent::hideAlert()
{
    modalHandOver.leave();
    setVisible (false);
}

void OrvaneAlertComponent::firstButtonClicked()
{
    hideAlert();
}

void OrvaneAlertComponent::secondButtonClicked()
{
    hideAlert();
}

void OrvaneAlertComponent::setReturnsModalToParent (bool shouldReturn)
{
    modalHandOver.setReturnsModalToParent (shouldReturn);
}

void OrvaneAlertComponent::paint (juce::Graphics& g)
{
    backgroundImage.draw (g, getLocalBounds().toFloat());

    // At its own size, centred at the top.
    const juce::Rectangle<int> iconArea { getWidth() / 2 - iconImage.getWidth() / 2, 12,
                                          iconImage.getWidth(), iconImage.getHeight() };
    iconImage.draw (g, iconArea.toFloat());
}

void OrvaneAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == &firstButton_)
        firstButtonClicked();
    else if (button == &secondButton_)
        secondButtonClicked();
}
