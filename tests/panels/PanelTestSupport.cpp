#include "PanelTestSupport.h"

#include "state/PresetFolder.h"

namespace juce
{
// JUCE's own message pump step (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace paneltest
{
void runMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

bool runMessagesUntil (const std::function<bool()>& condition, int minimumMilliseconds)
{
    runMessages (minimumMilliseconds);
    const auto giveUp = juce::Time::getMillisecondCounter() + 5000u;
    while (! condition() && juce::Time::getMillisecondCounter() < giveUp)
        runMessages (10);
    return condition();
}

void runPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void click (juce::Button& button)
{
    button.triggerClick();
    runPendingMessages();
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
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

juce::File freshPresetFolder()
{
    const auto folder = uma::presetFolder();
    folder.deleteRecursively();
    uma::ensurePresetFolder();
    return folder;
}

void saveSnapshot (juce::Component& component, const juce::String& fileName)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("PANELS_SNAPSHOT_DIR", {});
    if (folder.isEmpty())
        return;

    const auto file = juce::File (folder).getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (component.createComponentSnapshot (component.getLocalBounds()), out);
}
} // namespace paneltest
