#include "editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

UMA_TQ3AudioProcessorEditor::UMA_TQ3AudioProcessorEditor (UMA_TQ3AudioProcessor& owner)
    : AudioProcessorEditor (owner)
{
    setSize (800, 450);
}

UMA_TQ3AudioProcessorEditor::~UMA_TQ3AudioProcessorEditor() = default;

void UMA_TQ3AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2b3440));
    g.setColour (juce::Colours::white);
    g.drawText ("Orvane UMA-TQ3", getLocalBounds(), juce::Justification::centred);
}
