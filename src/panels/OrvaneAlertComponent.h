#pragma once

#include "controls/Orvane2StateKickButton.h"
#include "panels/ModalHandOver.h"

// A 486 x 200 message panel drawn over its owner: an icon, a centred message and one or
// two buttons. It is created hidden and is modal while shown.
class OrvaneAlertComponent : public juce::Component, public juce::Button::Listener
{
public:
    // Layouts of showAlert.
    enum Kind
    {
        oneButton = 1,
        twoButtons = 2
    };

    explicit OrvaneAlertComponent (const juce::String& panelName);

    // Sets the message without notifying anyone.
    virtual void setMessage (const juce::String& text);

    // Shows the panel with the layout `kind` (oneButton: "OK" alone; twoButtons: "OK" and
    // "CANCEL") and the icon number `icon` (1 warning, 4 sad face). Other kinds are ignored.
    virtual void showAlert (int kind, int icon);
    virtual void hideAlert();

    // The buttons' actions; both hide the panel here.
    virtual void firstButtonClicked();
    virtual void secondButtonClicked();

    // When set, the panel takes the modal state from its parent while shown.
    virtual void setReturnsModalToParent (bool shouldReturn);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

private:
    ScaledArtwork backgroundImage;
    ScaledArtwork iconImage;
    ModalHandOver modalHandOver { *this };
    int iconNumber;

    juce::Label titleText_;
    Orvane2StateKickButton firstButton_;
    Orvane2StateKickButton secondButton_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneAlertComponent)
};
