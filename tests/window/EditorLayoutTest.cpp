/*
 * Checks the editor as built against tables of expected values: each child's name, class, bounds
 * and visibility in creation order, selector step counts and clickable labels, the knobs'
 * double-click values, the embedded image sizes, the painted background, and the invisible about
 * button. Each table loop uses SCOPED_TRACE, so a failure names its control. The fixture opens the
 * editor in SetUp. The child test first opens and hides the save browser, because that panel
 * exists only after its first use.
 */
#include "WindowTestSupport.h"

#include "controls/ScaledArtwork.h"

using namespace windowtest;

namespace
{
// The kinds of control that hasClass tells apart with dynamic_cast.
enum ControlClass
{
    kickButton,
    toggleButton,
    knob,
    selector,
    presetMenu,
    aboutPanel,
    presetBrowser,
    overwritePanel,
    alertPanel
};

// One expected child of the editor, in the editor's own coordinates.
struct ChildRow
{
    const char* name;
    ControlClass kind;
    juce::Rectangle<int> bounds;
    bool visible;
};

// The editor's children in creation (and z-) order, the save browser once it has been opened.
const ChildRow children[] = {
    { "fileButton_", kickButton, { 47, 0, 78, 33 }, true },
    { "presetDecButton_", kickButton, { 190, 0, 32, 33 }, true },
    { "presetIncButton_", kickButton, { 488, 0, 33, 33 }, true },
    { "presetMenu_", presetMenu, { 228, 5, 254, 19 }, true },
    { "abButton_", toggleButton, { 603, 7, 46, 26 }, true },
    { "abCopyButton_", kickButton, { 670, 0, 67, 33 }, true },
    { "bypassButton_", toggleButton, { 750, 0, 50, 33 }, true },
    { "saturationOnButton_", toggleButton, { 28, 295, 29, 21 }, true },
    { "saturationAutoLevelOnButton_", toggleButton, { 58, 295, 28, 21 }, true },
    { "phaseOnButton_", toggleButton, { 130, 241, 33, 35 }, true },
    { "inputVolKnob_", knob, { 35, 232, 49, 49 }, true },
    { "meqLowPeakKnob_", knob, { 161, 96, 58, 57 }, true },
    { "meqMidDipKnob_", knob, { 434, 75, 58, 57 }, true },
    { "meqHighPeakKnob_", knob, { 694, 96, 58, 57 }, true },
    { "eqpLowBoostKnob_", knob, { 173, 336, 58, 58 }, true },
    { "eqpLowAttenKnob_", knob, { 283, 336, 58, 58 }, true },
    { "eqpHighBoostKnob_", knob, { 459, 336, 58, 58 }, true },
    { "eqpHighBoostBandwidthKnob_", knob, { 569, 336, 59, 58 }, true },
    { "eqpHighAttenKnob_", knob, { 705, 347, 59, 58 }, true },
    { "outputVolKnob_", knob, { 35, 353, 49, 49 }, true },
    { "meqLowFreqKnob_", selector, { 0, 80, 127, 118 }, true },
    { "meqMidFreqKnob_", selector, { 273, 54, 123, 140 }, true },
    { "meqHighFreqKnob_", selector, { 535, 77, 132, 118 }, true },
    { "eqpLowFreqKnob_", selector, { 199, 218, 115, 118 }, true },
    { "eqpHighBoostFreqKnob_", selector, { 488, 217, 110, 119 }, true },
    { "eqpHighAttenFreqKnob_", selector, { 680, 222, 118, 122 }, true },
    { "meqOnButton_", toggleButton, { 382, 170, 36, 17 }, true },
    { "eqpOnButton_", toggleButton, { 380, 365, 40, 22 }, true },
    { "aboutShowButton_", kickButton, { 11, 4, 24, 24 }, true },
    { "aboutContainer_", aboutPanel, { 186, 106, 430, 240 }, false },
    { "savePresetBrowser_", presetBrowser, { 0, 0, 800, 450 }, false },
    { "overwritePresetComponent_", overwritePanel, { 158, 126, 486, 200 }, false },
    { "alert_", alertPanel, { 158, 126, 486, 200 }, false },
};

// Selectors are also OrvaneKnob, and the overwrite panel is also an alert component. The
// exclusions keep each row matching one kind only.
bool hasClass (juce::Component* component, ControlClass kind)
{
    switch (kind)
    {
        case kickButton: return dynamic_cast<Orvane2StateKickButton*> (component) != nullptr;
        case toggleButton: return dynamic_cast<Orvane2StateButton*> (component) != nullptr;
        case knob: return dynamic_cast<OrvaneKnob*> (component) != nullptr && dynamic_cast<OrvaneUmaKnob*> (component) == nullptr;
        case selector: return dynamic_cast<OrvaneUmaKnob*> (component) != nullptr;
        case presetMenu: return dynamic_cast<OrvaneUmaTQ3PresetMenu*> (component) != nullptr;
        case aboutPanel: return dynamic_cast<OrvaneSplashScreen*> (component) != nullptr;
        case presetBrowser: return dynamic_cast<OrvaneUmaTQ3PresetBrowser*> (component) != nullptr;
        case overwritePanel: return dynamic_cast<OrvaneUmaTQ3OverwriteComponent*> (component) != nullptr;
        case alertPanel:
            return dynamic_cast<OrvaneAlertComponent*> (component) != nullptr
                   && dynamic_cast<OrvaneUmaTQ3OverwriteComponent*> (component) == nullptr;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// One stepped selector, with one label rectangle per position in the knob's own coordinates; the
// rectangle's index is the position.
struct SelectorRow
{
    const char* name;
    int positions;
    // A press in the middle of each position's label selects that position.
    std::vector<juce::Rectangle<int>> labels;
};

// Each row has exactly as many label rectangles as its position count, which the click loop below
// relies on when it indexes them.
const SelectorRow selectors[] = {
    { "meqLowFreqKnob_", 5, { { 79, 4, 29, 10 }, { 92, 20, 29, 10 }, { 97, 39, 30, 10 }, { 92, 60, 28, 10 }, { 79, 74, 36, 13 } } },
    { "meqMidFreqKnob_", 11, { { 25, 79, 22, 13 }, { 10, 66, 23, 10 }, { 3, 43, 25, 10 }, { 9, 23, 24, 10 }, { 35, 7, 11, 13 }, { 55, 0, 16, 14 }, { 79, 6, 13, 13 }, { 91, 24, 12, 9 }, { 96, 44, 12, 9 }, { 92, 65, 10, 11 }, { 79, 78, 11, 13 } } },
    { "meqHighFreqKnob_", 5, { { 77, 7, 19, 10 }, { 90, 23, 13, 9 }, { 95, 43, 11, 8 }, { 90, 63, 12, 10 }, { 77, 77, 11, 13 } } },
    { "eqpLowFreqKnob_", 4, { { 1, 43, 22, 11 }, { 10, 22, 19, 10 }, { 26, 4, 15, 14 }, { 47, 0, 21, 14 } } },
    { "eqpHighBoostFreqKnob_", 7, { { 6, 44, 14, 10 }, { 12, 24, 13, 9 }, { 29, 7, 9, 12 }, { 51, 0, 8, 14 }, { 72, 8, 17, 10 }, { 86, 24, 17, 10 }, { 91, 44, 18, 9 } } },
    { "eqpHighAttenFreqKnob_", 3, { { 25, 75, 12, 13 }, { 0, 38, 19, 10 }, { 18, 2, 19, 12 } } },
};

// A knob and the value a double-click sets it to.
struct DoubleClickRow
{
    const char* name;
    double returnValue;
};

// The six selectors appear here as well; their interval and maximum are skipped in the test below.
const DoubleClickRow doubleClickValues[] = {
    { "inputVolKnob_", 0.5 },
    { "meqLowPeakKnob_", 0.0 },
    { "meqMidDipKnob_", 0.0 },
    { "meqHighPeakKnob_", 0.0 },
    { "eqpLowBoostKnob_", 0.0 },
    { "eqpLowAttenKnob_", 0.0 },
    { "eqpHighBoostKnob_", 0.0 },
    { "eqpHighBoostBandwidthKnob_", 0.5 },
    { "eqpHighAttenKnob_", 0.0 },
    { "outputVolKnob_", 0.5 },
    { "meqLowFreqKnob_", 0.0 },
    { "meqMidFreqKnob_", 0.0 },
    { "meqHighFreqKnob_", 0.0 },
    { "eqpLowFreqKnob_", 0.0 },
    { "eqpHighBoostFreqKnob_", 0.0 },
    { "eqpHighAttenFreqKnob_", 0.0 },
};

// An embedded image's name and its expected pixel size.
struct ImageRow
{
    const char* name;
    int width;
    int height;
};

// The editor's 29 images and the sizes its controls rely on.
const ImageRow images[] = {
    { "face_background", 800, 450 },
    { "file_button", 78, 66 },
    { "preset_previous_button", 32, 66 },
    { "preset_next_button", 33, 66 },
    { "ab_switch", 46, 52 },
    { "ab_copy_a_to_b", 67, 66 },
    { "ab_copy_b_to_a", 67, 66 },
    { "power_switch", 50, 66 },
    { "saturation_on_button", 28, 42 },
    { "saturation_auto_button", 29, 42 },
    { "phase_button", 33, 70 },
    { "knob_red_49", 49, 4949 },
    { "knob_white_58x57", 58, 5757 },
    { "knob_teal_58", 58, 5858 },
    { "knob_red_58", 58, 5858 },
    { "knob_red_59", 59, 5858 },
    { "selector_meq_low_freq", 109, 590 },
    { "selector_meq_mid_freq", 123, 1507 },
    { "selector_meq_high_freq", 132, 590 },
    { "selector_eqp_low_freq", 115, 452 },
    { "selector_eqp_high_boost_freq", 110, 819 },
    { "selector_eqp_high_atten_freq", 118, 366 },
    { "lamp_switch_meq", 36, 34 },
    { "lamp_switch_eqp", 40, 44 },
    { "about", 430, 240 },
};

// Decodes named embedded artwork into a standard image. The test asserts validity before it reads
// the size.
juce::Image embedded (const char* name)
{
    return embeddedArtwork (name).standardImage();
}

class EditorLayoutTest : public EditorFixture
{
protected:
    // Every test starts with the editor open; the window itself is not shown.
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
    }
};
} // namespace

// The face is not scaled when it opens; an identity transform means one face pixel per component
// pixel.
TEST_F (EditorLayoutTest, IsAFaceOf800By450ShownAtItsOwnSize)
{
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 450);
    EXPECT_TRUE (editor->getTransform().isIdentity());
    // Hosts may resize the window, to the offered sizes only (see WindowSizeTest).
    EXPECT_TRUE (editor->isResizable());
}

// The child count is compared before the loop, so children[i] stays within the table.
TEST_F (EditorLayoutTest, CreatesEveryChildInOrderWithItsNameClassAndBounds)
{
    // The save browser is made when first opened, in its place among the panels.
    EXPECT_EQ (findChild<juce::Component> (*editor, "savePresetBrowser_"), nullptr);
    // Opening "save as" creates the browser; hiding it at once gives the visible state the table
    // expects.
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem);
    control<OrvaneUmaTQ3PresetBrowser> ("savePresetBrowser_").hideBrowser();

    // ASSERT stops the test here, because a count mismatch would index past the table or past the
    // children.
    ASSERT_EQ (editor->getNumChildComponents(), static_cast<int> (std::size (children)));

    for (int i = 0; i < editor->getNumChildComponents(); ++i)
    {
        const auto& row = children[i];
        auto* component = editor->getChildComponent (i);
        SCOPED_TRACE (row.name);
        EXPECT_EQ (component->getName(), row.name);
        EXPECT_TRUE (hasClass (component, row.kind));
        EXPECT_EQ (component->getBounds(), row.bounds);
        EXPECT_EQ (component->isVisible(), row.visible);
    }
}

TEST_F (EditorLayoutTest, SelectorsSnapToTheirPositionsAndTakeClicksOnTheirLabels)
{
    for (const auto& row : selectors)
    {
        SCOPED_TRACE (row.name);
        auto& knob = control<OrvaneUmaKnob> (row.name);
        EXPECT_EQ (knob.getNumSteps(), row.positions);
        EXPECT_EQ (knob.getMinimum(), 0.0);
        EXPECT_EQ (knob.getMaximum(), 1.0);
        // With n positions the step is 1/(n-1); for the five-position low MEQ selector it is 0.25.
        EXPECT_DOUBLE_EQ (knob.getInterval(), 1.0 / (row.positions - 1));

        // Positions are tried from the last down to the first. Before each press the value is set
        // away from the target: 1.0 for position 0, 0.0 otherwise. A press that does nothing
        // therefore shows up as a wrong value.
        for (int position = row.positions - 1; position >= 0; --position)
        {
            knob.setValue (position == 0 ? 1.0 : 0.0, juce::dontSendNotification);
            // The press lands at the centre of that position's label. For the low MEQ selector,
            // position 2 is expected to give 2 × 0.25 = 0.5.
            pressAndRelease (knob, row.labels[static_cast<size_t> (position)].getCentre());
            EXPECT_DOUBLE_EQ (knob.getValue(), position * knob.getInterval()) << "position " << position;
        }
    }
}

TEST_F (EditorLayoutTest, KnobsAreContinuousAndReturnToTheirHomeOnDoubleClick)
{
    for (const auto& row : doubleClickValues)
    {
        SCOPED_TRACE (row.name);
        auto& knob = control<OrvaneKnob> (row.name);
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        EXPECT_EQ (knob.getDoubleClickReturnValue(), row.returnValue);
        // Selectors are stepped and were checked in the previous test; only the plain knobs must
        // be continuous from 0 to 1.
        if (dynamic_cast<OrvaneUmaKnob*> (&knob) == nullptr)
        {
            EXPECT_EQ (knob.getInterval(), 0.0);
            EXPECT_EQ (knob.getMaximum(), 1.0);
        }
    }
}

TEST_F (EditorLayoutTest, EmbedsEveryImageAtItsSize)
{
    for (const auto& row : images)
    {
        SCOPED_TRACE (row.name);
        const auto image = embedded (row.name);
        // ASSERT stops the loop, because the size of an image that failed to decode means nothing.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), row.width);
        EXPECT_EQ (image.getHeight(), row.height);
    }
}

TEST_F (EditorLayoutTest, PaintsTheBackgroundOverTheWholeFace)
{
    const auto background = embedded ("face_background");
    // A cleared, transparent ARGB image, so the pixels compared below come only from paint.
    juce::Image painted (juce::Image::ARGB, 800, 450, true);
    {
        juce::Graphics g (painted);
        // Only the editor's own paint runs; children are not drawn into this image. That is why
        // the sampled points can match the background image pixel for pixel.
        editor->paint (g);
    }
    for (const auto point : { juce::Point<int> (0, 0), { 400, 225 }, { 799, 449 }, { 130, 40 } })
        EXPECT_EQ (painted.getPixelAt (point.x, point.y), background.getPixelAt (point.x, point.y));
}

TEST_F (EditorLayoutTest, TheAboutButtonIsInvisibleAndOpensTheVersionPanel)
{
    auto& button = control<Orvane2StateKickButton> ("aboutShowButton_");
    // The snapshot includes the button's own painting.
    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds(), false);
    // Every pixel must be fully transparent; ASSERT reports the first one that is not and stops
    // there.
    for (int y = 0; y < snapshot.getHeight(); ++y)
        for (int x = 0; x < snapshot.getWidth(); ++x)
            ASSERT_EQ (snapshot.getPixelAt (x, y).getAlpha(), 0);

    // The click is delivered through the message loop, as a posted click is.
    click (button);
    auto& about = control<OrvaneSplashScreen> ("aboutContainer_");
    EXPECT_TRUE (about.isVisible());
    // The about panel opens modally, so it must be hidden before the test ends.
    EXPECT_TRUE (about.isCurrentlyModal());
    EXPECT_EQ (requireChild<juce::Label> (about, "versionLabel_").getText(), "1.0.5 (64bit)");
    // Hiding the panel ends its modal state before the fixture tears down.
    about.hideAbout();
}
