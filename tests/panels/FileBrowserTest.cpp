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
        auto browser = std::make_unique<OrvaneFileBrowser> ("browser", "Title", folder, "*.wav", kind, 2, 6);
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

TEST_F (FileBrowserTest, KindsOneToFiveBuildTheirChildrenAndOthersNone)
{
    struct Case
    {
        int kind;
        int flags;
    };
    using F = juce::FileBrowserComponent::FileChooserFlags;
    const Case cases[] = {
        { 1, F::openMode | F::canSelectFiles },
        { 2, F::openMode | F::canSelectFiles | F::canSelectMultipleItems },
        { 3, F::openMode | F::canSelectFiles | F::canSelectDirectories | F::canSelectMultipleItems },
        { 4, F::openMode | F::canSelectDirectories },
        { 5, F::saveMode | F::canSelectFiles | F::warnAboutOverwriting },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        auto browser = makeBrowser (c.kind);
        EXPECT_EQ (browser->getWidth(), 800);
        auto& fileList = list (*browser);
        EXPECT_EQ (fileList.getBounds(), juce::Rectangle<int> (13, 7, 560, 433));
        EXPECT_EQ (fileList.isSaveMode(), c.kind == 5);
        EXPECT_EQ ((c.flags & F::canSelectFiles) != 0, fileList.isFileSuitable (folder.getChildFile ("Song.wav")));
        EXPECT_FALSE (fileList.isFileSuitable (folder.getChildFile ("Song.aif")));
        EXPECT_EQ (requireChild<juce::Button> (*browser, "OK").getBounds(), juce::Rectangle<int> (639, 366, 108, 30));
        EXPECT_EQ (requireChild<juce::Button> (*browser, "CANCEL").getBounds(), juce::Rectangle<int> (639, 404, 108, 30));
        EXPECT_EQ (findChild<juce::Button> (*browser, "New Folder") != nullptr, c.kind == 5);
        EXPECT_EQ (findChild<juce::Component> (*browser, "newFolderComponent_") != nullptr, c.kind == 5);
        EXPECT_EQ (findChild<juce::Label> (*browser, "titleText_")->getText(), "");
    }

    for (const int kind : { 0, 6 })
        EXPECT_EQ (makeBrowser (kind)->getNumChildComponents(), 0);
}

TEST_F (FileBrowserTest, ShowsModalWithAnEmptyNameBoxAndHidesOnEitherButton)
{
    auto browser = makeBrowser (1);
    for (const juce::String button : { "OK", "CANCEL" })
    {
        SCOPED_TRACE (button);
        browser->showBrowser();
        EXPECT_TRUE (browser->isVisible());
        EXPECT_TRUE (browser->isCurrentlyModal());
        EXPECT_TRUE (list (*browser).getSelectedFile (0) == folder);

        list (*browser).setFileName ("Song.wav");
        runTimersUntil ([&]
                        { return requireChild<juce::Button> (*browser, "OK").isEnabled(); });
        click (requireChild<juce::Button> (*browser, button));
        EXPECT_FALSE (browser->isVisible());
        EXPECT_FALSE (browser->isCurrentlyModal (false));
    }
}

TEST_F (FileBrowserTest, OpenOneFileEnablesItsActionOnlyForAnExistingFile)
{
    struct Case
    {
        const char* name;
        bool enabled;
    };
    const Case cases[] = { { "Song.wav", true }, { "", false }, { "Sub", false }, { "Missing.wav", false } };

    auto browser = makeBrowser (1);
    browser->showBrowser();
    auto& action = requireChild<juce::Button> (*browser, "OK");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        list (*browser).setFileName (c.name);
        runTimersUntil ([&]
                        { return action.isEnabled() == c.enabled; });
        EXPECT_EQ (action.isEnabled(), c.enabled);
        EXPECT_NEAR (action.getAlpha(), c.enabled ? 1.0f : 0.5f, 0.01f);
    }
    browser->hideBrowser();
}
