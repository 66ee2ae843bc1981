#pragma once

#include "ChildComponents.h"
#include "FreshPresetFolder.h"
#include "MessageLoop.h"
#include "Snapshots.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

namespace paneltest
{
using namespace uma::test;

// Runs the message loop for at least `minimumMilliseconds`, so the panels' 200 ms timers get
// their turn, and then until the condition holds, giving up after five seconds on a busy
// machine. Returns the condition.
bool runTimersUntil (const std::function<bool()>& condition, int minimumMilliseconds = 250);

// An 800 x 450 window on the (virtual) desktop to hold the panels, standing in for the
// editor: modal states only exist for components that are showing.
class DesktopWindow : public juce::Component
{
public:
    DesktopWindow();
    ~DesktopWindow() override;
};

// An empty folder of this name in the temporary home.
juce::File freshFolder (const juce::String& name);
} // namespace paneltest
