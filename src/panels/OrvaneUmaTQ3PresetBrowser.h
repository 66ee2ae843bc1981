#pragma once

#include "panels/OrvaneFileBrowser.h"
#include "panels/OrvaneUmaTQ3OverwriteComponent.h"
#include "panels/PresetSaving.h"

class UMA_TQ3AudioProcessor;

// The save-as panel for presets: saves the current settings as a ".ut3p" file in the
// folder and under the name the user picks, asking before it overwrites. It writes only
// inside the preset folder; anywhere else "SAVE" and "NEW FOLDER" are greyed out.
class OrvaneUmaTQ3PresetBrowser : public OrvaneFileBrowser
{
public:
    // The processor is not owned; without it or saveAs, nothing is saved.
    OrvaneUmaTQ3PresetBrowser (const juce::String& panelName,
                               const juce::String& titleText,
                               const juce::File& initialFolder,
                               const juce::String& wildcardPattern,
                               UMA_TQ3AudioProcessor* processor,
                               presetSaving::SaveAs saveAs);

    void actionButtonClicked() override;
    void newFolderButtonClicked() override;

protected:
    void timerCallback() override;

private:
    // The file the name box names in the browsed folder, each component a literal name
    // (uma::fileInFolder); the folder itself while the box is empty, and a default File for
    // a name that leaves the folder.
    juce::File selectedFile() const;
    // The browsed folder and the file named in the name box both lie in the preset tree.
    bool selectionIsInPresetTree() const;
    void saveSelection();

    presetSaving::SaveAs saveAs;
    UMA_TQ3AudioProcessor* processor;
    OrvaneUmaTQ3OverwriteComponent2 overwriteComponent_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneUmaTQ3PresetBrowser)
};
