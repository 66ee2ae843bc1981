/*
 * Implements the processor's host-state and A/B channel methods. Chunks are built through
 * createPatch or createCurrentProgramPatch and chunk::write, and come back through chunk::read and
 * loadPatch or loadCurrentProgramPatch, after which stateRestored may ask for settling. Preset
 * paths and channel values live in the current slot and are read and changed under stateLock.
 */
#include "processor/PluginProcessor.h"
#include "state/ChunkFormat.h"
#include "state/PatchFormat.h"

// Host chunks and the A/B channels of the current program.

using namespace uma;

namespace
{
bool isChannel (int channel) { return channel >= 0 && channel < ProgramSlot::numChannels; }
} // namespace

void UMA_TQ3AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement document (patch::rootTag);
    createPatch (document, false);
    chunk::write (document, destData);
}

void UMA_TQ3AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A chunk that read rejects is ignored, and stateRestored runs only when loadPatch reports
    // hostStateLoaded.
    if (auto document = chunk::read (data, sizeInBytes))
        if (loadPatch (std::move (document), false) == PatchLoadResult::hostStateLoaded)
            stateRestored();
}

void UMA_TQ3AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement document (patch::rootTag);
    createCurrentProgramPatch (document);
    chunk::write (document, destData);
}

void UMA_TQ3AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = chunk::read (data, sizeInBytes))
        if (loadCurrentProgramPatch (std::move (document)))
            stateRestored();
}

void UMA_TQ3AudioProcessor::stateRestored()
{
    // A session loaded before playback, or an instance that an LV2 host re-creates for a new
    // sample rate, would otherwise glide in from the defaults.
    if (! audibleSincePrepare.load())
        settleBeforeNextBlock.store (true);
}

//==============================================================================================
juce::String UMA_TQ3AudioProcessor::getCurrentPresetName() const
{
    const juce::ScopedLock lock (stateLock);
    const auto& slot = currentSlot();
    // The name returned is the active channel's; each channel keeps its own preset path.
    return slot.presetPath[static_cast<size_t> (slot.active())];
}

void UMA_TQ3AudioProcessor::setCurrentPresetName (const juce::String& path)
{
    const juce::ScopedLock lock (stateLock);
    auto& slot = currentSlot();
    slot.presetPath[static_cast<size_t> (slot.active())] = path;
}

juce::String UMA_TQ3AudioProcessor::getPresetName (int channel) const
{
    if (! isChannel (channel))
        return {};
    const juce::ScopedLock lock (stateLock);
    return currentSlot().presetPath[static_cast<size_t> (channel)];
}

int UMA_TQ3AudioProcessor::getActiveChannel() const noexcept { return currentSlot().active(); }

void UMA_TQ3AudioProcessor::copyChannel (int from, int to)
{
    if (! isChannel (from) || ! isChannel (to))
        return;

    const juce::ScopedLock lock (stateLock);
    auto& slot = currentSlot();
    // Every parameter is copied from one channel to the other. When from equals to, the values
    // stay as they were.
    for (int i = 0; i < numParameters; ++i)
        slot.setValue (to, i, slot.value (from, i));
}

void UMA_TQ3AudioProcessor::switchChannel (int channel)
{
    if (! isChannel (channel))
        return;

    {
        const juce::ScopedLock lock (stateLock);
        // The lock covers only the store; applyLiveChannel and the notifications run after it is
        // released.
        currentSlot().activeChannel.store (channel);
    }
    applyLiveChannel();

    // Both change flags are raised and the host display is updated even when the channel was
    // already active.
    presetChanged.store (true);
    parametersChanged.store (true);
    updateHostDisplay();
}
