/*
 * Wraps the toolkit's FileBrowserComponent in a bitmap panel. The constructor builds children only
 * for the saveFile kind, so every later method checks the pointers first. While the panel is
 * shown, a 200 ms timer keeps the action button usable only while the browser's current file is
 * valid, and a double-click clicks that button. The new-folder prompt is a hidden child that takes
 * the modal state from this panel while it is up.
 */
#include "panels/OrvaneFileBrowser.h"

#include "panels/PanelArtwork.h"
#include "panels/PanelButtons.h"
#include "panels/PanelLayout.h"

OrvaneFileBrowser::OrvaneFileBrowser (const juce::String& panelName,
                                      const juce::String& /*titleText*/,
                                      const juce::File& folder,
                                      const juce::String& pattern,
                                      int kind,
                                      int title,
                                      int actionKind)
    : juce::Component (panelName),
      wildcardPattern (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      initialFolder (folder),
      browserKind (kind),
      titleKind (title),
      actionButtonKind (actionKind)
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    // Other kinds build nothing, so every child pointer stays null.
    if (browserKind == saveFile)
        buildBrowser (Flags::saveMode | Flags::canSelectFiles | Flags::warnAboutOverwriting);
}

OrvaneFileBrowser::~OrvaneFileBrowser()
{
    // Detaches this panel from the browser before the members are destroyed.
    if (fileBrowser_ != nullptr)
        fileBrowser_->removeListener (this);
}

juce::TextEditor* OrvaneFileBrowser::findNameBox() const
{
    // The toolkit browser has no getter for its name box: it is its only text editor child.
    if (fileBrowser_ != nullptr)
        for (auto* child : fileBrowser_->getChildren())
            if (auto* nameBox = dynamic_cast<juce::TextEditor*> (child))
                return nameBox;
    return nullptr;
}

juce::String OrvaneFileBrowser::getTypedFileName() const
{
    const auto* nameBox = findNameBox();
    return nameBox != nullptr ? nameBox->getText() : juce::String();
}

void OrvaneFileBrowser::buildBrowser (int chooserFlags)
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    // Files are matched with the pattern only when files can be chosen, and folders with "*" only
    // when folders can; for saveFile only the first applies.
    fileFilter = std::make_unique<juce::WildcardFileFilter> (
        (chooserFlags & Flags::canSelectFiles) != 0 ? wildcardPattern : juce::String(),
        (chooserFlags & Flags::canSelectDirectories) != 0 ? juce::String ("*") : juce::String(),
        juce::String());

    backgroundImage = panelArtwork::browserBackground();
    setSize (800, 300);
    titleImage = panelArtwork::title (titleKind);

    titleText_ = std::make_unique<juce::Label> ("titleText_");
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (*titleText_);

    fileBrowser_ = std::make_unique<juce::FileBrowserComponent> (chooserFlags, initialFolder, fileFilter.get(), nullptr);
    fileBrowser_->setName ("fileBrowser_");
    addAndMakeVisible (*fileBrowser_);
    fileBrowser_->setBounds (13, 7, 560, 433);
    // Registration is what lets fileDoubleClicked reach this panel.
    fileBrowser_->addListener (this);

    actionButton_ = std::make_unique<Orvane2StateKickButton> ("OK");
    panelButtons::setUp (*actionButton_, actionButtonKind, *this);
    addAndMakeVisible (*actionButton_);
    actionButton_->setBounds (639, 366, 108, 30);

    cancelButton_ = std::make_unique<Orvane2StateKickButton> ("CANCEL");
    panelButtons::setUp (*cancelButton_, panelArtwork::cancelButton, *this);
    addAndMakeVisible (*cancelButton_);
    cancelButton_->setBounds (639, 404, 108, 30);

    newFolderButton_ = std::make_unique<Orvane2StateKickButton> ("New Folder");
    panelButtons::setUp (*newFolderButton_, panelArtwork::newFolderButton, *this);
    addAndMakeVisible (*newFolderButton_);
    newFolderButton_->setBounds (639, 328, 108, 30);

    // The prompt is given the browser so that it can create the folder in the browser's current
    // root and refresh the list.
    newFolderComponent_ = std::make_unique<OrvaneNewFolderComponent> (
        "newFolderComponent_", fileBrowser_.get(), "Please enter the name of the new folder:");
    addChildComponent (*newFolderComponent_);
    // This browser is modal while shown, so the prompt has to take the modal state from it, or the
    // browser would block it.
    newFolderComponent_->setReturnsModalToParent (true);
}

void OrvaneFileBrowser::showBrowser()
{
    modalHandOver.enter();

    if (titleText_ != nullptr)
        titleText_->setBoundsRelative (0.0f, 0.01f, 1.0f, 0.1f);

    if (fileBrowser_ != nullptr)
    {
        // The rescan lists files saved since the last showing, and the name box starts empty.
        fileBrowser_->refresh();
        fileBrowser_->setFileName ({});
    }

    if (newFolderComponent_ != nullptr)
        newFolderComponent_->setBounds (panelLayout::newFolderPanel);

    setVisible (true);
    // Called once directly so that the action button's state is right at once, not 200 ms later.
    timerCallback();
    startTimer (200);

    // Saving starts with typing a name.
    if (browserKind == saveFile)
        if (auto* nameBox = findNameBox())
            nameBox->grabKeyboardFocus();
}

void OrvaneFileBrowser::hideBrowser()
{
    modalHandOver.leave();
    setVisible (false);
    stopTimer();
}

void OrvaneFileBrowser::actionButtonClicked()
{
    hideBrowser();
}

void OrvaneFileBrowser::cancelButtonClicked()
{
    hideBrowser();
}

void OrvaneFileBrowser::newFolderButtonClicked()
{
    // When the browsed root is not an existing folder, the button does nothing.
    if (fileBrowser_ != nullptr && newFolderComponent_ != nullptr && fileBrowser_->getRoot().isDirectory())
        newFolderComponent_->showPanel();
}

void OrvaneFileBrowser::setReturnsModalToParent (bool shouldReturn)
{
    modalHandOver.setReturnsModalToParent (shouldReturn);
}

void OrvaneFileBrowser::paint (juce::Graphics& g)
{
    backgroundImage.draw (g, getLocalBounds().toFloat());

    // At its own size, centred over the button column.
    const juce::Rectangle<int> titleArea { 686 - titleImage.getWidth() / 2, 17, titleImage.getWidth(), titleImage.getHeight() };
    titleImage.draw (g, titleArea.toFloat());
}

void OrvaneFileBrowser::buttonClicked (juce::Button* button)
{
    // Buttons are compared by address, so a kind without children, whose pointers are null,
    // ignores every click.
    if (button == actionButton_.get())
        actionButtonClicked();
    else if (button == cancelButton_.get())
        cancelButtonClicked();
    else if (button == newFolderButton_.get())
        newFolderButtonClicked();
}

void OrvaneFileBrowser::fileDoubleClicked (const juce::File&)
{
    // The click is simulated so that it takes the action button's path, including any override of
    // actionButtonClicked.
    if (actionButton_ != nullptr)
        actionButton_->triggerClick();
}

void OrvaneFileBrowser::timerCallback()
{
    if (fileBrowser_ == nullptr || actionButton_ == nullptr)
        return;

    // The base rule: the action button follows the browser's own validity check. The preset
    // browser replaces this rule without calling it.
    panelButtons::setUsable (*actionButton_, fileBrowser_->currentFileIsValid());
}
