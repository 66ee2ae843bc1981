#include "WindowTestSupport.h"

#include "Snapshots.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PresetFolder.h"

using namespace windowtest;

// Pictures of the window for the documentation. Each test renders its picture (so a crash
// or an empty picture fails here) and, when UMA_SNAPSHOT_DIR names a folder, writes it
// there as PNG.
namespace
{
// The face at 100 % and 200 % is the one the documentation shows, pixel for pixel: any
// change to the artwork, the way it is stored and decoded or the way it is drawn shows
// here. After a deliberate change of look, write the pictures anew
// (UMA_SNAPSHOT_DIR=docs/images).
void expectTheStoredPicture (const juce::Image& picture, const char* fileName)
{
    const auto stored = juce::ImageFileFormat::loadFrom (juce::File (UMA_DOCS_IMAGES_DIR).getChildFile (fileName));
    ASSERT_TRUE (stored.isValid()) << fileName;
    ASSERT_EQ (stored.getBounds(), picture.getBounds());

    int differing = 0;
    juce::Point<int> first;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) != stored.getPixelAt (x, y) && differing++ == 0)
                first = { x, y };
    EXPECT_EQ (differing, 0) << "pixels differ from " << fileName << ", the first at " << first.toString();
}

class ScreenshotTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The pictures show what a user meets: the factory presets, one of them loaded.
        ASSERT_EQ (uma::installFactoryPresets (uma::presetFolder(), "1.0"), uma::FactoryPresetInstall::installed);
        writePreset ("Init.ut3p", {});
        const juce::String shown = "Factory\\Vocals\\Bright Vocal.ut3p";

        processor->setCurrentPresetName (shown);
        openEditor();
        ASSERT_EQ (control<OrvaneUmaTQ3PresetMenu> ("presetMenu_").loadPreset (processor.get(), shown), PatchLoadResult::loaded);
        tick();
        tick();
        tick();
    }

    // The editor with every other window on the desktop (open menus) drawn where it lies.
    juce::Image capture()
    {
        auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        juce::Graphics g (picture);
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
        {
            auto* window = desktop.getComponent (i);
            if (window == editor.get() || ! window->isVisible())
                continue;
            const auto offset = window->getScreenPosition() - editor->getScreenPosition();
            g.drawImageAt (window->createComponentSnapshot (window->getLocalBounds()), offset.x, offset.y);
        }
        return picture;
    }

    void save (const juce::Image& picture, const juce::String& fileName, int scale = 1)
    {
        ASSERT_EQ (picture.getWidth(), 800 * scale);
        ASSERT_EQ (picture.getHeight(), 450 * scale);
        ASSERT_TRUE (saveSnapshotIfAsked (picture, fileName));
    }

    int openWindows() { return juce::Desktop::getInstance().getNumComponents(); }
};
} // namespace

TEST_F (ScreenshotTest, Face)
{
    const auto picture = capture();
    save (picture, "editor-face.png");
    expectTheStoredPicture (picture, "editor-face.png");
}

TEST_F (ScreenshotTest, FaceAtTwiceTheSize)
{
    editor->chooseWindowSize (200);
    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds(), true, 2.0f);
    save (picture, "editor-face-200.png", 2);
    expectTheStoredPicture (picture, "editor-face-200.png");
}

TEST_F (ScreenshotTest, FileMenu)
{
    focusWindow();
    const int before = openWindows();
    click (control<juce::Button> ("fileButton_"));
    runMessages (100);
    ASSERT_GT (openWindows(), before);
    save (capture(), "editor-file-menu.png");
}

TEST_F (ScreenshotTest, PresetMenu)
{
    focusWindow();
    const int before = openWindows();
    auto& menu = control<OrvaneUmaTQ3PresetMenu> ("presetMenu_");
    pressAndRelease (menu, menu.getLocalBounds().getCentre());
    runMessages (100);
    ASSERT_GT (openWindows(), before);
    save (capture(), "editor-preset-menu.png");
}

TEST_F (ScreenshotTest, SaveBrowser)
{
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem);
    auto& browser = control<OrvaneUmaTQ3PresetBrowser> ("savePresetBrowser_");
    for (auto* c : browser.getChildren())
        if (auto* files = dynamic_cast<juce::FileBrowserComponent*> (c))
        {
            files->setRoot (uma::presetFolder().getChildFile ("Factory").getChildFile ("Vocals"));
            files->setFileName ("Lead");
        }
    // The file list is read on a background thread; the buttons follow every 200 ms.
    runMessages (600);
    save (capture(), "editor-save-browser.png");
    browser.hideBrowser();
}

TEST_F (ScreenshotTest, OverwriteQuestion)
{
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetItem);
    runMessages (50);
    save (capture(), "editor-overwrite.png");
    control<OrvaneAlertComponent> ("overwritePresetComponent_").hideAlert();
}

TEST_F (ScreenshotTest, Alert)
{
    // The not-available message: no manual can be written, and nothing is opened.
    StandInOpener opener;
    blockUserManualFolder();
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::userManualItem);
    runMessages (50);
    save (capture(), "editor-alert.png");
    control<OrvaneAlertComponent> ("alert_").hideAlert();
}

TEST_F (ScreenshotTest, About)
{
    click (control<juce::Button> ("aboutShowButton_"));
    runMessages (50);
    save (capture(), "editor-about.png");
    control<OrvaneSplashScreen> ("aboutContainer_").hideAbout();
}
