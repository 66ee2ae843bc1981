#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

using namespace uma;

int UMA_TQ3AudioProcessor::getNumPrograms() { return numPrograms; }

int UMA_TQ3AudioProcessor::getCurrentProgram() { return currentProgram.load(); }

void UMA_TQ3AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    currentProgram.store (index);
    const auto& slot = currentSlot();
    const int channel = slot.active();
    for (int i = 0; i < numParameters; ++i)
        setParameterAndNotify (i, slot.value (channel, i));

    channelChanged.store (true);
    parametersChanged.store (true);
    presetChanged.store (true);
}

const juce::String UMA_TQ3AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};
    const auto& slot = programSlots[static_cast<size_t> (index)];
    return presetDisplayName (slot.presetPath[static_cast<size_t> (slot.active())]);
}

// Program names follow the preset paths of the live channels.
void UMA_TQ3AudioProcessor::changeProgramName (int, const juce::String&) {}
