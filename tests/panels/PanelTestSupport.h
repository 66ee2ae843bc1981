#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

namespace paneltest
{
// Runs the message loop for a while: posted clicks, asynchronous updates and timers.
void runMessages (int milliseconds);

// Runs the message loop for at least `minimumMilliseconds`, so the panels' 200 ms timers get
// their turn, and then until the condition holds, giving up after five seconds on a busy
// machine. Returns the condition.
bool runMessagesUntil (const std::function<bool()>& condition, int minimumMilliseconds = 250);

// Runs the messages that are already waiting.
void runPendingMessages();

// The direct child of `parent` with this component name, or null.
template <typename ComponentType>
ComponentType* child (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            return dynamic_cast<ComponentType*> (c);
    return nullptr;
}

// Like child, but fails the test when there is none.
template <typename ComponentType>
ComponentType& requireChild (juce::Component& parent, const juce::String& name)
{
    auto* found = child<ComponentType> (parent, name);
    if (found == nullptr)
        throw std::runtime_error (("no child " + name + " in " + parent.getName()).toStdString());
    return *found;
}

// Clicks a button the way a posted click does: ignored while the button is disabled.
void click (juce::Button& button);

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

// The preset folder of the temporary home, emptied and created anew.
juce::File freshPresetFolder();

// Writes the component's snapshot as PNG into the folder named by PANELS_SNAPSHOT_DIR, if set.
void saveSnapshot (juce::Component& component, const juce::String& fileName);
} // namespace paneltest
