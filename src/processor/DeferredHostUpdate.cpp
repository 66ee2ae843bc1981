/*
 * Merges change flags posted from any thread into one pending set under a spin lock, and hands
 * that set to the processor's host display update later, from the message loop. post adds its
 * flags and triggers the async update. handleAsyncUpdate takes the set and empties it.
 */
#include "processor/DeferredHostUpdate.h"

#include <utility>

DeferredHostUpdate::DeferredHostUpdate (juce::AudioProcessor& processorToUpdate) : processor (processorToUpdate) {}

DeferredHostUpdate::~DeferredHostUpdate() { cancelPendingUpdate(); }

void DeferredHostUpdate::post (const juce::AudioProcessorListener::ChangeDetails& details)
{
    {
        const juce::SpinLock::ScopedLockType lock (pendingLock);
        // Flags are ORed, so a flag stays set until it is sent: a latency post followed by a
        // program post goes out with both flags true.
        pending = pending.withLatencyChanged (pending.latencyChanged || details.latencyChanged)
                      .withParameterInfoChanged (pending.parameterInfoChanged || details.parameterInfoChanged)
                      .withProgramChanged (pending.programChanged || details.programChanged)
                      .withNonParameterStateChanged (pending.nonParameterStateChanged || details.nonParameterStateChanged);
    }
    triggerAsyncUpdate();
}

void DeferredHostUpdate::handleAsyncUpdate()
{
    juce::AudioProcessorListener::ChangeDetails details;
    {
        const juce::SpinLock::ScopedLockType lock (pendingLock);
        // The set is reset to its defaults so later posts start afresh; the lock covers only the
        // copy, not the call into the host.
        details = std::exchange (pending, {});
    }
    processor.updateHostDisplay (details);
}
