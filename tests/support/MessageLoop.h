// The message loop run by hand, as the tests' own thread is JUCE's message thread: posted
// clicks, asynchronous updates and timers happen only while a test runs these.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace uma::test
{
// Runs the message loop for a while.
void runMessages (int milliseconds);

// Runs the message loop until `done` holds or `timeoutMilliseconds` have passed; returns `done`.
bool runMessagesUntil (const std::function<bool()>& done, int timeoutMilliseconds = 2000);

// Runs the messages that are already waiting.
void runPendingMessages();

// Clicks a button the way a posted click does (ignored while the button is disabled) and
// delivers what the click posts.
void click (juce::Button& button);
} // namespace uma::test
