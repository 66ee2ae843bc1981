/*
 * Specialises the alert's buttons: OK writes the preset to targetFile and then hides, while CANCEL
 * only hides. The second class also closes an OrvaneFileBrowser parent after OK.
 */
#include "panels/OrvaneUmaTQ3OverwriteComponent.h"

#include "panels/OrvaneFileBrowser.h"
#include "panels/PresetSaving.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

OrvaneUmaTQ3OverwriteComponent::OrvaneUmaTQ3OverwriteComponent (const juce::String& panelName,
                                                                UMA_TQ3AudioProcessor* processorToSave,
                                                                presetSaving::SaveAs save)
    : OrvaneAlertComponent (panelName), processor (processorToSave), saveAs (std::move (save))
{
    // Starts with an empty message; the caller sets the question before showing it.
    setMessage ({});
}

void OrvaneUmaTQ3OverwriteComponent::firstButtonClicked()
{
    overwriteTarget();
    hideAlert();
}

void OrvaneUmaTQ3OverwriteComponent::secondButtonClicked()
{
    hideAlert();
}

void OrvaneUmaTQ3OverwriteComponent::overwriteTarget()
{
    // The host is told to refresh its display only when the save succeeded.
    if (processor != nullptr && saveAs != nullptr
        && presetSaving::savePreset (saveAs, uma::presetFileFor (targetFile)))
        processor->updateHostDisplay();
}

void OrvaneUmaTQ3OverwriteComponent2::firstButtonClicked()
{
    OrvaneUmaTQ3OverwriteComponent::firstButtonClicked();

    // Found by a cast, so nothing happens when the parent is not a file browser.
    if (auto* browser = dynamic_cast<OrvaneFileBrowser*> (getParentComponent()))
        browser->hideBrowser();
}
