/*
 * Helpers for the editor window tests. They give index-based parameter access, write preset files,
 * compare a component's snapshot with one frame of a filmstrip image and route documents the
 * editor opens through a recording xdg-open script found first on PATH. EditorFixture gives every
 * test a fresh processor over an empty preset folder and no saved window size; openEditor puts the
 * editor on the desktop and registers the HostRecorder, and closeEditor undoes both before
 * TearDown drops the processor.
 */
#include "WindowTestSupport.h"

#include "state/FactoryPresetInstaller.h"
#include "editor/WindowSize.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"
#include "editor/UserManual.h"
#include "SyntheticMouse.h"

#include <cstdlib>

namespace windowtest
{
// Mouse is built on the component itself, so the press and release go to it and not to whatever
// lies on top at that point of the screen.
void pressAndRelease (juce::Component& component, juce::Point<int> at)
{
    Mouse (component).click (at);
}

// getParameter and setParameter are JUCE's deprecated index-based calls, so their warnings are
// silenced around these two wrappers only.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
float value (UMA_TQ3AudioProcessor& processor, int index)
{
    return processor.getParameter (index);
}

void setValue (UMA_TQ3AudioProcessor& processor, int index, float newValue)
{
    processor.setParameter (index, newValue);
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

StandInOpener::StandInOpener()
    : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("stand-in-opener")),
      record (folder.getChildFile ("opened.txt")),
      originalPath (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
{
    // The script lives in the opener's own folder under the temporary home, and any folder left by
    // an earlier run is removed first.
    const auto opener = folder.getChildFile ("xdg-open");
    folder.deleteRecursively();
    folder.createDirectory();
    // Each call appends its first argument plus a newline to the record file; the record's path is
    // single-quoted inside the script.
    opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.getFullPathName() + "'\n", false, false, "\n");
    opener.setExecutePermission (true);
    // Prepending the folder makes a lookup of xdg-open by name find this script before any system
    // copy.
    setenv ("PATH", (folder.getFullPathName() + ":" + originalPath).toRawUTF8(), 1);
}

// PATH goes back to the value read in the constructor, so opener objects must not overlap.
StandInOpener::~StandInOpener()
{
    setenv ("PATH", originalPath.toRawUTF8(), 1);
    folder.deleteRecursively();
}

juce::StringArray StandInOpener::openedDocuments() const
{
    juce::StringArray lines;
    // Splitting on line breaks leaves an empty last entry after the final newline;
    // removeEmptyStrings drops it, so the result holds only recorded arguments.
    lines.addLines (record.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

bool StandInOpener::waitForDocument()
{
    // Complete lines only: the record may be caught while the script is writing it.
    return runMessagesUntil ([this]
                             { return record.loadFileAsString().endsWithChar ('\n'); },
                             10000);
}

// The folder is deleted, its parent is created, and then a plain file is written under the
// folder's own name, so creating that folder later must fail.
juce::File blockUserManualFolder()
{
    const auto manual = userManual::location();
    manual.getParentDirectory().deleteRecursively();
    manual.getParentDirectory().getParentDirectory().createDirectory();
    manual.getParentDirectory().replaceWithText ("in the way");
    return manual;
}

// The source processor starts from its defaults, so only the indices in `values` differ from them
// in the written file.
void writePreset (const juce::String& relativePath, const std::map<int, float>& values, const juce::String& presetVersion)
{
    UMA_TQ3AudioProcessor source;
    for (const auto& [index, newValue] : values)
        setValue (source, index, newValue);

    const auto file = uma::presetFileFor (relativePath);
    // ASSERT_TRUE returns from this void function on failure, so no version rewrite is tried on a
    // file that was never written.
    ASSERT_TRUE (uma::writePresetFile (source, file));

    if (presetVersion != "1.0")
    {
        const auto text = file.loadFileAsString();
        // The rewrite needs the exact attribute text; for "2.0" the file ends up holding
        // presetVersion="2.0" in its place.
        ASSERT_TRUE (text.contains ("presetVersion=\"1.0\""));
        file.replaceWithText (text.replace ("presetVersion=\"1.0\"", "presetVersion=\"" + presetVersion + "\""));
    }
}

// With a 300-pixel-high image and `frames` 3, frameHeight is 100, and frame 2 draws source rows
// 200 to 299 stretched over the whole component; a single differing pixel gives false.
bool showsFrame (juce::Component& component, const juce::Image& image, int frames, int frame)
{
    const auto bounds = component.getLocalBounds();
    const auto shown = component.createComponentSnapshot (bounds, true, 1.0f);

    // The expected image starts cleared, so it matches only where the frame covers the same pixels
    // the snapshot shows.
    juce::Image expected (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    {
        juce::Graphics g (expected);
        const int frameHeight = image.getHeight() / frames;
        g.drawImage (image, 0, 0, bounds.getWidth(), bounds.getHeight(), 0, frame * frameHeight, image.getWidth(), frameHeight);
    }

    for (int y = 0; y < bounds.getHeight(); ++y)
        for (int x = 0; x < bounds.getWidth(); ++x)
            if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return false;
    return true;
}

void EditorFixture::SetUp()
{
    // The first editor of a process installs the factory presets; done here, before the
    // folder is emptied, so every test starts from an empty preset folder.
    uma::installFactoryPresetsOnce();
    freshPresetFolder();
    // Every test starts from a user who never chose a window size.
    windowSize::settingsFile().deleteFile();
    // Each test gets its own processor, so no parameter value carries over from the one before.
    processor = std::make_unique<UMA_TQ3AudioProcessor>();
}

// The editor goes first because it refers to the processor; the pending messages run afterwards so
// callbacks queued during teardown don't reach the next test.
void EditorFixture::TearDown()
{
    closeEditor();
    processor.reset();
    runPendingMessages();
}

// Closing first keeps at most one editor open; a createEditor result of another type makes the
// dynamic_cast give null and fails the assertion.
void EditorFixture::openEditor()
{
    closeEditor();
    editor.reset (dynamic_cast<UMA_TQ3AudioProcessorEditor*> (processor->createEditor()));
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    // The recorder is registered only after the editor exists, so `host.changes` holds
    // notifications from this opening on.
    processor->addListener (&host);
}

void EditorFixture::closeEditor()
{
    // The listener is removed even when no editor is open, as TearDown calls this whatever the
    // test did.
    processor->removeListener (&host);
    if (editor != nullptr)
    {
        // Open menus are dismissed before the editor leaves the desktop.
        juce::PopupMenu::dismissAllActiveMenus();
        editor->removeFromDesktop();
        editor.reset();
    }
}

// Calling timerCallback directly runs one tick at once, without waiting for the editor's timer.
void EditorFixture::tick()
{
    editor->timerCallback();
}

void EditorFixture::focusWindow()
{
    // The file button is made focusable and given focus, so some component of the process holds
    // the keyboard focus.
    auto& button = control<juce::Button> ("fileButton_");
    button.setWantsKeyboardFocus (true);
    button.grabKeyboardFocus();
}

juce::String EditorFixture::shownPresetName()
{
    return control<OrvaneUmaTQ3PresetMenu> ("presetMenu_").getText();
}
} // namespace windowtest
