/*
 * Steps JUCE's message queue by hand through the single-step dispatcher declared below. Each loop
 * sleeps a millisecond whenever nothing is waiting, so it does not spin. The timed loops measure
 * their deadline with the millisecond counter.
 */
#include "MessageLoop.h"

namespace juce
{
// JUCE's own message pump step (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace uma::test
{
void runMessages (int milliseconds)
{
    // The deadline is fixed once from the counter, so time spent inside handlers counts against
    // it.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

bool runMessagesUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMilliseconds);
    // The condition is checked before the deadline, so a condition that already holds returns true
    // even with a zero timeout.
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    return true;
}

void runPendingMessages()
{
    // Messages posted by the handlers run here too; the loop stops only once the queue is empty.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void click (juce::Button& button)
{
    button.triggerClick();
    // triggerClick posts the click, so it takes effect only here.
    runPendingMessages();
}
} // namespace uma::test
