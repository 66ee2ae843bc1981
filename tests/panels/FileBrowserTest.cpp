/*
 * Tests OrvaneFileBrowser over a fresh folder that holds a subfolder and one .wav file, which the
 * fixture's destructor deletes again. Only the saveFile kind builds children, checked here for
 * layout and the *.wav filter. showBrowser makes the browser visible and modal, and either button
 * hides it.
 */
#include "PanelTestSupport.h"

#include "panels/OrvaneFileBrowser.h"

using namespace paneltest;

namespace
{
struct FileBrowserTest : public ::testing::Test
{
    FileBrowserTest()
    {
        folder.getChildFile ("Sub").createDirectory();
        folder.getChildFile ("Song.wav").create();
    }

    ~FileBrowserTest() override { folder.deleteRecursively(); }

    std::unique_ptr<OrvaneFileBrowser> makeBrowser (int kind)
    {
        // Each browser is added to the window hidden and sized to it; the caller owns it, so it
        // goes when the returned pointer goes.
        auto browser = std::make_unique<OrvaneFileBrowser> ("browser", "Title", folder, "*.wav", kind, 1, 5);
        window.addChildComponent (*browser);
        browser->setBounds (window.getLocalBounds());
        return browser;
    }

    static juce::FileBrowserComponent& list (OrvaneFileBrowser& browser)
    {
        return requireChild<juce::FileBrowserComponent> (browser, "fileBrowser_");
    }

    const juce::File folder = freshFolder ("file-browser-test");
    DesktopWindow window;
};
} // namespace

TEST_F (FileBrowserTest, TheSaveKindBuildsItsChildrenAndOthersNone)
{
    auto browser = makeBrowser (OrvaneFileBrowser::saveFile);
    EXPECT_EQ (browser->getWidth(), 800);
    auto& fileList = list (*browser);
    EXPECT_EQ (fileList.getBounds(), juce::Rectangle<int> (13, 7, 560, 433));
    EXPECT_TRUE (fileList.isSaveMode());
    EXPECT_TRUE (fileList.isFileSuitable (folder.getChildFile ("Song.wav")));
    EXPECT_FALSE (fileList.isFileSuitable (folder.getChildFile ("Song.aif")));
    EXPECT_EQ (requireChild<juce::Button> (*browser, "OK").getBounds(), juce::Rectangle<int> (639, 366, 108, 30));
    EXPECT_EQ (requireChild<juce::Button> (*browser, "CANCEL").getBounds(), juce::Rectangle<int> (639, 404, 108, 30));
    EXPECT_EQ (requireChild<juce::Button> (*browser, "New Folder").getBounds(), juce::Rectangle<int> (639, 328, 108, 30));
    EXPECT_NE (findChild<juce::Component> (*browser, "newFolderComponent_"), nullptr);
    EXPECT_EQ (findChild<juce::Label> (*browser, "titleText_")->getText(), "");

    // Each browser made here is a temporary, destroyed at the end of its statement.
    for (const int kind : { 0, 1, 4, 6 })
        EXPECT_EQ (makeBrowser (kind)->getNumChildComponents(), 0) << "kind " << kind;
}

TEST_F (FileBrowserTest, ShowsModalWithAnEmptyNameBoxAndHidesOnEitherButton)
{
    auto browser = makeBrowser (OrvaneFileBrowser::saveFile);
    for (const juce::String button : { "OK", "CANCEL" })
    {
        SCOPED_TRACE (button);
        browser->showBrowser();
        EXPECT_TRUE (browser->isVisible());
        EXPECT_TRUE (browser->isCurrentlyModal());
        // With an empty name box, the selected file is the folder itself.
        EXPECT_TRUE (list (*browser).getSelectedFile (0) == folder);

        list (*browser).setFileName ("Song.wav");
        // Runs timers until OK is enabled after the name is set, since the click needs an enabled
        // button.
        runTimersUntil ([&]
                        { return requireChild<juce::Button> (*browser, "OK").isEnabled(); });
        click (requireChild<juce::Button> (*browser, button));
        EXPECT_FALSE (browser->isVisible());
        EXPECT_FALSE (browser->isCurrentlyModal (false));
    }
}
