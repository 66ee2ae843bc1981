#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class UMA_TQ3AudioProcessor;

// The plug-in window: a fixed 800 x 450 face.
class UMA_TQ3AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit UMA_TQ3AudioProcessorEditor (UMA_TQ3AudioProcessor& owner);
    ~UMA_TQ3AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UMA_TQ3AudioProcessorEditor)
};
