#pragma once

// The parameter traffic between a CLAP host and the processor. Host events set values at
// their place in a block; the plug-in's own edits (its editor, programs, A/B) wait in flags
// until the host next processes or flushes, and then go out as events, gestures included.
// Nothing here allocates or locks: the audio thread runs both directions.

#include "clapabi/Core.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"

#include <array>
#include <atomic>
#include <functional>

namespace uma::clap
{
class ParameterEvents final : private juce::AudioProcessorListener
{
public:
    // `requestFlush` asks the host to come and collect edits; called off the audio thread.
    ParameterEvents (UMA_TQ3AudioProcessor& processor, std::function<void()> requestFlush);
    ~ParameterEvents() override;

    // Sets the value of a host parameter event; other events are ignored.
    void apply (const clapabi::EventHeader& event) noexcept;

    // Applies every event of the list (as flush does, without audio).
    void applyAll (const clapabi::InputEvents& events) noexcept;

    // Sends the plug-in's edits since the last call.
    void sendEdits (const clapabi::OutputEvents& events) noexcept;

    // While set, the processor's reports are the host's own restore, not edits to send.
    void setHostRestoring (bool restoring) noexcept { hostRestoring.store (restoring); }

    // Marks the calling thread as the one inside process() or flush(), which must not ask.
    struct InsideHostCall
    {
        InsideHostCall() noexcept;
        ~InsideHostCall();
    };

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void edited (int index, std::array<std::atomic<bool>, numParameters>& flags);
    bool push (const clapabi::OutputEvents& events, uint16_t type, int index) noexcept;

    UMA_TQ3AudioProcessor& processor;
    const std::function<void()> requestFlush;
    std::atomic<bool> hostRestoring { false };
    std::array<std::atomic<bool>, numParameters> gestureBegun {}, valueChanged {}, gestureEnded {};
};
} // namespace uma::clap
