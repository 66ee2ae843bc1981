#include "panels/OrvaneUmaTQ3OverwriteComponent.h"

#include "panels/OrvaneFileBrowser.h"
#include "panels/PresetSaving.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

OrvaneUmaTQ3OverwriteComponent::OrvaneUmaTQ3OverwriteComponent (const juce::String& panelName,
                                                                UMA_TQ3AudioProcessor* processorToSave,
                                                                OrvaneUmaTQ3PresetMenu* menu)
    : OrvaneAlertComponent (panelName), processor (processorToSave), presetMenu (menu)
{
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
    if (processor != nullptr && presetMenu != nullptr
        && presetSaving::savePreset (*presetMenu, *processor, uma::presetFileFor (targetFile)))
        processor->updateHostDisplay();
}

void OrvaneUmaTQ3OverwriteComponent2::firstButtonClicked()
{
    OrvaneUmaTQ3OverwriteComponent::firstButtonClicked();

    if (auto* browser = dynamic_cast<OrvaneFileBrowser*> (getParentComponent()))
        browser->hideBrowser();
}
