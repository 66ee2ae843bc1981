/*
 * Builds a fixed-layout prompt whose OK creates a folder, named by the typed text, inside the
 * browser's current root. Return and Escape in the field act as the two buttons, and a 200 ms
 * timer keeps OK usable only while the field holds text. A name that exists or cannot be created
 * opens the child alert, which takes the modal state from the prompt and gives it back, so the
 * prompt stays open. On success the browser's list is refreshed and the prompt is hidden.
 */
#include "panels/OrvaneNewFolderComponent.h"

#include "panels/PanelArtwork.h"
#include "panels/PanelButtons.h"
#include "panels/PanelLayout.h"
#include "state/PresetFolder.h"

OrvaneNewFolderComponent::OrvaneNewFolderComponent (const juce::String& panelName,
                                                    juce::FileBrowserComponent* browser,
                                                    const juce::String& prompt)
    : juce::Component (panelName),
      backgroundImage (panelArtwork::panelBackground()),
      titleText_ ("titleText_", prompt),
      textEditor_ ("textEditor_"),
      okButton_ ("OK"),
      cancelButton_ ("CANCEL"),
      alertComponent_ ("alertComponent_"),
      fileBrowser (browser)
{
    setSize (backgroundImage.getWidth(), backgroundImage.getHeight());

    titleText_.setJustificationType (juce::Justification::centred);
    titleText_.setColour (juce::Label::textColourId, juce::Colour (0xfa000000));
    addAndMakeVisible (titleText_);
    titleText_.setBoundsRelative (0.0f, 0.2f, 1.0f, 0.3f);

    textEditor_.setMultiLine (false);
    textEditor_.addListener (this);
    addAndMakeVisible (textEditor_);
    textEditor_.setBounds (20, 88, 446, 24);

    panelButtons::setUp (okButton_, panelArtwork::okButton, *this);
    panelButtons::setUp (cancelButton_, panelArtwork::cancelButton, *this);
    addAndMakeVisible (okButton_);
    addAndMakeVisible (cancelButton_);
    // The same two-button positions as the alert's twoButtons layout.
    okButton_.setBounds (129, 154, 108, 30);
    cancelButton_.setBounds (248, 154, 108, 30);

    addChildComponent (alertComponent_);
    alertComponent_.setBounds (panelLayout::panelArea);
    alertComponent_.setReturnsModalToParent (true);
}

void OrvaneNewFolderComponent::setReturnsModalToParent (bool shouldReturn)
{
    modalHandOver.setReturnsModalToParent (shouldReturn);
}

void OrvaneNewFolderComponent::showPanel()
{
    // Cleared before the first timer tick, so OK starts disabled.
    textEditor_.clear();
    modalHandOver.enter();
    setVisible (true);

    timerCallback();
    startTimer (200);
}

void OrvaneNewFolderComponent::hidePanel()
{
    modalHandOver.leave();
    setVisible (false);
    stopTimer();
}

void OrvaneNewFolderComponent::paint (juce::Graphics& g)
{
    backgroundImage.draw (g, getLocalBounds().toFloat());
}

void OrvaneNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton_)
        createFolder();
    else if (button == &cancelButton_)
        setVisible (false); // Only made invisible, not hidePanel: the browser stays without the modal state, the timer runs on.
}

void OrvaneNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Going through triggerClick sends the key down the same buttonClicked path as a mouse click.
    okButton_.triggerClick();
}

void OrvaneNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancelButton_.triggerClick();
}

void OrvaneNewFolderComponent::timerCallback()
{
    panelButtons::setUsable (okButton_, textEditor_.getText().isNotEmpty());
}

void OrvaneNewFolderComponent::createFolder()
{
    // createLegalFileName removes characters not allowed in file names, so text made only of those
    // gives an empty name and nothing happens.
    const auto name = juce::File::createLegalFileName (textEditor_.getText());
    if (name.isEmpty() || fileBrowser == nullptr)
        return;

    // Taken literally inside the browsed folder: "~" names a folder there, and "." or ".."
    // name none that could be made.
    const auto folder = uma::fileInFolder (fileBrowser->getRoot(), name);
    // A default File means fileInFolder refused the name; that case falls through to the next
    // check and is reported as a creation failure.
    if (folder != juce::File() && folder.exists())
    {
        reportFailure ("The folder name already exist! Try different name.");
        return;
    }

    // A refused name and a failed createDirectory give the same message.
    if (folder == juce::File() || folder.createDirectory().failed())
    {
        reportFailure ("Couldn't create the folder! Try different name.");
        return;
    }

    // Rescans so that the new folder is listed at once.
    fileBrowser->refresh();
    setVisible (false); // As "CANCEL": only made invisible, deliberately not hidePanel.
}

void OrvaneNewFolderComponent::reportFailure (const juce::String& message)
{
    alertComponent_.setMessage (message);
    // Always a one-button warning. Its OK only hides the alert, and the typed name stays in the
    // field for editing.
    alertComponent_.showAlert (OrvaneAlertComponent::Kind::oneButton, panelArtwork::Icon::warning);
}
