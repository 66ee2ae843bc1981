/*
 * Wires a processor, preset menu and save-mode preset browser the way the editor does, then drives
 * the browser through its file list. Each test sets the list's root and typed name, waits for the
 * browser's timer to update the buttons, and clicks. The tests check that Save and New Folder are
 * usable only inside the preset folder, and that saving stores the processor's settings and
 * updates the current preset name and menu item. They also check that an existing file raises the
 * overwrite question, and that no relative, tilde or outside path writes beyond the preset folder.
 * OverwriteTest runs the editor's standalone overwrite question over the same fixture.
 */
#include "PanelTestSupport.h"

#include "editor/OrvaneUmaTQ3PresetMenu.h"
#include "panels/OrvaneUmaTQ3OverwriteComponent.h"
#include "panels/OrvaneUmaTQ3PresetBrowser.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

using namespace paneltest;
using Kind = OrvaneAlertComponent::Kind;
using panelArtwork::Icon;

namespace
{
// The processor, preset menu and preset browser as the editor wires them.
struct PresetBrowserTest : public ::testing::Test
{
    PresetBrowserTest()
    {
        presetMenu.setRootFolder (presets.getFullPathName());
        presetMenu.setFilePattern ("*.ut3p");
        window.addChildComponent (browser);
        browser.setBounds (0, 0, 800, 450);
        browser.setReturnsModalToParent (false);
    }

    // Runs before the members are destroyed and removes that whole subfolder of Documents,
    // including anything a test wrote there.
    ~PresetBrowserTest() override { documents.getChildFile ("Orvane").deleteRecursively(); }

    // These accessors look each child up by name on every call instead of holding references.
    juce::FileBrowserComponent& list() { return requireChild<juce::FileBrowserComponent> (browser, "fileBrowser_"); }
    juce::Button& saveButton() { return requireChild<juce::Button> (browser, "OK"); }
    juce::Button& newFolderButton() { return requireChild<juce::Button> (browser, "New Folder"); }
    OrvaneUmaTQ3OverwriteComponent2& overwrite()
    {
        return requireChild<OrvaneUmaTQ3OverwriteComponent2> (browser, "overwriteComponent_");
    }
    juce::String overwriteMessage() { return requireChild<juce::Label> (overwrite(), "titleText_").getText(); }

    // Browses to a folder, types a name and lets the 200 ms timer set the buttons as expected.
    void select (const juce::File& folder, const juce::String& name, bool saveUsable, bool newFolderUsable)
    {
        list().setRoot (folder);
        list().setFileName (name);
        runTimersUntil ([&]
                        { return saveButton().isEnabled() == saveUsable && newFolderButton().isEnabled() == newFolderUsable; });
    }

    // Whether the file holds exactly the processor's current settings.
    bool holdsCurrentSettings (const juce::File& file)
    {
        // A missing file counts as not holding the settings; otherwise the parsed XML is compared
        // with the processor's patch.
        return file.existsAsFile() && ! processor.patchDiffers (juce::XmlDocument::parse (file));
    }

    // Members are initialised in declaration order, so presets, processor and presetMenu exist
    // before browser is built from them, and browser is destroyed before window.
    const juce::File documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const juce::File presets = freshPresetFolder();
    UMA_TQ3AudioProcessor processor;
    OrvaneUmaTQ3PresetMenu presetMenu { "presetMenu_" };
    DesktopWindow window;
    OrvaneUmaTQ3PresetBrowser browser { "savePresetBrowser_", "Save", presets, "*.ut3p", &processor, presetMenu.saverFor (processor) };
};
} // namespace

TEST_F (PresetBrowserTest, IsASaveBrowserWithTheSaveAsTitleAndAHiddenOverwriteQuestion)
{
    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (list().isSaveMode());
    EXPECT_TRUE (list().getRoot() == presets);
    EXPECT_TRUE (list().isFileSuitable (presets.getChildFile ("Warm.ut3p")));
    EXPECT_FALSE (list().isFileSuitable (presets.getChildFile ("Warm.txt")));
    // The button's bounds are already laid out before the browser is first shown.
    EXPECT_EQ (newFolderButton().getBounds(), juce::Rectangle<int> (639, 328, 108, 30));
    EXPECT_FALSE (overwrite().isVisible());

    browser.showBrowser();
    EXPECT_TRUE (browser.isCurrentlyModal());
    EXPECT_EQ (requireChild<juce::Component> (browser, "newFolderComponent_").getBounds(),
               juce::Rectangle<int> (77, 80, 486, 200));
    EXPECT_EQ (requireChild<juce::Label> (browser, "titleText_").getText(), ""); // "Save" is never shown
    browser.hideBrowser();
}

TEST_F (PresetBrowserTest, SaveAndNewFolderAreUsableOnlyInsideThePresetFolder)
{
    presets.getChildFile ("Bass").createDirectory();
    const auto outside = presets.getParentDirectory();
    outside.getChildFile ("UMA-TQ3 old").createDirectory();
    outside.getChildFile ("UMA-TQ3X").createDirectory();

    struct Case
    {
        juce::File folder;
        const char* name;
        bool saveUsable, newFolderUsable;
    };
    // An empty name turns Save off but leaves New Folder on. Any folder above or beside the preset
    // folder turns both off. So does a name holding "..": for example, { presets, "../Warm" }
    // browses inside but names a file in the preset folder's parent, so both buttons are off.
    const Case cases[] = {
        { presets, "", false, true },
        { presets, "Warm", true, true },
        { presets, "Bass", false, true }, // a folder is no file name
        { presets.getChildFile ("Bass"), "Warm", true, true },
        { outside.getChildFile ("UMA-TQ3 old"), "Warm", false, false },
        { outside.getChildFile ("UMA-TQ3X"), "Warm", false, false },
        { outside, "Warm", false, false },
        { outside, "UMA-TQ3/Warm", false, false }, // the name reaches in, but the folder browsed is outside
        { documents, "", false, false },
        { presets, "../Warm", false, false },
        { presets.getChildFile ("Bass"), "../../Warm", false, false },
    };

    browser.showBrowser();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.folder.getFullPathName() + " | " + c.name);
        select (c.folder, c.name, c.saveUsable, c.newFolderUsable);
        EXPECT_EQ (saveButton().isEnabled(), c.saveUsable);
        // Disabled buttons are drawn at half opacity and enabled ones fully opaque, within a 0.01
        // tolerance.
        EXPECT_NEAR (saveButton().getAlpha(), c.saveUsable ? 1.0f : 0.5f, 0.01f);
        EXPECT_EQ (newFolderButton().isEnabled(), c.newFolderUsable);
        EXPECT_NEAR (newFolderButton().getAlpha(), c.newFolderUsable ? 1.0f : 0.5f, 0.01f);
    }
    browser.hideBrowser();
}

TEST_F (PresetBrowserTest, SavesTheNameTypedAsAPresetFileAndMakesItCurrent)
{
    struct Case
    {
        const char* folder;
        const char* typed;
        const char* savedAs;
    };
    // The ".ut3p" extension is matched case-sensitively, so "Warm.UT3P" gets a second extension,
    // and a preset in a subfolder is named with a backslash separator.
    const Case cases[] = {
        { "", "Warm", "Warm.ut3p" },
        { "", "Warm.ut3p", "Warm.ut3p" },
        { "", "Warm.UT3P", "Warm.UT3P.ut3p" },
        { "Bass", "Warm", "Bass\\Warm.ut3p" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // The top-level file count below can only be 1 for every top-level case if each case
        // starts from an empty preset folder.
        freshPresetFolder();
        presets.getChildFile (c.folder).createDirectory();
        // Sets a parameter before saving, so the saved file must carry the value set here.
        processor.setParameter (1, 0.25f);

        browser.showBrowser();
        select (presets.getChildFile (c.folder), c.typed, true, true);
        click (saveButton());

        // Turns the expected preset name, backslash included, into the file that should have been
        // written.
        const auto file = uma::presetFileFor (c.savedAs);
        EXPECT_TRUE (holdsCurrentSettings (file));
        // Counts plain files directly in the preset folder: folder "" saves Warm.ut3p there,
        // giving 1; folder "Bass" saves inside the subdirectory, giving 0.
        EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFiles, "*"), *c.folder == 0 ? 1 : 0);
        EXPECT_EQ (processor.getCurrentPresetName(), c.savedAs);
        EXPECT_EQ (presetMenu.getCurrentItem(), c.savedAs);
        EXPECT_FALSE (browser.isVisible());
        // The false argument makes the check cover any modal state, not only the topmost one.
        EXPECT_FALSE (browser.isCurrentlyModal (false));
    }
}

TEST_F (PresetBrowserTest, TypedTildeNamesAndATildeFolderStayInsideThePresetFolder)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    struct Case
    {
        const char* folder;
        const char* typed;
        const char* savedAs;
    };
    // "~" is kept as a literal name. Typing "~/Warm" saves into a subfolder called "~" of the
    // preset folder, the same file as browsing that folder and typing "Warm".
    const Case cases[] = {
        { "", "~", "~.ut3p" },
        { "", "~x", "~x.ut3p" },
        { "", "~/Warm", "~\\Warm.ut3p" },
        { "~", "Warm", "~\\Warm.ut3p" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.folder) + " | " + c.typed);
        freshPresetFolder();
        // Joined as text, so the case with folder "~" creates a folder literally named "~" inside
        // the preset folder.
        const auto browsed = juce::File (presets.getFullPathName() + "/" + c.folder);
        browsed.createDirectory();
        processor.setParameter (1, 0.25f);

        browser.showBrowser();
        select (browsed, c.typed, true, true);
        click (saveButton());

        EXPECT_TRUE (holdsCurrentSettings (uma::presetFileFor (c.savedAs)));
        EXPECT_EQ (processor.getCurrentPresetName(), c.savedAs);
        EXPECT_FALSE (browser.isVisible());
    }
    // Only the home folder's top level is searched, which is where a tilde expanded to home would
    // have placed the file.
    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*.ut3p").size(), 0);
    EXPECT_FALSE (home.getChildFile ("Warm.ut3p").exists());
}

TEST_F (PresetBrowserTest, NeverWritesOutsideThePresetFolder)
{
    const auto outside = presets.getParentDirectory();
    const auto sibling = outside.getChildFile ("UMA-TQ3 old");
    sibling.createDirectory();

    struct Case
    {
        juce::File folder;
        const char* typed;
    };
    // Covers a sibling folder, the preset folder's parent, a ".." name and a name containing a
    // backslash.
    const Case cases[] = { { sibling, "Warm" }, { outside, "Warm" }, { presets, "../Warm" }, { presets, "Back\\slash" } };

    browser.showBrowser();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        list().setRoot (c.folder);
        list().setFileName (c.typed);
        browser.actionButtonClicked(); // even a click that got past the greyed-out button
        EXPECT_TRUE (browser.isVisible());
        EXPECT_FALSE (overwrite().isVisible());
    }
    // The search is recursive over all of Documents, so zero means no case wrote a file anywhere
    // under it.
    EXPECT_EQ (documents.findChildFiles (juce::File::findFiles, true, "*").size(), 0);
    browser.hideBrowser();
}

TEST_F (PresetBrowserTest, OverwritingAsksWithTheRelativePathAndCancelReturnsToTheBrowser)
{
    const auto existing = presets.getChildFile ("Bass").getChildFile ("Warm.ut3p");
    existing.create();
    existing.replaceWithText ("old");

    browser.showBrowser();
    select (existing.getParentDirectory(), "Warm", true, true);
    click (saveButton());

    EXPECT_TRUE (overwrite().isVisible());
    EXPECT_TRUE (overwrite().isCurrentlyModal());
    EXPECT_FALSE (browser.isCurrentlyModal (false));
    EXPECT_EQ (overwrite().getBounds(), juce::Rectangle<int> (157, 125, 486, 200));
    EXPECT_EQ (overwrite().targetFile, existing.getFullPathName());
    // The question shows the path relative to the preset folder, with a backslash separator and a
    // blank line before it.
    EXPECT_EQ (overwriteMessage(), "Are you sure you want to overwrite this preset?\n\n\"Bass\\Warm.ut3p\"");
    EXPECT_TRUE (requireChild<juce::Button> (overwrite(), "CANCEL").isVisible());

    click (requireChild<juce::Button> (overwrite(), "CANCEL"));
    EXPECT_FALSE (overwrite().isVisible());
    EXPECT_TRUE (browser.isVisible());
    // Cancel hands modality back to the browser, and both the old file and the starting preset
    // name "Init.ut3p" are left as they were.
    EXPECT_TRUE (browser.isCurrentlyModal());
    EXPECT_EQ (existing.loadFileAsString(), "old");
    EXPECT_EQ (processor.getCurrentPresetName(), "Init.ut3p");
    browser.hideBrowser();
}

TEST_F (PresetBrowserTest, ConfirmingTheOverwriteSavesAndClosesBothPanels)
{
    const auto existing = presets.getChildFile ("Warm.ut3p");
    existing.replaceWithText ("old");
    processor.setParameter (6, 0.75f);

    browser.showBrowser();
    select (presets, "Warm.ut3p", true, true);
    click (saveButton());
    // Confirming writes over the file and closes the browser as well as the question.
    click (requireChild<juce::Button> (overwrite(), "OK"));

    EXPECT_TRUE (holdsCurrentSettings (existing));
    EXPECT_EQ (processor.getCurrentPresetName(), "Warm.ut3p");
    EXPECT_FALSE (overwrite().isVisible());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (overwrite().isCurrentlyModal (false));
    EXPECT_FALSE (browser.isCurrentlyModal (false));
}

TEST_F (PresetBrowserTest, DoubleClickingAFileClicksSaveOnlyWhileSaveIsUsable)
{
    const auto existing = presets.getChildFile ("Warm.ut3p");
    existing.replaceWithText ("old");

    browser.showBrowser();
    browser.fileDoubleClicked (existing); // empty name box: "SAVE" is greyed out
    runPendingMessages();
    EXPECT_FALSE (overwrite().isVisible());

    // With a name typed, a double click acts as Save; Warm.ut3p exists, so the overwrite question
    // appears.
    select (presets, "Warm.ut3p", true, true);
    browser.fileDoubleClicked (existing);
    runPendingMessages();
    EXPECT_TRUE (overwrite().isVisible());
    click (requireChild<juce::Button> (overwrite(), "CANCEL"));
    browser.hideBrowser();
}

TEST_F (PresetBrowserTest, NewFolderOpensThePromptOverTheBrowserAndCreatesTheFolderThere)
{
    presets.getChildFile ("Bass").createDirectory();
    browser.showBrowser();
    select (presets.getChildFile ("Bass"), "", false, true);
    click (newFolderButton());

    auto& prompt = requireChild<OrvaneNewFolderComponent> (browser, "newFolderComponent_");
    EXPECT_TRUE (prompt.isVisible());
    EXPECT_TRUE (prompt.isCurrentlyModal());
    EXPECT_FALSE (browser.isCurrentlyModal (false));

    auto& field = requireChild<juce::TextEditor> (prompt, "textEditor_");
    field.setText ("Sub", true);
    runTimersUntil ([&]
                    { return requireChild<juce::Button> (prompt, "OK").isEnabled(); });
    click (requireChild<juce::Button> (prompt, "OK"));
    EXPECT_TRUE (presets.getChildFile ("Bass").getChildFile ("Sub").isDirectory());
    EXPECT_FALSE (prompt.isVisible());
    browser.hideBrowser();
}

TEST_F (PresetBrowserTest, NewFolderDoesNothingOutsideThePresetFolder)
{
    const auto sibling = presets.getParentDirectory().getChildFile ("UMA-TQ3 old");
    sibling.createDirectory();
    browser.showBrowser();
    list().setRoot (sibling);
    browser.newFolderButtonClicked(); // before the timer has greyed the button out
    // The handler itself refuses, so the prompt stays hidden even while the button may still look
    // usable.
    EXPECT_FALSE (requireChild<juce::Component> (browser, "newFolderComponent_").isVisible());
    browser.hideBrowser();
}

// The editor's own overwrite question (no browser below it).
struct OverwriteTest : public PresetBrowserTest
{
    // Hosts the question directly in the window, with bounds that match the alert in the snapshot
    // test.
    OverwriteTest()
    {
        window.addChildComponent (question);
        question.setBounds (158, 126, 486, 200);
        question.setReturnsModalToParent (false);
    }

    // Sets the full target path and a display message, shows the two-button question and confirms
    // it at once.
    void confirm (const juce::File& target)
    {
        question.targetFile = target.getFullPathName();
        question.setMessage ("Are you sure you want to overwrite \"" + target.getFileName() + "\"?");
        question.showAlert (Kind::twoButtons, Icon::warning);
        click (requireChild<juce::Button> (question, "OK"));
    }

    // Declared in the derived struct, so it is built after the base's processor and presetMenu
    // that it uses.
    OrvaneUmaTQ3OverwriteComponent question { "overwritePresetComponent_", &processor, presetMenu.saverFor (processor) };
};

TEST_F (OverwriteTest, SavesOverTheTargetAndMakesItTheCurrentPreset)
{
    const auto target = presets.getChildFile ("Vocals").getChildFile ("Bright.ut3p");
    // File::create also creates the missing "Vocals" parent folder.
    target.create();
    processor.setParameter (8, 0.5f);

    confirm (target);
    EXPECT_TRUE (holdsCurrentSettings (target));
    // The current preset name is the target's path relative to the preset folder, using a
    // backslash.
    EXPECT_EQ (processor.getCurrentPresetName(), "Vocals\\Bright.ut3p");
    EXPECT_FALSE (question.isVisible());
}

TEST_F (OverwriteTest, CancelSavesNothing)
{
    const auto target = presets.getChildFile ("Bright.ut3p");
    target.replaceWithText ("old");
    question.targetFile = target.getFullPathName();
    question.showAlert (Kind::twoButtons, Icon::warning);
    click (requireChild<juce::Button> (question, "CANCEL"));
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_FALSE (question.isVisible());
}

TEST_F (OverwriteTest, NeverWritesOutsideThePresetFolderWhateverTheTarget)
{
    const auto outside = presets.getParentDirectory();
    // Includes the preset folder itself, which is a directory rather than a file.
    const juce::File targets[] = { outside.getChildFile ("UMA-TQ3 old").getChildFile ("Bright.ut3p"),
                                   outside.getChildFile ("Bright.ut3p"),
                                   presets,
                                   documents.getChildFile ("Bright.ut3p") };
    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        confirm (target);
        EXPECT_FALSE (question.isVisible());
    }

    // A bare relative string rather than a full path, which the question must still keep inside
    // the preset folder.
    question.targetFile = "../../Bright.ut3p";
    question.showAlert (Kind::twoButtons, Icon::warning);
    click (requireChild<juce::Button> (question, "OK"));

    EXPECT_EQ (documents.findChildFiles (juce::File::findFiles, true, "*").size(), 0);
    // The starting name is still current, so none of the five confirmations changed the current
    // preset.
    EXPECT_EQ (processor.getCurrentPresetName(), "Init.ut3p");
}
