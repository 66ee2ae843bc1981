#pragma once

#include "panels/OrvaneAlertComponent.h"
#include "panels/PresetSaving.h"

class UMA_TQ3AudioProcessor;

// The overwrite question: "OK" saves the current settings over `targetFile`, "CANCEL"
// only hides the panel.
class OrvaneUmaTQ3OverwriteComponent : public OrvaneAlertComponent
{
public:
    // The processor is not owned; without it or saveAs, "OK" saves nothing.
    OrvaneUmaTQ3OverwriteComponent (const juce::String& panelName,
                                    UMA_TQ3AudioProcessor* processor,
                                    presetSaving::SaveAs saveAs);

    void firstButtonClicked() override;
    void secondButtonClicked() override;

    // Full path of the preset file to overwrite; set by the caller before showing. It is
    // resolved like every preset name (uma::presetFileFor), so a path outside the preset
    // folder is never written.
    juce::String targetFile;

private:
    void overwriteTarget();

    UMA_TQ3AudioProcessor* processor;
    presetSaving::SaveAs saveAs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneUmaTQ3OverwriteComponent)
};

// The overwrite question of the preset browser: after saving it also closes the browser
// it lies on.
class OrvaneUmaTQ3OverwriteComponent2 : public OrvaneUmaTQ3OverwriteComponent
{
public:
    using OrvaneUmaTQ3OverwriteComponent::OrvaneUmaTQ3OverwriteComponent;

    void firstButtonClicked() override;
};
