/*
 * Tests OrvaneAlertComponent by reaching its label and buttons through their component names. The
 * fixture adds the alert hidden to a DesktopWindow. Each test then calls showAlert with a Kind and
 * an Icon and checks visibility, layout, the drawn icon and isCurrentlyModal. The last two tests
 * put a parent between window and alert to see where the modal state goes when the alert closes.
 */
#include "PanelTestSupport.h"

#include "panels/OrvaneAlertComponent.h"
#include "panels/PanelArtwork.h"

using namespace paneltest;
using Kind = OrvaneAlertComponent::Kind;
using panelArtwork::Icon;

namespace
{
struct AlertTest : public ::testing::Test
{
    AlertTest()
    {
        // addChildComponent adds the alert without making it visible, so the first test can check
        // that it starts hidden.
        window.addChildComponent (alert);
        alert.setTopLeftPosition (158, 126);
    }

    juce::Label& message() { return requireChild<juce::Label> (alert, "titleText_"); }
    juce::Button& okButton() { return requireChild<juce::Button> (alert, "OK"); }
    juce::Button& cancelButton() { return requireChild<juce::Button> (alert, "CANCEL"); }

    DesktopWindow window;
    OrvaneAlertComponent alert { "alert_" };
};

// The colour drawn at a point of the alert, read back from a snapshot.
juce::Colour pixelOf (juce::Component& component, int x, int y)
{
    return component.createComponentSnapshot (component.getLocalBounds()).getPixelAt (x, y);
}
} // namespace

TEST_F (AlertTest, IsBuiltHiddenWithTheBackgroundSizeAnEmptyBlackCentredMessageAndTwoButtons)
{
    EXPECT_FALSE (alert.isVisible());
    EXPECT_EQ (alert.getName(), "alert_");
    EXPECT_EQ (alert.getWidth(), 486);
    EXPECT_EQ (alert.getHeight(), 200);
    EXPECT_TRUE (message().getText().isEmpty());
    EXPECT_EQ (message().findColour (juce::Label::textColourId), juce::Colour (0xff000000));
    EXPECT_EQ (message().getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_NE (dynamic_cast<Orvane2StateKickButton*> (&okButton()), nullptr);
    EXPECT_NE (dynamic_cast<Orvane2StateKickButton*> (&cancelButton()), nullptr);
}

TEST_F (AlertTest, KindOneShowsOneCentredButtonAndKindTwoShowsBoth)
{
    struct Case
    {
        Kind kind;
        juce::Rectangle<int> okBounds;
        bool cancelVisible;
    };
    // Going back to oneButton after twoButtons checks that the two-button layout is undone; the
    // single OK is centred, as 189 + 108 / 2 = 243 is half of 486.
    const Case cases[] = { { Kind::oneButton, { 189, 154, 108, 30 }, false }, { Kind::twoButtons, { 129, 154, 108, 30 }, true }, { Kind::oneButton, { 189, 154, 108, 30 }, false } };

    alert.setMessage ("Something to say");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (static_cast<int> (c.kind));
        alert.showAlert (c.kind, Icon::warning);
        EXPECT_TRUE (alert.isVisible());
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (message().getBounds(), juce::Rectangle<int> (49, 60, 389, 80));
        EXPECT_EQ (message().getText(), "Something to say");
        EXPECT_EQ (okButton().getBounds(), c.okBounds);
        EXPECT_EQ (cancelButton().isVisible(), c.cancelVisible);
        if (c.cancelVisible)
        {
            EXPECT_EQ (cancelButton().getBounds(), juce::Rectangle<int> (248, 154, 108, 30));
        }
    }
}

TEST_F (AlertTest, OtherKindsLeaveThePanelHiddenAndUnchanged)
{
    // Showing twoButtons first leaves a known layout, with OK at x 129 and Cancel visible, which
    // the invalid kinds must not change.
    alert.showAlert (Kind::twoButtons, Icon::warning);
    alert.hideAlert();

    // Numbers that name no kind, as a caller casting a stored number could pass.
    for (const int kind : { 0, 3, -1 })
    {
        SCOPED_TRACE (kind);
        alert.showAlert (static_cast<Kind> (kind), Icon::sadFace);
        EXPECT_FALSE (alert.isVisible());
        // With false, isCurrentlyModal asks whether the component is anywhere in the modal stack,
        // not only at its top.
        EXPECT_FALSE (alert.isCurrentlyModal (false));
        EXPECT_EQ (okButton().getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
        EXPECT_TRUE (cancelButton().isVisible());
    }
}

TEST_F (AlertTest, EitherButtonHidesThePanelAndEndsItsModalState)
{
    for (auto* button : { &okButton(), &cancelButton() })
    {
        SCOPED_TRACE (button->getName());
        // The alert is shown again for each button, since the previous click hid it.
        alert.showAlert (Kind::twoButtons, Icon::warning);
        click (*button);
        EXPECT_FALSE (alert.isVisible());
        EXPECT_FALSE (alert.isCurrentlyModal (false));
    }
}

TEST_F (AlertTest, KeepsItsMessageBetweenShowings)
{
    alert.setMessage ("Kept");
    alert.showAlert (Kind::oneButton, Icon::warning);
    click (okButton());
    alert.showAlert (Kind::oneButton, Icon::warning);
    EXPECT_EQ (message().getText(), "Kept");
}

TEST_F (AlertTest, DrawsTheIconOfTheLastShowingCentredAtTheTop)
{
    const juce::Image icons[] = { panelArtwork::icon (Icon::warning).standardImage(),
                                  panelArtwork::icon (Icon::sadFace).standardImage() };
    ASSERT_TRUE (icons[0].isValid() && icons[1].isValid());

    // An opaque point where the two icons differ tells them apart in a snapshot.
    juce::Point<int> probe { -1, -1 };
    // Scans the top-left 50 by 50 pixels, the icon width the centring below assumes, and stops at
    // the first hit.
    for (int y = 0; y < 50 && probe.x < 0; ++y)
        for (int x = 0; x < 50 && probe.x < 0; ++x)
            if (icons[0].getPixelAt (x, y).getAlpha() == 255 && icons[1].getPixelAt (x, y).getAlpha() == 255
                && icons[0].getPixelAt (x, y) != icons[1].getPixelAt (x, y))
                probe = { x, y };
    // Fails here if the two icons match at every opaque point, since no snapshot could then tell
    // them apart.
    ASSERT_GE (probe.x, 0);

    // The icon's left edge is 243 - 25 = 218, which centres a 50-pixel-wide icon on the 486-pixel
    // alert, 12 pixels below the top.
    const auto iconOrigin = juce::Point<int> (486 / 2 - 25, 12);
    // Alternating icons makes each showing change the drawn icon, so a stale one would fail.
    for (const auto icon : { Icon::sadFace, Icon::warning, Icon::sadFace })
    {
        SCOPED_TRACE (static_cast<int> (icon));
        alert.showAlert (Kind::oneButton, icon);
        const auto& expected = icons[icon == Icon::sadFace ? 1 : 0];
        EXPECT_EQ (pixelOf (alert, iconOrigin.x + probe.x, iconOrigin.y + probe.y), expected.getPixelAt (probe.x, probe.y));
        alert.hideAlert();
    }
}

TEST_F (AlertTest, HandsTheModalStateOverToItsParentAndBackWhenAskedTo)
{
    juce::Component parent ("parent");
    parent.setBounds (window.getLocalBounds());
    window.addAndMakeVisible (parent);
    parent.addChildComponent (alert);

    // With true the parent leaves the modal stack while the alert shows; with false the parent
    // stays modal beneath it. Either way the parent must be modal after OK.
    for (const bool handsOver : { true, false })
    {
        SCOPED_TRACE (handsOver);
        alert.setReturnsModalToParent (handsOver);
        parent.enterModalState (false);

        alert.showAlert (Kind::oneButton, Icon::warning);
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (parent.isCurrentlyModal (false), ! handsOver);

        click (okButton());
        EXPECT_FALSE (alert.isCurrentlyModal (false));
        EXPECT_TRUE (parent.isCurrentlyModal (false));
        // Ends the parent's modal state and lets queued messages run, so the next pass starts with
        // nothing modal.
        parent.exitModalState (0);
        runPendingMessages();
    }
}

TEST_F (AlertTest, GivesTheModalStateBackOnlyToAParentThatIsNotModal)
{
    juce::Component parent ("parent");
    parent.setBounds (window.getLocalBounds());
    window.addAndMakeVisible (parent);
    parent.addChildComponent (alert);
    alert.setReturnsModalToParent (true);

    alert.showAlert (Kind::oneButton, Icon::warning); // the parent was not modal: it becomes modal when the alert goes
    // Handing over from a parent that was never modal leaves it out of the modal stack while the
    // alert shows.
    EXPECT_FALSE (parent.isCurrentlyModal (false));
    alert.hideAlert();
    EXPECT_TRUE (parent.isCurrentlyModal (false));
    parent.exitModalState (0);
    runPendingMessages();
}
