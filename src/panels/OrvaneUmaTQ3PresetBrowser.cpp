/*
 * Turns the generic save browser into the preset save-as panel. The typed name is resolved
 * literally within the browsed folder and checked to lie in the preset tree. It is then given the
 * ".ut3p" extension and either saved at once or, when that file exists, passed to the overwrite
 * question. The timer replaces the base rule: NEW FOLDER is usable only inside the tree, and SAVE
 * only when the selection there is not a folder.
 */
#include "panels/OrvaneUmaTQ3PresetBrowser.h"

#include "panels/PanelArtwork.h"
#include "panels/PanelButtons.h"
#include "panels/PanelLayout.h"
#include "panels/PresetSaving.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

namespace
{
const juce::String presetExtension (".ut3p");
} // namespace

OrvaneUmaTQ3PresetBrowser::OrvaneUmaTQ3PresetBrowser (const juce::String& panelName,
                                                      const juce::String& titleText,
                                                      const juce::File& folder,
                                                      const juce::String& pattern,
                                                      UMA_TQ3AudioProcessor* processorToSave,
                                                      presetSaving::SaveAs save)
    : OrvaneFileBrowser (panelName, titleText, folder, pattern, saveFile,
                         panelArtwork::saveAsTitle, panelArtwork::saveButton),
      saveAs (save),
      processor (processorToSave),
      overwriteComponent_ ("overwriteComponent_", processorToSave, std::move (save))
{
    addChildComponent (overwriteComponent_);
    overwriteComponent_.setReturnsModalToParent (true);
}

void OrvaneUmaTQ3PresetBrowser::actionButtonClicked()
{
    saveSelection();

    // The host display is updated after every SAVE click, even when nothing was written or only
    // the question was shown.
    if (processor != nullptr)
        processor->updateHostDisplay();
}

void OrvaneUmaTQ3PresetBrowser::newFolderButtonClicked()
{
    // The button may still look usable for up to one timer period after leaving the tree.
    if (selectionIsInPresetTree())
        OrvaneFileBrowser::newFolderButtonClicked();
}

void OrvaneUmaTQ3PresetBrowser::timerCallback()
{
    auto* actionButton = getActionButton();
    auto* newFolderButton = getNewFolderButton();
    if (actionButton == nullptr || newFolderButton == nullptr)
        return;

    const bool inTree = selectionIsInPresetTree();
    panelButtons::setUsable (*newFolderButton, inTree);
    // A name that gives an existing folder disables SAVE. An empty box gives the root, which is a
    // folder, so SAVE stays off until a name is typed.
    panelButtons::setUsable (*actionButton, inTree && ! selectedFile().isDirectory());
}

juce::File OrvaneUmaTQ3PresetBrowser::selectedFile() const
{
    const auto* browser = getFileBrowser();
    if (browser == nullptr)
        return {};

    const auto typed = getTypedFileName();
    if (typed.isEmpty())
        return browser->getRoot();
    // Typed on this system a backslash is part of a name, which no preset name could hold.
    if (typed.containsChar ('\\'))
        return {};
    return uma::fileInFolder (browser->getRoot(), typed);
}

bool OrvaneUmaTQ3PresetBrowser::selectionIsInPresetTree() const
{
    const auto* browser = getFileBrowser();
    return browser != nullptr && presetSaving::isInPresetTree (browser->getRoot())
           && presetSaving::isInPresetTree (selectedFile());
}

void OrvaneUmaTQ3PresetBrowser::saveSelection()
{
    auto* browser = getFileBrowser();
    if (! selectionIsInPresetTree())
        return;

    const auto selected = selectedFile();
    // With an empty name box the selection is the folder itself, and there is nothing to save.
    if (selected == browser->getRoot())
        return;

    auto path = selected.getFullPathName();
    // Example: "Warm" becomes "Warm.ut3p", and "Warm.ut3p" stays as it is.
    if (! path.endsWith (presetExtension))
        path += presetExtension;

    const juce::File target (path);
    if (! presetSaving::canHoldPreset (target))
        return;

    // An existing file is not written here; OK in the overwrite question saves it and closes this
    // browser.
    if (target.existsAsFile())
    {
        overwriteComponent_.setBounds (panelLayout::browserOverwritePanel);
        overwriteComponent_.targetFile = path;
        overwriteComponent_.setMessage ("Are you sure you want to overwrite this preset?\n\n\""
                                        + uma::presetNameOf (target) + "\"");
        overwriteComponent_.showAlert (OrvaneAlertComponent::Kind::twoButtons, panelArtwork::Icon::warning);
        return;
    }

    if (saveAs == nullptr || processor == nullptr)
        return;

    presetSaving::savePreset (saveAs, target);
    browser->refresh();
    hideBrowser();
}
