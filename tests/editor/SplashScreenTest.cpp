/*
 * Tests the about panel as a hidden child over an 800x450 face that also holds one button, with
 * the face on the desktop. Each test gets a fresh fixture and may show the panel, click it, or
 * take snapshots. The panel's layout, its modality, where clicks go, and what it draws are all
 * checked against fixed panel-local coordinates. versionLabelOf finds the label by its component
 * name, and versionInk counts dark pixels over the label's area.
 */
#include "EditorTestSupport.h"

#include "panels/OrvaneSplashScreen.h"

#include <gtest/gtest.h>

namespace
{
// Searches direct children only, and returns null if no child has that name or it is not a Label.
juce::Label* versionLabelOf (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        if (child->getName() == "versionLabel_")
            return dynamic_cast<juce::Label*> (child);
    return nullptr;
}

// The count covers every modal component in the process, so a panel left modal by another test
// would change it.
int numModal() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

// The panel over an editor-sized face with one other control, on the desktop.
class AboutPanel : public ::testing::Test
{
protected:
    AboutPanel()
    {
        face.setBounds (0, 0, 800, 450);
        faceButton.setBounds (10, 10, 40, 20);
        face.addAndMakeVisible (faceButton);
        face.addChildComponent (about);
        about.setTopLeftPosition (186, 106);
        face.addToDesktop (0);
        face.setVisible (true);
    }

    // Hides the panel so one left open by a test is not still shown when the fixture is torn down.
    ~AboutPanel() override { about.hideAbout(); }

    juce::Component face;
    juce::TextButton faceButton { "faceButton" };
    OrvaneSplashScreen about { "aboutContainer_" };
};

TEST_F (AboutPanel, IsBuiltHiddenAtTheArtworkSizeWithItsVersionLabel)
{
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (186, 106, 430, 240));

    auto* label = versionLabelOf (about);
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->isVisible());
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (75, 18, 360, 16));
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::bottomLeft));
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff323232));
    EXPECT_EQ (label->getText(), "");

    about.setVersionText ("1.0.5 (64bit)");
    EXPECT_EQ (label->getText(), "1.0.5 (64bit)");
}

TEST_F (AboutPanel, ShowingTwiceLeavesItVisibleAndModalOnce)
{
    about.showAbout();
    // A second show must not enter modal state again, so the count stays at one.
    about.showAbout();

    EXPECT_TRUE (about.isVisible());
    EXPECT_TRUE (about.isCurrentlyModal());
    EXPECT_EQ (numModal(), 1);
    EXPECT_TRUE (faceButton.isCurrentlyBlockedByAnotherModalComponent());
    // The label is inside the modal panel, so it stays usable while the face's button is blocked.
    EXPECT_FALSE (versionLabelOf (about)->isCurrentlyBlockedByAnotherModalComponent());
}

TEST_F (AboutPanel, AClickOnThePanelClosesItAndUnblocksTheFace)
{
    about.showAbout();

    // (400, 200) is inside the 430x240 panel but below the label's rows 18..33, so the click lands
    // on the panel itself.
    editortest::Mouse (about).click ({ 400, 200 });

    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (numModal(), 0);
    EXPECT_FALSE (faceButton.isCurrentlyBlockedByAnotherModalComponent());
}

TEST_F (AboutPanel, ClicksOnTheVersionLabelGoToTheLabelAndLeaveThePanelOpen)
{
    about.showAbout();
    auto* label = versionLabelOf (about);

    // (100, 25) is inside the label's bounds: x from 75 to 434, y from 18 to 33.
    EXPECT_EQ (about.getComponentAt (100, 25), label);
    // Label-local (10, 8) is panel (85, 26).
    editortest::Mouse (*label).click ({ 10, 8 });

    EXPECT_TRUE (about.isVisible());
    EXPECT_TRUE (about.isCurrentlyModal());
}

// Dark grey ink in the version label's area, right of the "Version:" caption.
int versionInk (juce::Component& panel)
{
    const auto snapshot = panel.createComponentSnapshot (panel.getLocalBounds());
    int ink = 0;
    // The rows match the label's 16-pixel height. The columns cover its left end, where
    // bottom-left text begins.
    for (int y = 18; y < 34; ++y)
        for (int x = 75; x < 200; ++x)
            if (snapshot.getPixelAt (x, y).getPerceivedBrightness() < 0.4f)
                ++ink;
    return ink;
}

TEST_F (AboutPanel, DrawsTheArtworkWithTheVersionText)
{
    about.setVisible (true);
    const int inkWithoutVersion = versionInk (about);

    about.setVersionText ("1.0.5 (64bit)");
    // The text must add more than 20 dark pixels over the artwork.
    EXPECT_GT (versionInk (about), inkWithoutVersion + 20);

    const auto snapshot = about.createComponentSnapshot (about.getLocalBounds());
    // An opaque pixel near the bottom-left corner shows the artwork fills the panel there.
    EXPECT_TRUE (snapshot.getPixelAt (5, 230).isOpaque());
    editortest::saveSnapshotIfAsked (snapshot, "about.png");
}
} // namespace
