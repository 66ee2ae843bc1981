#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Asks the host to reread the values once its own call has returned, from the message loop.
// A host may hold a lock while it restores state and take the same lock in the callbacks that
// the display update turns into (a VST3 host's restartComponent): asked from inside the
// restore, it would wait for itself.
class DeferredHostUpdate : private juce::AsyncUpdater
{
public:
    explicit DeferredHostUpdate (juce::AudioProcessor& processor);
    // Nothing posted reaches a processor that is gone.
    ~DeferredHostUpdate() override;

    // Posts an update; updates posted before it is sent go out as one, with every change named.
    void post (const juce::AudioProcessorListener::ChangeDetails& details);

private:
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;
    juce::SpinLock pendingLock;
    juce::AudioProcessorListener::ChangeDetails pending;
};
