#include "processor/PluginProcessor.h"

// Host state is not stored yet.
void UMA_TQ3AudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void UMA_TQ3AudioProcessor::setStateInformation (const void*, int) {}
void UMA_TQ3AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock&) {}
void UMA_TQ3AudioProcessor::setCurrentProgramStateInformation (const void*, int) {}
