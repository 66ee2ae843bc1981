/*
 * Helpers for the panel tests: a message-loop wait with a fixed minimum before polling, a visible
 * desktop component to host panels, and a newly emptied folder under the home directory.
 */
#include "PanelTestSupport.h"

namespace paneltest
{
bool runTimersUntil (const std::function<bool()>& condition, int minimumMilliseconds)
{
    runMessages (minimumMilliseconds);
    return runMessagesUntil (condition, 5000);
}

DesktopWindow::DesktopWindow() : juce::Component ("editor")
{
    setBounds (0, 0, 800, 450);
    addToDesktop (0);
    setVisible (true);
}

DesktopWindow::~DesktopWindow()
{
    removeFromDesktop();
}

juce::File freshFolder (const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    // Anything left by an earlier run is removed with all it contains, so callers start from an
    // empty folder.
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}
} // namespace paneltest
