#pragma once

#include "controls/Orvane2StateKickButton.h"
#include "panels/ModalHandOver.h"
#include "panels/PanelArtwork.h"

// A 486 x 200 message panel drawn over its owner: an icon, a centred message and one or
// two buttons. It is created hidden and is modal while shown.
class OrvaneAlertComponent : public juce::Component, public juce::Button::Listener
{
public:
    // Layouts of showAlert, by their numbers.
    enum class Kind : int
    {
        oneButton = 1,
        twoButtons = 2
    };

    explicit OrvaneAlertComponent (const juce::String& panelName);

    // Sets the message without notifying anyone.
    virtual void setMessage (const juce::String& text);

    // Shows the panel with the layout `kind` (oneButton: "OK" alone; twoButtons: "OK" and
    // "CANCEL") and the icon. A number that is no kind is ignored.
    virtual void showAlert (Kind kind, panelArtwork::Icon icon);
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
    panelArtwork::Icon shownIcon;

    juce::Label titleText_;
    Orvane2StateKickButton firstButton_;
    Orvane2StateKickButton secondButton_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneAlertComponent)
};
