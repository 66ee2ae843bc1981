/*
 * Carries parameter traffic both ways. Host events become setParameter calls; the processor's own
 * reports set per-parameter atomic flags from any thread, which sendEdits drains during process or
 * flush as begin, value and end events in that order. A flag raised twice before draining gives
 * one event, and a value event carries the value current at send time, not the reported one. A
 * flush is requested only when the reporting thread is outside a host call and no restore is
 * running.
 */
#include "clap/ParameterEvents.h"

#include "clap/ParameterFacts.h"

namespace uma::clap
{
namespace
{
// thread_local, so only the thread inside process() or flush() is marked; an editor thread still
// asks for a flush.
thread_local bool insideHostCall = false;
} // namespace

ParameterEvents::InsideHostCall::InsideHostCall() noexcept { insideHostCall = true; }
ParameterEvents::InsideHostCall::~InsideHostCall() { insideHostCall = false; }

ParameterEvents::ParameterEvents (UMA_TQ3AudioProcessor& p, std::function<void()> flushRequest)
    : processor (p), requestFlush (std::move (flushRequest))
{
    // Registered here and removed in the destructor, so reports arrive exactly while this object
    // lives.
    processor.addListener (this);
}

ParameterEvents::~ParameterEvents() { processor.removeListener (this); }

void ParameterEvents::apply (const clapabi::EventHeader& event) noexcept
{
    // The size check comes before the cast, so a shorter event is never read past its end.
    if (event.spaceId != clapabi::coreEventSpace || event.type != clapabi::eventParamValue
        || event.size < sizeof (clapabi::ParamValueEvent))
        return;

    const auto& change = reinterpret_cast<const clapabi::ParamValueEvent&> (event);
    const int index = parameterIndexOfId (change.paramId);
    if (index < 0)
        return;

    // setParameter tells no listener: the host's own change is not sent back to it.
    if (const auto normalised = normalisedValueOf (index, change.value))
        processor.setParameter (index, *normalised);
}

void ParameterEvents::applyAll (const clapabi::InputEvents& events) noexcept
{
    const uint32_t count = events.size (&events);
    for (uint32_t i = 0; i < count; ++i)
        if (const auto* event = events.get (&events, i))
            apply (*event);
}

// A value event carries the processor's current value in host units; -1 in note, port, channel and
// key leaves it unbound to any note. Returns whether the queue accepted the event.
bool ParameterEvents::push (const clapabi::OutputEvents& events, uint16_t type, int index) noexcept
{
    const auto id = parameterId (index);

    if (type == clapabi::eventParamValue)
    {
        clapabi::ParamValueEvent event {};
        event.header = { sizeof (event), 0, clapabi::coreEventSpace, type, 0 };
        event.paramId = id;
        event.noteId = event.portIndex = event.channel = event.key = -1;
        event.value = hostValueOf (index, processor.getCurrentValue (index));
        return events.tryPush (&events, &event.header);
    }

    clapabi::ParamGestureEvent event { { sizeof (event), 0, clapabi::coreEventSpace, type, 0 }, id };
    return events.tryPush (&events, &event.header);
}

void ParameterEvents::sendEdits (const clapabi::OutputEvents& events) noexcept
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto slot = static_cast<size_t> (i);
        // A gesture's end waits until its value has gone out.
        if (gestureBegun[slot].exchange (false))
            push (events, clapabi::eventParamGestureBegin, i);
        if (valueChanged[slot].exchange (false))
            push (events, clapabi::eventParamValue, i);
        if (gestureEnded[slot].exchange (false))
            push (events, clapabi::eventParamGestureEnd, i);
    }
}

void ParameterEvents::edited (int index, std::array<std::atomic<bool>, numParameters>& flags)
{
    // Invalid indices and reports made while the host restores state raise no flag.
    if (! isParameterIndex (index) || hostRestoring.load())
        return;

    // The flag is stored before the request, so a flush that runs at once already sees it.
    flags[static_cast<size_t> (index)].store (true);
    if (! insideHostCall)
        requestFlush();
}

void ParameterEvents::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float)
{
    edited (index, valueChanged);
}

void ParameterEvents::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    edited (index, gestureBegun);
}

void ParameterEvents::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    edited (index, gestureEnded);
}
} // namespace uma::clap
