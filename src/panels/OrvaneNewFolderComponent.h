#pragma once

#include "controls/Orvane2StateKickButton.h"
#include "panels/ModalHandOver.h"
#include "panels/OrvaneAlertComponent.h"

// A 486 x 200 prompt for the name of a new folder, created in the current folder of a file
// browser. Failures are reported through its own alert, after which the prompt stays open
// for another try.
class OrvaneNewFolderComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::TextEditor::Listener,
                                 private juce::Timer
{
public:
    // The browser is not owned; without one, "OK" creates nothing.
    OrvaneNewFolderComponent (const juce::String& panelName,
                              juce::FileBrowserComponent* fileBrowser,
                              const juce::String& prompt);

    virtual void setReturnsModalToParent (bool shouldReturn);
    // Shows the prompt with an empty field and a disabled "OK" button.
    virtual void showPanel();
    virtual void hidePanel();

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

private:
    // "OK" is usable only while a name is typed.
    void timerCallback() override;
    void createFolder();
    void reportFailure (const juce::String& message);

    ScaledArtwork backgroundImage;
    ModalHandOver modalHandOver { *this };

    juce::Label titleText_;
    juce::TextEditor textEditor_;
    Orvane2StateKickButton okButton_;
    Orvane2StateKickButton cancelButton_;
    OrvaneAlertComponent alertComponent_;
    juce::FileBrowserComponent* fileBrowser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneNewFolderComponent)
};
