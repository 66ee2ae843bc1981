#pragma once

#include "controls/Orvane2StateKickButton.h"
#include "panels/ModalHandOver.h"
#include "panels/OrvaneNewFolderComponent.h"

#include <memory>

// A bitmap panel around the toolkit's file browser, for saving a file. It is created hidden
// and is modal while shown; the owner sets its final bounds.
class OrvaneFileBrowser : public juce::Component,
                          public juce::Button::Listener,
                          public juce::FileBrowserListener,
                          private juce::Timer
{
public:
    // What the panel is for: saving is the one use the plug-in has; other kinds build an
    // empty panel.
    enum Kind
    {
        saveFile = 5
    };

    // The title text is accepted for the owner's records but never shown; the title image
    // (`titleKind`, 1 "SAVE AS") names the panel instead. An empty or blank wildcard
    // pattern lists every file.
    OrvaneFileBrowser (const juce::String& panelName,
                       const juce::String& titleText,
                       const juce::File& initialFolder,
                       const juce::String& wildcardPattern,
                       int browserKind,
                       int titleKind,
                       int actionButtonKind);
    ~OrvaneFileBrowser() override;

    // Shows the panel with a fresh file list and an empty name box, which has the caret when
    // the panel saves.
    virtual void showBrowser();
    virtual void hideBrowser();
    virtual void actionButtonClicked();
    virtual void cancelButtonClicked();
    // Opens the new-folder prompt when the browser's current folder exists.
    virtual void newFolderButtonClicked();
    // When set, the panel takes the modal state from its parent while shown.
    virtual void setReturnsModalToParent (bool shouldReturn);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    // Deliberately empty: selecting a file only fills the name box, which the browser does itself.
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    // A double-clicked file is taken as if the action button were clicked.
    void fileDoubleClicked (const juce::File&) override;
    // Deliberately empty: a panel that follows the browsed folder reads it in its timer.
    void browserRootChanged (const juce::File&) override {}

protected:
    // Null for kinds that build no children, as are the buttons below.
    juce::FileBrowserComponent* getFileBrowser() const noexcept { return fileBrowser_.get(); }
    juce::Button* getActionButton() const noexcept { return actionButton_.get(); }
    juce::Button* getNewFolderButton() const noexcept { return newFolderButton_.get(); }
    // The file-name box's text exactly as typed; empty for kinds that build no children. The
    // toolkit's own selected file reads it with File::getChildFile, which takes a leading
    // "~" as the home folder.
    juce::String getTypedFileName() const;

    // Every 200 ms while shown: greys out the buttons that cannot act now.
    void timerCallback() override;

private:
    void buildBrowser (int chooserFlags);
    // The browser's file-name box; null for kinds that build no children.
    juce::TextEditor* findNameBox() const;

    const juce::String wildcardPattern;
    const juce::File initialFolder;
    const int browserKind;
    const int titleKind;
    const int actionButtonKind;

    ModalHandOver modalHandOver { *this };
    ScaledArtwork backgroundImage;
    ScaledArtwork titleImage;

    // The filter outlives the browser component, which reads it from its scanning thread.
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<Orvane2StateKickButton> actionButton_;
    std::unique_ptr<Orvane2StateKickButton> cancelButton_;
    std::unique_ptr<Orvane2StateKickButton> newFolderButton_;
    std::unique_ptr<juce::FileBrowserComponent> fileBrowser_;
    std::unique_ptr<OrvaneNewFolderComponent> newFolderComponent_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneFileBrowser)
};
