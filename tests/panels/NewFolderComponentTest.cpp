/*
 * Tests OrvaneNewFolderComponent, a prompt that makes a folder from a cleaned typed name in the
 * folder of the FileBrowserComponent it is given. The fixture shows a browser on a fresh empty
 * folder and adds the panel hidden. type sets the field and runs timers until OK follows the text,
 * pressKey sends keys straight to the field, and numberOfEntries counts what ended up in the
 * folder. Failures are shown in the panel's own alert, read through its label.
 */
#include "PanelTestSupport.h"

#include "panels/OrvaneNewFolderComponent.h"

using namespace paneltest;

namespace
{
// These are compared with the alert label's text exactly, so they must match the panel's wording
// character for character.
const juce::String alreadyExists ("The folder name already exist! Try different name.");
const juce::String couldNotCreate ("Couldn't create the folder! Try different name.");

struct NewFolderTest : public ::testing::Test
{
    NewFolderTest()
    {
        window.addAndMakeVisible (browser);
        browser.setBounds (window.getLocalBounds());
        window.addChildComponent (panel);
        panel.setTopLeftPosition (77, 80);
    }

    ~NewFolderTest() override { folder.deleteRecursively(); }

    juce::TextEditor& field() { return requireChild<juce::TextEditor> (panel, "textEditor_"); }
    juce::Button& okButton() { return requireChild<juce::Button> (panel, "OK"); }
    juce::Button& cancelButton() { return requireChild<juce::Button> (panel, "CANCEL"); }
    juce::Component& alert() { return requireChild<juce::Component> (panel, "alertComponent_"); }
    juce::String alertMessage() { return requireChild<juce::Label> (alert(), "titleText_").getText(); }

    // Types a name and lets the 200 ms timer catch up with it.
    void type (const juce::String& text)
    {
        field().setText (text, true);
        // Waits for OK to turn on for text and off for an empty field, so typing an empty string
        // waits for the disabling.
        runTimersUntil ([&]
                        { return okButton().isEnabled() == text.isNotEmpty(); });
    }

    void pressKey (int keyCode)
    {
        // Calls keyPressed directly, without focus, then runs queued messages so any work the key
        // posts has happened.
        field().keyPressed (juce::KeyPress (keyCode));
        runPendingMessages();
    }

    // Counts direct children only, files and folders alike.
    int numberOfEntries() const { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }

    const juce::File folder = freshFolder ("new-folder-test");
    DesktopWindow window;
    // Declared after folder and before panel, because members are built in declaration order: the
    // browser reads folder, and the panel takes the browser's address.
    juce::FileBrowserComponent browser { juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                         folder, nullptr, nullptr };
    OrvaneNewFolderComponent panel { "newFolderComponent_", &browser, "Please enter the name of the new folder:" };
};
} // namespace

TEST_F (NewFolderTest, IsBuiltHiddenWithPromptFieldButtonsAndAHiddenAlert)
{
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (panel.getWidth(), 486);
    EXPECT_EQ (panel.getHeight(), 200);

    auto& prompt = requireChild<juce::Label> (panel, "titleText_");
    EXPECT_EQ (prompt.getText(), "Please enter the name of the new folder:");
    EXPECT_EQ (prompt.getBounds(), juce::Rectangle<int> (0, 40, 486, 60));
    EXPECT_EQ (prompt.findColour (juce::Label::textColourId), juce::Colour (0xfa000000));
    EXPECT_EQ (field().getBounds(), juce::Rectangle<int> (20, 88, 446, 24));
    EXPECT_FALSE (field().isMultiLine());
    EXPECT_EQ (okButton().getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
    EXPECT_EQ (cancelButton().getBounds(), juce::Rectangle<int> (248, 154, 108, 30));
    EXPECT_FALSE (alert().isVisible());
    // The alert covers the whole 486 by 200 panel.
    EXPECT_EQ (alert().getBounds(), juce::Rectangle<int> (0, 0, 486, 200));
}

TEST_F (NewFolderTest, StartsEveryShowingEmptyWithOkDisabledUntilANameIsTyped)
{
    for (int showing = 0; showing < 2; ++showing)
    {
        panel.showPanel();
        EXPECT_TRUE (panel.isVisible());
        EXPECT_TRUE (panel.isCurrentlyModal());
        EXPECT_TRUE (field().isEmpty());
        EXPECT_FALSE (okButton().isEnabled());
        // A disabled OK is drawn at half opacity.
        EXPECT_NEAR (okButton().getAlpha(), 0.5f, 0.01f);

        type ("Bass");
        EXPECT_TRUE (okButton().isEnabled());
        EXPECT_NEAR (okButton().getAlpha(), 1.0f, 0.01f);

        type ({});
        EXPECT_FALSE (okButton().isEnabled());

        // Text left in the field before hiding lets the next showing prove that it clears the
        // field.
        type ("left over");
        panel.hidePanel();
        EXPECT_FALSE (panel.isVisible());
        EXPECT_FALSE (panel.isCurrentlyModal (false));
    }
}

TEST_F (NewFolderTest, ReturnWithAnEmptyFieldDoesNothing)
{
    panel.showPanel();
    pressKey (juce::KeyPress::returnKey);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (alert().isVisible());
    EXPECT_EQ (numberOfEntries(), 0);
}

TEST_F (NewFolderTest, CreatesTheCleanedNameInTheBrowsersFolderAndCloses)
{
    // 140 n plus .ut3p is 145 characters; the expected name keeps the extension and cuts the stem
    // to 123, for 128 characters in all.
    const juce::String longName = juce::String::repeatedString ("n", 140) + ".ut3p";
    struct Case
    {
        juce::String typed, created;
    };
    // The expected names show the characters ? : < > quote / # @ , ; * ^ | and backslash being
    // dropped, while letters, digits and spaces stay.
    const Case cases[] = {
        { "Bass", "Bass" },
        { "Ba?s:s <2>", "Bass 2" },
        { "\"Vox\"/#@,;*^|\\", "Vox" },
        { longName, juce::String::repeatedString ("n", 123) + ".ut3p" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        panel.showPanel();
        type (c.typed);
        pressKey (juce::KeyPress::returnKey);
        EXPECT_TRUE (folder.getChildFile (c.created).isDirectory());
        EXPECT_FALSE (panel.isVisible());
        EXPECT_FALSE (alert().isVisible());
    }
    // One new folder per case, and all four names are distinct.
    EXPECT_EQ (numberOfEntries(), 4);
}

TEST_F (NewFolderTest, TildeNamesAreOrdinaryNamesAndDotNamesCannotBeCreated)
{
    struct Case
    {
        const char* typed;
        bool created;
    };
    const Case cases[] = { { "~", true }, { "~x", true }, { ".", false }, { "..", false } };

    panel.setReturnsModalToParent (true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        panel.showPanel();
        type (c.typed);
        click (okButton());
        if (c.created)
        {
            // The path is joined by hand, so the check looks for the literal name that was typed.
            EXPECT_TRUE (juce::File (folder.getFullPathName() + "/" + c.typed).isDirectory());
            EXPECT_FALSE (panel.isVisible());
        }
        else
        {
            // Naming the current or parent folder creates nothing, so the panel reports
            // couldNotCreate.
            EXPECT_TRUE (alert().isVisible());
            EXPECT_EQ (alertMessage(), couldNotCreate);
            click (requireChild<juce::Button> (alert(), "OK"));
            // A failure leaves the prompt open, so it is hidden before the next case.
            panel.hidePanel();
        }
    }
    // Only ~ and ~x were made.
    EXPECT_EQ (numberOfEntries(), 2);
}

TEST_F (NewFolderTest, ANameOfOnlyRemovedCharactersDoesNothing)
{
    panel.showPanel();
    // Both characters are removed, which leaves an empty name: no folder is made and no alert
    // shows.
    type ("??");
    click (okButton());
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (alert().isVisible());
    EXPECT_EQ (numberOfEntries(), 0);
}

TEST_F (NewFolderTest, AnExistingFolderOrFileIsReportedAndThePromptStaysForAnotherTry)
{
    folder.getChildFile ("Taken").createDirectory();
    folder.getChildFile ("Warm.ut3p").create();
    panel.setReturnsModalToParent (true);

    // A file clashes as well as a folder.
    for (const juce::String name : { "Taken", "Warm.ut3p" })
    {
        SCOPED_TRACE (name);
        panel.showPanel();
        type (name);
        click (okButton());
        EXPECT_TRUE (alert().isVisible());
        EXPECT_TRUE (alert().isCurrentlyModal());
        EXPECT_EQ (alertMessage(), alreadyExists);
        EXPECT_TRUE (requireChild<juce::Button> (alert(), "OK").isVisible());
        EXPECT_FALSE (requireChild<juce::Button> (alert(), "CANCEL").isVisible());

        click (requireChild<juce::Button> (alert(), "OK"));
        EXPECT_FALSE (alert().isVisible());
        EXPECT_TRUE (panel.isVisible());
        EXPECT_TRUE (panel.isCurrentlyModal());
        // The typed name stays in the field for another try.
        EXPECT_EQ (field().getText(), name);
        panel.hidePanel();
    }
    // These are only the two entries made at the start; nothing was added.
    EXPECT_EQ (numberOfEntries(), 2);
}

TEST_F (NewFolderTest, AFolderThatCannotBeCreatedIsReported)
{
    // 128 two-byte characters survive the name cleaning but exceed the file system's
    // 255-byte limit for a name, whoever runs the test.
    const auto tooLong = juce::String::repeatedString (juce::String::charToString (0x00fc), 128);
    panel.showPanel();
    type (tooLong);
    click (okButton());
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (alertMessage(), couldNotCreate);
    EXPECT_TRUE (panel.isVisible());
    // The failed attempt leaves nothing in the folder, and the prompt stays visible.
    EXPECT_EQ (numberOfEntries(), 0);
}

TEST_F (NewFolderTest, CancelAndEscapeOnlyHideThePrompt)
{
    panel.showPanel();
    type ("Never made");
    click (cancelButton());
    EXPECT_FALSE (panel.isVisible());

    panel.showPanel();
    type ("Never made");
    pressKey (juce::KeyPress::escapeKey);
    EXPECT_FALSE (panel.isVisible());
    // Neither Cancel nor Escape created anything.
    EXPECT_EQ (numberOfEntries(), 0);
}

TEST_F (NewFolderTest, TakesTheModalStateFromItsParentWhenAskedTo)
{
    panel.setReturnsModalToParent (true);
    // The window is modal before the panel shows, so the handover can be seen in both directions.
    window.enterModalState (false);
    panel.showPanel();
    EXPECT_FALSE (window.isCurrentlyModal (false));
    EXPECT_TRUE (panel.isCurrentlyModal());
    panel.hidePanel();
    EXPECT_TRUE (window.isCurrentlyModal (false));
    window.exitModalState (0);
    // Lets queued messages run after exitModalState, so nothing modal is left for the next test.
    runPendingMessages();
}
