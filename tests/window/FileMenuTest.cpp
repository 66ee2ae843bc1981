/*
 * Drives the editor's file menu: it checks the menu's items and order, then passes item ids
 * straight to handleFileMenuResult and checks which panel appears and what reaches disk or the
 * document opener. Save Preset asks to overwrite only when the current name resolves to an
 * existing file inside the preset folder; otherwise it opens the save browser, as Save Preset As
 * does, creating the preset folder when missing. The user manual item opens the manual's file,
 * writes it from the plugin's embedded copy when absent, and shows an alert when that fails. Every
 * test starts with the window open and no manual on disk.
 */
#include "WindowTestSupport.h"

#include "editor/UserManual.h"
#include "state/PresetFolder.h"

using namespace windowtest;

namespace
{
class FileMenuTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Removes the manual's folder before each test; the missing-manual test depends on it
        // being absent.
        userManual::location().getParentDirectory().deleteRecursively();
        openEditor();
        tick();
    }

    // Whatever a test opens reaches this stand-in, never a real viewer.
    StandInOpener opener;

    OrvaneAlertComponent& alert() { return control<OrvaneAlertComponent> ("alert_"); }
    OrvaneUmaTQ3OverwriteComponent& overwritePanel() { return control<OrvaneUmaTQ3OverwriteComponent> ("overwritePresetComponent_"); }
    OrvaneUmaTQ3PresetBrowser& browser() { return control<OrvaneUmaTQ3PresetBrowser> ("savePresetBrowser_"); }
    // The save browser is made when first opened.
    bool browserShown()
    {
        // findChild returns null until the browser has been made, so this check works before the
        // first save.
        auto* shown = findChild<OrvaneUmaTQ3PresetBrowser> (*editor, "savePresetBrowser_");
        return shown != nullptr && shown->isVisible();
    }

    static juce::String messageOf (juce::Component& panel) { return requireChild<juce::Label> (panel, "titleText_").getText(); }

    bool anyPanelVisible()
    {
        // Covers each panel the file menu can bring up, so a false result means an action showed
        // nothing.
        return alert().isVisible() || overwritePanel().isVisible() || browserShown()
               || control<juce::Component> ("aboutContainer_").isVisible();
    }
};

// One expected menu row. separatorBefore means a separator item must come just before it.
struct MenuRow
{
    int id;
    const char* text;
    bool separatorBefore;
};

// The Window size row is expected with item ID 0, unlike the four action items.
const MenuRow fileMenu[] = {
    { 1, "Save Preset", false },
    { 2, "Save Preset As...", false },
    { 3, "User Manual", true },
    { 4, "Orvane Website", true },
    { 0, "Window size", true },
};
} // namespace

TEST_F (FileMenuTest, OffersItsItemsBetweenSeparators)
{
    const auto menu = editor->createFileMenu();
    juce::PopupMenu::MenuItemIterator items (menu);

    for (const auto& row : fileMenu)
    {
        ASSERT_TRUE (items.next());
        if (row.separatorBefore)
        {
            EXPECT_TRUE (items.getItem().isSeparator);
            // Steps past the separator to the row's own item.
            ASSERT_TRUE (items.next());
        }
        EXPECT_EQ (items.getItem().itemID, row.id);
        EXPECT_EQ (items.getItem().text, row.text);
        EXPECT_TRUE (items.getItem().isEnabled);
    }
    // Nothing may follow the last row.
    EXPECT_FALSE (items.next());
}

TEST_F (FileMenuTest, TheFileButtonOpensTheMenu)
{
    // The window gets focus and 50 ms of messages so the menu can appear. dismissAllActiveMenus
    // returns true only if a menu was open to close.
    focusWindow();
    click (control<juce::Button> ("fileButton_"));
    runMessages (50);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    runPendingMessages();
    EXPECT_FALSE (anyPanelVisible());
}

TEST_F (FileMenuTest, SavePresetOnAnExistingPresetAsksToOverwriteIt)
{
    // The name uses a backslash, yet the target resolves to Bass/Warm.ut3p in the preset folder,
    // and the message names only the file.
    writePreset ("Bass\\Warm.ut3p", {});
    processor->setCurrentPresetName ("Bass\\Warm.ut3p");

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetItem);

    ASSERT_TRUE (overwritePanel().isVisible());
    EXPECT_EQ (messageOf (overwritePanel()), "Are you sure you want to overwrite \"Warm.ut3p\"?");
    EXPECT_EQ (overwritePanel().targetFile, uma::presetFolder().getChildFile ("Bass/Warm.ut3p").getFullPathName());
    EXPECT_TRUE (overwritePanel().isCurrentlyModal());
    EXPECT_TRUE (requireChild<juce::Button> (overwritePanel(), "CANCEL").isVisible());
    EXPECT_FALSE (browserShown());

    // "OK" writes the live values over the file.
    setValue (*processor, uma::meqLowPeak, 0.375f);
    // OK writes the live values, so the file must now contain the new meqLowPeak as text.
    overwritePanel().firstButtonClicked();
    EXPECT_FALSE (overwritePanel().isVisible());
    EXPECT_TRUE (uma::presetFolder().getChildFile ("Bass/Warm.ut3p").loadFileAsString().contains ("0.37500"));
}

TEST_F (FileMenuTest, SavePresetWithoutAFileOpensTheBrowser)
{
    // With the folder gone the name points at nothing, so the browser opens and the folder is made
    // again.
    uma::presetFolder().deleteRecursively();
    processor->setCurrentPresetName ("Missing.ut3p");

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetItem);

    EXPECT_TRUE (browser().isVisible());
    EXPECT_TRUE (uma::presetFolder().isDirectory());
    EXPECT_FALSE (overwritePanel().isVisible());
    browser().hideBrowser();
}

TEST_F (FileMenuTest, SavePresetNeverOverwritesAFileOutsideThePresetFolder)
{
    // A preset name from host state that points out of the folder, at a file that exists.
    const auto outside = uma::presetFolder().getParentDirectory().getChildFile ("Elsewhere.ut3p");
    ASSERT_TRUE (outside.replaceWithText ("keep"));

    // Both a relative name that climbs out of the folder and an absolute path must open the
    // browser instead of the overwrite panel, leaving the file's text as it was.
    for (const auto& name : { juce::String ("..\\Elsewhere.ut3p"), outside.getFullPathName() })
    {
        SCOPED_TRACE (name);
        processor->setCurrentPresetName (name);
        editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetItem);

        EXPECT_FALSE (overwritePanel().isVisible());
        EXPECT_TRUE (browser().isVisible());
        browser().hideBrowser();
    }
    EXPECT_EQ (outside.loadFileAsString(), "keep");
}

TEST_F (FileMenuTest, SavePresetAsOpensTheBrowserAfterCreatingThePresetFolder)
{
    // Deletes two levels up, so the folder's parent must be created as well.
    uma::presetFolder().getParentDirectory().getParentDirectory().deleteRecursively();

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem);

    EXPECT_TRUE (uma::presetFolder().isDirectory());
    EXPECT_TRUE (browser().isVisible());
    EXPECT_TRUE (browser().isCurrentlyModal());
    browser().hideBrowser();
}

TEST_F (FileMenuTest, SavePresetAsOpensWithTheCaretInTheNameBox)
{
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem);

    juce::TextEditor* nameBox = nullptr;
    for (auto* part : requireChild<juce::FileBrowserComponent> (browser(), "fileBrowser_").getChildren())
        if (auto* text = dynamic_cast<juce::TextEditor*> (part))
            nameBox = text;
    ASSERT_NE (nameBox, nullptr);
    EXPECT_TRUE (nameBox->hasKeyboardFocus (false));
    browser().hideBrowser();
}

TEST_F (FileMenuTest, APresetFolderDeletedBeforeTheWindowOpensIsWhereSavePresetAsSaves)
{
    // The window is built while the folder is absent, yet the browser's root must still be the
    // preset folder, and typing a name must enable its OK button.
    closeEditor();
    uma::presetFolder().deleteRecursively();
    openEditor();
    tick();

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem);

    auto& files = requireChild<juce::FileBrowserComponent> (browser(), "fileBrowser_");
    EXPECT_EQ (files.getRoot(), uma::presetFolder());
    files.setFileName ("Fresh");
    auto& save = requireChild<juce::Button> (browser(), "OK");
    EXPECT_TRUE (runMessagesUntil ([&save]
                                   { return save.isEnabled(); }))
        << "SAVE stays greyed";
    browser().hideBrowser();
}

TEST_F (FileMenuTest, TheUserManualOpensWithTheDefaultApplication)
{
    const auto manual = userManual::location();
    ASSERT_TRUE (manual.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (manual.replaceWithText ("%PDF-1.7 the reader's own copy"));

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::userManualItem);

    // Opening may happen after handleFileMenuResult returns, so the test waits for the opener. An
    // existing manual is opened as it stands, not rewritten.
    ASSERT_TRUE (opener.waitForDocument());
    EXPECT_EQ (opener.openedDocuments(), juce::StringArray (manual.getFullPathName()));
    EXPECT_EQ (manual.loadFileAsString(), "%PDF-1.7 the reader's own copy");
    EXPECT_FALSE (anyPanelVisible());
}

TEST_F (FileMenuTest, AMissingUserManualIsWrittenFromThePluginThenOpened)
{
    const auto manual = userManual::location();
    ASSERT_FALSE (manual.exists());

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::userManualItem);

    ASSERT_TRUE (opener.waitForDocument());
    EXPECT_EQ (opener.openedDocuments(), juce::StringArray (manual.getFullPathName()));
    juce::MemoryBlock written;
    ASSERT_TRUE (manual.loadFileAsData (written));
    // A missing manual is written byte for byte from the embedded copy before it is opened.
    EXPECT_TRUE (written == userManual::embeddedCopy());
    EXPECT_FALSE (anyPanelVisible());
}

TEST_F (FileMenuTest, AUserManualThatCannotBeWrittenIsReportedWithItsFullPath)
{
    const auto manual = blockUserManualFolder();

    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::userManualItem);

    // When the manual can't be written, the alert shows its full path, no file is left behind, and
    // after 200 ms of messages nothing has been opened.
    ASSERT_TRUE (alert().isVisible());
    EXPECT_EQ (messageOf (alert()), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    alert().hideAlert();
    EXPECT_FALSE (manual.exists());
    runMessages (200);
    EXPECT_TRUE (opener.openedDocuments().isEmpty());
}

TEST_F (FileMenuTest, ADismissedMenuDoesNothing)
{
    // 0 comes from a dismissed menu, and -1 and 5 match no action; none of them may show a panel.
    for (const int id : { 0, -1, 5 })
        editor->handleFileMenuResult (id);
    EXPECT_FALSE (anyPanelVisible());
}
