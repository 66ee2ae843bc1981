// The editor when things fail around it, as a user meets it: a save over a preset on a full
// disk is reported and loses nothing, and the host closing the window while a menu or a panel
// is open leaves nothing behind that runs later.

#include "ScopedMount.h"
#include "WindowTestSupport.h"

#include "editor/EditorMessages.h"
#include "state/PresetFolder.h"

using namespace windowtest;

namespace
{
class EditorFaultTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
        tick();
    }

    OrvaneAlertComponent& alert() { return control<OrvaneAlertComponent> ("alert_"); }
    OrvaneUmaTQ3OverwriteComponent& overwritePanel() { return control<OrvaneUmaTQ3OverwriteComponent> ("overwritePresetComponent_"); }

    static juce::String messageOf (juce::Component& panel) { return requireChild<juce::Label> (panel, "titleText_").getText(); }
};

TEST_F (EditorFaultTest, SavingOverAPresetOnAFullDiskSaysSoAndKeepsTheOldPresetAndTheMark)
{
    const uma::test::ScopedMount smallDisk (uma::presetFolder().getFullPathName().toStdString(), "size=64k");
    if (! smallDisk.isMounted())
        GTEST_SKIP() << "a full disk needs a small tmpfs, which only root can mount";
    writePreset ("Bass\\Warm.ut3p", {});
    const auto file = uma::presetFileFor ("Bass\\Warm.ut3p");
    const auto oldText = file.loadFileAsString();
    processor->setCurrentPresetName ("Bass\\Warm.ut3p");
    tick();
    setValue (*processor, uma::meqLowPeak, 0.375f);
    tick();
    ASSERT_EQ (shownPresetName(), "Warm*");
    ASSERT_TRUE (smallDisk.fill());

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetItem);
    ASSERT_TRUE (overwritePanel().isVisible());
    overwritePanel().firstButtonClicked();
    ASSERT_TRUE (runMessagesUntil ([this]
                                   { return alert().isVisible(); }));

    EXPECT_EQ (messageOf (alert()), editorMessages::presetNotSaved (file.getFullPathName()));
    EXPECT_EQ (file.loadFileAsString(), oldText);
    tick();
    EXPECT_EQ (shownPresetName(), "Warm*");
    EXPECT_EQ (processor->getCurrentPresetName(), "Bass\\Warm.ut3p");
}

// What may be open when the host closes the window.
struct OpenWhenClosed
{
    const char* name;
    std::function<void (UMA_TQ3AudioProcessor&, UMA_TQ3AudioProcessorEditor&)> open;
};

class ClosingWithSomethingOpen : public EditorFaultTest,
                                 public testing::WithParamInterface<OpenWhenClosed>
{
};

const OpenWhenClosed openWhenClosed[] = {
    { "OverwritePanel",
      [] (UMA_TQ3AudioProcessor& processor, UMA_TQ3AudioProcessorEditor& editor)
      {
          processor.setCurrentPresetName ("A.ut3p");
          editor.handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetItem);
      } },
    { "SaveBrowser", [] (UMA_TQ3AudioProcessor&, UMA_TQ3AudioProcessorEditor& editor)
      { editor.handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem); } },
    { "FileMenu", [] (UMA_TQ3AudioProcessor&, UMA_TQ3AudioProcessorEditor& editor)
      { requireChild<juce::Button> (editor, "fileButton_").triggerClick(); } },
};

TEST_P (ClosingWithSomethingOpen, LeavesNothingThatRunsLater)
{
    writePreset ("A.ut3p", {});
    focusWindow();
    GetParam().open (*processor, *editor);
    runMessages (100);

    // The host deletes the editor as it is, without closing its menus first.
    editor->removeFromDesktop();
    editor.reset();
    // Menus, timers and asynchronous calls that outlived the window would run now.
    runMessages (300);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "a menu outlived its window";
    runMessages (100);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);

    // The processor carries on, and a new editor opens as usual.
    openEditor();
    tick();
    EXPECT_TRUE (editor->isShowing());
}

INSTANTIATE_TEST_SUITE_P (Editor, ClosingWithSomethingOpen, testing::ValuesIn (openWhenClosed),
                          [] (const auto& testCase)
                          { return std::string (testCase.param.name); });
} // namespace
