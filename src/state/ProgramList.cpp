#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

using namespace uma;

namespace
{
// The interface's program-name field holds 23 bytes and a terminator; cut at a character
// boundary so the host never receives half a character.
juce::String cutForHost (const juce::String& name)
{
    constexpr long maxBytes = 23;
    const auto start = name.getCharPointer();
    auto end = start;
    while (! end.isEmpty() && (end + 1).getAddress() - start.getAddress() <= maxBytes)
        ++end;
    return juce::String (start, end);
}
} // namespace

int UMA_TQ3AudioProcessor::getNumPrograms() { return numPrograms; }

int UMA_TQ3AudioProcessor::getCurrentProgram() { return currentProgram.load(); }

void UMA_TQ3AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    {
        const juce::ScopedLock lock (stateLock);
        currentProgram.store (index);
    }
    applyLiveChannel();

    channelChanged.store (true);
    parametersChanged.store (true);
    presetChanged.store (true);
}

// Named after the preset file the program's live channel came from; the file need not exist.
const juce::String UMA_TQ3AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};
    const juce::ScopedLock lock (stateLock);
    const auto& slot = programSlots[static_cast<size_t> (index)];
    return cutForHost (presetDisplayName (slot.presetPath[static_cast<size_t> (slot.active())]));
}

// Program names follow the preset paths of the live channels.
void UMA_TQ3AudioProcessor::changeProgramName (int, const juce::String&) {}
