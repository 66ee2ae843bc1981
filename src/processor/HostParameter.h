#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class UMA_TQ3AudioProcessor;

namespace uma
{
// One of the 22 parameters as the plug-in clients see it. The value lives in the processor's
// own store (lock-free, set from any thread); this object adds what the VST3 and LV2 clients
// can only learn from parameter objects: the text of any value, the value of a text, step
// counts, toggles, units and readable names. Its identifier is the table's, so VST3 ids and
// LV2 URIs stay those of the index-based parameters.
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (UMA_TQ3AudioProcessor& owner, int index);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;

    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    juce::String getCurrentValueAsText() const override;
    float getValueForText (const juce::String& text) const override;

    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;

private:
    // VST 2.4 hosts keep the plug-in's historic names and empty labels.
    bool isVst2() const;

    UMA_TQ3AudioProcessor& processor;
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};
} // namespace uma
