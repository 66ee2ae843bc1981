/*
 * Tests each image-based control on its own, with synthetic mouse events and strips whose frames
 * are coded in their colours. The red channel of a snapshot pixel gives the frame drawn there, and
 * -1 means the pixel is transparent. Groups cover the film-strip knob, the stepped knob set up
 * like each of the editor's selectors, a small three-position stepped knob for the rules of its
 * label areas, the two button kinds, and artwork at two resolutions. Listener counters show
 * whether, and when, a control notified.
 */
#include "EditorTestSupport.h"

#include "controls/Orvane2StateButton.h"
#include "controls/Orvane2StateKickButton.h"
#include "controls/OrvaneKnob.h"
#include "controls/OrvaneUmaKnob.h"

#include <gtest/gtest.h>

#include <vector>

using editortest::frameCodedStrip;
using editortest::frameShownAt;
using editortest::frameShownAtCentre;
using editortest::Mouse;
using Rect = juce::Rectangle<int>;

namespace
{
struct SliderChanges : juce::Slider::Listener
{
    // Counts every value-change notification, so a test can tell how many arrived and whether one
    // arrived yet.
    void sliderValueChanged (juce::Slider*) override { ++count; }
    int count = 0;
};

struct ButtonClicks : juce::Button::Listener
{
    // Counts every click notification the button sends.
    void buttonClicked (juce::Button*) override { ++count; }
    int count = 0;
};

//==============================================================================================
// Film-strip knob

TEST (OrvaneKnob, ShowsFrameZeroOnlyAtTheExactMinimumAndTheLastAtTheMaximum)
{
    struct Case
    {
        double value;
        int frame;
    };
    // Only 0.0 shows frame 0: 0.001 already shows frame 1. The middle of the range, 0.5, shows
    // frame 50. Both 0.995 and 1.0 show frame 100, the last frame at the maximum.
    const Case cases[] = { { 0.0, 0 }, { 0.001, 1 }, { 0.0099, 1 }, { 0.01, 1 }, { 0.5, 50 }, { 0.995, 100 }, { 1.0, 100 } };

    OrvaneKnob knob ("knob");
    // The strip's frames match the 49 by 49 bounds, so no scaling mixes neighbouring frames at the
    // centre.
    knob.setImage (frameCodedStrip (49, 49, OrvaneKnob::numFrames));
    knob.setBounds (0, 0, 49, 49);

    for (const auto& c : cases)
    {
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (frameShownAtCentre (knob), c.frame) << "value " << c.value;
    }
}

TEST (OrvaneKnob, FrameFillsTheWholeComponentWhenSizesDiffer)
{
    OrvaneKnob knob ("knob");
    knob.setImage (frameCodedStrip (58, 57, OrvaneKnob::numFrames));
    // The 58 by 57 frames are drawn into 59 by 58 bounds, so the frame is scaled up and must still
    // reach the corners.
    knob.setBounds (0, 0, 59, 58);
    knob.setValue (1.0, juce::dontSendNotification);

    // The outermost row and column blend with the transparent outside when scaled.
    EXPECT_EQ (frameShownAt (knob, { 0, 0 }), 100);
    // One pixel in from the far edges, because the outermost row and column blend with the
    // outside.
    EXPECT_EQ (frameShownAt (knob, { 57, 56 }), 100);
}

TEST (OrvaneKnob, TurnsUpWhenDraggedUpward)
{
    OrvaneKnob knob ("knob");
    knob.setBounds (0, 0, 49, 49);
    knob.setVisible (true);
    Mouse mouse (knob);

    // A 50-pixel upward drag from inside the knob. It must raise the value, but not all the way to
    // the maximum.
    mouse.press ({ 24, 40 });
    mouse.dragTo ({ 24, 40 - 50 });
    mouse.release ({ 24, 40 - 50 });

    EXPECT_GT (knob.getValue(), 0.1);
    EXPECT_LT (knob.getValue(), 1.0);
}

TEST (OrvaneKnob, WithoutImageDrawsNothing)
{
    OrvaneKnob knob ("knob");
    knob.setBounds (0, 0, 49, 49);
    knob.setValue (0.5, juce::dontSendNotification);

    // With no image, both the centre and the corner are transparent.
    EXPECT_EQ (frameShownAtCentre (knob), -1);
    EXPECT_EQ (frameShownAt (knob, { 0, 0 }), -1);
}

//==============================================================================================
// Stepped knobs, set up as the editor sets up its six selectors.

struct SelectorCase
{
    const char* name;
    // Number of selector positions; the slider's interval is 1 / (positions - 1).
    int positions;
    // Size of one frame of the strip.
    juce::Point<int> frameSize;
    juce::Point<int> componentSize;
    // Where the frames are drawn in the component; outside this area nothing is drawn.
    Rect imageArea;
    // One clickable label per position, in component coordinates, indexed by position.
    std::vector<Rect> labels;
};

// Each case gives a selector's frame size, component size, image area and one label rectangle for
// each of its positions.
const SelectorCase selectorCases[] = {
    { "meqLowFreq", 5, { 109, 118 }, { 127, 118 }, { 0, 0, 109, 118 }, { { 79, 4, 29, 10 }, { 92, 20, 29, 10 }, { 97, 39, 30, 10 }, { 92, 60, 28, 10 }, { 79, 74, 36, 13 } } },
    { "meqMidFreq", 11, { 123, 137 }, { 123, 140 }, { 0, 3, 123, 137 }, { { 25, 79, 22, 13 }, { 10, 66, 23, 10 }, { 3, 43, 25, 10 }, { 9, 23, 24, 10 }, { 35, 7, 11, 13 }, { 55, 0, 16, 14 }, { 79, 6, 13, 13 }, { 91, 24, 12, 9 }, { 96, 44, 12, 9 }, { 92, 65, 10, 11 }, { 79, 78, 11, 13 } } },
    { "meqHighFreq", 5, { 132, 118 }, { 132, 118 }, { 0, 0, 132, 118 }, { { 77, 7, 19, 10 }, { 90, 23, 13, 9 }, { 95, 43, 11, 8 }, { 90, 63, 12, 10 }, { 77, 77, 11, 13 } } },
    { "eqpLowFreq", 4, { 115, 113 }, { 115, 118 }, { 0, 5, 115, 113 }, { { 1, 43, 22, 11 }, { 10, 22, 19, 10 }, { 26, 4, 15, 14 }, { 47, 0, 21, 14 } } },
    { "eqpHighBoostFreq", 7, { 110, 117 }, { 110, 119 }, { 0, 2, 110, 117 }, { { 6, 44, 14, 10 }, { 12, 24, 13, 9 }, { 29, 7, 9, 12 }, { 51, 0, 8, 14 }, { 72, 8, 17, 10 }, { 86, 24, 17, 10 }, { 91, 44, 18, 9 } } },
    { "eqpHighAttenFreq", 3, { 118, 122 }, { 118, 122 }, { 2, 0, 118, 122 }, { { 25, 75, 12, 13 }, { 0, 38, 19, 10 }, { 18, 2, 19, 12 } } },
};

class SteppedKnob : public ::testing::TestWithParam<SelectorCase>
{
protected:
    SteppedKnob()
    {
        const auto& c = GetParam();
        knob.setRange (0.0, 1.0, 1.0 / (c.positions - 1));
        knob.setBounds (0, 0, c.componentSize.x, c.componentSize.y);
        knob.setImage (frameCodedStrip (c.frameSize.x, c.frameSize.y, c.positions), c.positions,
                       c.imageArea.getX(), c.imageArea.getY(), c.imageArea.getWidth(), c.imageArea.getHeight());
        for (size_t i = 0; i < c.labels.size(); ++i)
        {
            const auto& r = c.labels[i];
            // The label index becomes the position that its area selects.
            knob.addStepArea (r.getX(), r.getY(), r.getWidth(), r.getHeight(), static_cast<int> (i));
        }
        knob.setVisible (true);
    }

    // With 11 positions, position 3 is 0.3.
    static double valueOf (int position) { return position / double (GetParam().positions - 1); }

    OrvaneUmaKnob knob { "selector" };
    Mouse mouse { knob };
};

TEST_P (SteppedKnob, ShowsTheFrameOfEachPositionInsideItsImageArea)
{
    const auto& c = GetParam();
    for (int position = 0; position < c.positions; ++position)
    {
        // The values arrive as the processor's single-precision parameters.
        knob.setValue (static_cast<float> (position) / static_cast<float> (c.positions - 1), juce::dontSendNotification);
        // The float step differs from the double value, as 0.3f does from 0.3 for position 3 of
        // 11, yet the frame shown must still be that position's.
        EXPECT_EQ (frameShownAt (knob, c.imageArea.getCentre()), position) << "position " << position;
    }

    for (const auto corner : { juce::Point<int> (0, 0), juce::Point<int> (knob.getWidth() - 1, knob.getHeight() - 1) })
    {
        // Corners that lie inside the image area are skipped. For example, (0, 0) falls inside any
        // area that starts at the origin.
        if (! c.imageArea.contains (corner))
        {
            EXPECT_EQ (frameShownAt (knob, corner), -1) << "outside the image area at " << corner.toString();
        }
    }
}

TEST_P (SteppedKnob, ClickOnEachCornerOfAPositionLabelSelectsThatPosition)
{
    const auto& c = GetParam();
    for (int position = 0; position < c.positions; ++position)
    {
        const auto& r = c.labels[static_cast<size_t> (position)];
        // In juce::Rectangle, getRight and getBottom are one past the last pixel. These corners
        // therefore lie just outside the label, and a click there must still select its position.
        const juce::Point<int> corners[] = { r.getTopLeft(), { r.getRight(), r.getY() }, { r.getX(), r.getBottom() }, r.getBottomRight() };
        for (const auto corner : corners)
        {
            // Moves the value away from the target first, so a click that does nothing cannot
            // pass.
            knob.setValue (position == 0 ? 1.0 : 0.0, juce::dontSendNotification);
            mouse.click (corner);
            EXPECT_NEAR (knob.getValue(), valueOf (position), 1e-9) << "position " << position << " at " << corner.toString();
            EXPECT_EQ (frameShownAt (knob, c.imageArea.getCentre()), position);
        }
    }
}

TEST_P (SteppedKnob, DraggingTheBodyUpwardMovesItPositionByPosition)
{
    const auto& c = GetParam();
    knob.setValue (0.0, juce::dontSendNotification);
    const auto start = c.imageArea.getCentre();
    // A full turn takes the slider's default 250 pixels; each drag goes a little past the
    // middle between two positions, where the range interval snaps to the next.
    const double pixelsPerStep = 250.0 / (c.positions - 1);

    mouse.press (start);
    for (int position = 1; position < c.positions; ++position)
    {
        // Each drag stops 0.6 of a step past the previous position. With 5 positions a step is
        // 62.5 pixels, so position 1 is reached 38 pixels up.
        mouse.dragTo (start - juce::Point<int> (0, juce::roundToInt ((position - 0.4) * pixelsPerStep)));
        EXPECT_NEAR (knob.getValue(), valueOf (position), 1e-9);
    }
    // A drag far beyond the full 250-pixel turn, which must stop at the maximum.
    mouse.dragTo (start - juce::Point<int> (0, 400));
    mouse.release (start - juce::Point<int> (0, 400));

    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
}

// Each test instance is named after its selector case.
INSTANTIATE_TEST_SUITE_P (EditorSelectors, SteppedKnob, ::testing::ValuesIn (selectorCases),
                          [] (const ::testing::TestParamInfo<SelectorCase>& testInfo)
                          { return std::string (testInfo.param.name); });

//==============================================================================================

struct ThreePositionKnob : ::testing::Test
{
    // Three positions with step 0.5. The component is 150 by 100, but the image covers only its
    // top-left 60 by 60, which leaves space on the right for label areas.
    ThreePositionKnob()
    {
        knob.setRange (0.0, 1.0, 0.5);
        knob.setBounds (0, 0, 150, 100);
        knob.setImage (frameCodedStrip (60, 60, 3), 3, 0, 0, 60, 60);
        knob.setVisible (true);
        // Lets the tests count notifications through changes.
        knob.addListener (&changes);
    }

    OrvaneUmaKnob knob { "selector" };
    Mouse mouse { knob };
    SliderChanges changes;
};

TEST_F (ThreePositionKnob, LabelClickNotifiesListenersAsynchronously)
{
    knob.addStepArea (100, 10, 20, 10, 0);
    knob.addStepArea (100, 30, 20, 10, 1);
    knob.addStepArea (100, 50, 20, 10, 2);

    // The point (110, 55) lies in the area of position 2. The value changes at once, but the
    // notification only arrives when pending messages are run.
    mouse.click ({ 110, 55 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
    EXPECT_EQ (changes.count, 0);

    editortest::runPendingMessages();
    EXPECT_EQ (changes.count, 1);
}

TEST_F (ThreePositionKnob, OverlappingLabelsGoToTheHighestPosition)
{
    // The point (115, 25) lies in the areas of both position 0 and position 2; the higher
    // position, 2, wins and gives 1.0.
    knob.addStepArea (100, 10, 20, 20, 0);
    knob.addStepArea (70, 70, 5, 5, 1);
    knob.addStepArea (110, 20, 20, 20, 2);

    mouse.click ({ 115, 25 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
}

TEST_F (ThreePositionKnob, LaterAreaForAHeldPositionReplacesItAndPositionsBeyondAreIgnored)
{
    knob.addStepArea (100, 10, 10, 10, 0);
    knob.addStepArea (100, 40, 10, 10, 1);
    // This second area for position 0 replaces the first one at (100, 10). The area for position 7
    // names a position that does not exist, so it must do nothing.
    knob.addStepArea (130, 10, 10, 10, 0);
    knob.addStepArea (100, 70, 10, 10, 7);
    knob.setValue (0.5, juce::dontSendNotification);

    // The first click hits the replaced area and the second hits position 7's area; neither may
    // move the value from 0.5.
    mouse.click ({ 105, 15 });
    mouse.click ({ 105, 75 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);

    mouse.click ({ 135, 15 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.0);
}

TEST_F (ThreePositionKnob, PressOutsideLabelsAndBodyChangesNothingEvenAfterAnEarlierDrag)
{
    knob.addStepArea (100, 10, 20, 10, 0);
    knob.addStepArea (100, 30, 20, 10, 1);
    knob.addStepArea (100, 50, 20, 10, 2);

    // An ordinary drag on the body first, as the slider keeps its drag state afterwards.
    mouse.press ({ 30, 30 });
    mouse.dragTo ({ 30, -300 });
    mouse.release ({ 30, -300 });
    ASSERT_DOUBLE_EQ (knob.getValue(), 1.0);
    knob.setValue (0.5, juce::dontSendNotification);
    // The drag's queued notifications are delivered here and then the count is zeroed, so only the
    // presses below are counted.
    editortest::runPendingMessages();
    changes.count = 0;

    // The point (80, 80) is outside the image and every label, (61, 30) is just right of the
    // 60-pixel image, and (140, 25) is beside the labels.
    for (const juce::Point<int> outside : { juce::Point<int> (80, 80), juce::Point<int> (61, 30), juce::Point<int> (140, 25) })
    {
        mouse.press (outside);
        mouse.dragTo (outside - juce::Point<int> (0, 200));
        mouse.release (outside - juce::Point<int> (0, 200));
        mouse.press (outside);
        mouse.dragTo (outside + juce::Point<int> (0, 200));
        mouse.release (outside + juce::Point<int> (0, 200));
    }
    editortest::runPendingMessages();

    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (changes.count, 0);
    // A value of 0.5 with three positions is frame 1, so the picture did not move either.
    EXPECT_EQ (frameShownAt (knob, { 30, 30 }), 1);
}

TEST_F (ThreePositionKnob, DoubleClickOnALabelActsAsAClickAndElsewhereResetsNothing)
{
    // As the editor sets up its selectors.
    knob.setDoubleClickReturnValue (true, 0.0);
    // The labels are at x from 100 to 120 and y from 10 to 60; the point (110, 55) is in position
    // 2's area and (110, 35) in position 1's.
    knob.addStepArea (100, 10, 20, 10, 0);
    knob.addStepArea (100, 30, 20, 10, 1);
    knob.addStepArea (100, 50, 20, 10, 2);

    mouse.doubleClick ({ 110, 55 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0) << "on the label of the last position";

    mouse.doubleClick ({ 110, 35 });
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5) << "on the label of the middle position";

    for (const juce::Point<int> blank : { juce::Point<int> (30, 30), juce::Point<int> (140, 90) })
    {
        // Neither the body nor a blank spot may return the knob to 0.0, although a double-click
        // return value is set.
        mouse.doubleClick (blank);
        EXPECT_DOUBLE_EQ (knob.getValue(), 0.5) << "on the body or beside the labels at " << blank.toString();
    }
}

TEST_F (ThreePositionKnob, BodyEdgesCountAsBody)
{
    knob.setValue (0.0, juce::dontSendNotification);

    // The point (60, 60) is one past the 60 by 60 image, yet a press there still drags the body.
    mouse.press ({ 60, 60 });
    mouse.dragTo ({ 60, -200 });
    mouse.release ({ 60, -200 });

    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
}

TEST (OrvaneUmaKnobWithoutImage, DrawsNothingAndIgnoresPresses)
{
    OrvaneUmaKnob knob ("selector");
    knob.setBounds (0, 0, 100, 100);
    knob.setVisible (true);
    // One area covers the whole component, yet without an image the click must leave the value at
    // 0.5.
    knob.addStepArea (0, 0, 100, 100, 0);
    knob.setValue (0.5, juce::dontSendNotification);

    Mouse mouse (knob);
    mouse.click ({ 50, 50 });

    EXPECT_EQ (frameShownAtCentre (knob), -1);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
}

//==============================================================================================
// Buttons

TEST (Orvane2StateButton, EachClickFlipsStateAndFrameAtOnce)
{
    Orvane2StateButton button ("switch");
    button.setImage (frameCodedStrip (46, 26, 2));
    button.setBounds (0, 0, 46, 26);
    button.setVisible (true);
    ButtonClicks clicks;
    button.addListener (&clicks);
    Mouse mouse (button);

    // Frame 0 is the off state, and frame 1 the on state.
    EXPECT_EQ (frameShownAtCentre (button), 0);

    // Each click flips the state, changes the frame and sends one click notification, all before
    // the next event.
    mouse.click ({ 10, 10 });
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (frameShownAtCentre (button), 1);
    EXPECT_EQ (clicks.count, 1);

    mouse.click ({ 10, 10 });
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (frameShownAtCentre (button), 0);
    EXPECT_EQ (clicks.count, 2);
}

TEST (Orvane2StateButton, DrawsTheToggleStateSetByItsOwnerScaledToItsBounds)
{
    Orvane2StateButton button ("switch");
    button.setImage (frameCodedStrip (28, 21, 2));
    button.setBounds (0, 0, 29, 21);

    button.setToggleState (true, juce::dontSendNotification);
    // Checks that a state set without notification is still drawn in the scaled-up frame, on
    // points near both edges.
    EXPECT_EQ (frameShownAt (button, { 27, 19 }), 1);
    EXPECT_EQ (frameShownAt (button, { 0, 0 }), 1);
}

TEST (Orvane2StateKickButton, ShowsItsLowerFrameOnlyWhilePressed)
{
    Orvane2StateKickButton button ("kick");
    button.setImage (frameCodedStrip (78, 33, 2));
    button.setBounds (0, 0, 78, 33);
    button.setVisible (true);
    ButtonClicks clicks;
    button.addListener (&clicks);
    Mouse mouse (button);

    // While the button is held it shows frame 1, and it sends no click yet.
    mouse.press ({ 20, 10 });
    EXPECT_EQ (frameShownAtCentre (button), 1);
    EXPECT_EQ (clicks.count, 0);

    // Release sends the click and restores frame 0. The button never becomes toggled.
    mouse.release ({ 20, 10 });
    EXPECT_EQ (frameShownAtCentre (button), 0);
    EXPECT_EQ (clicks.count, 1);
    EXPECT_FALSE (button.getToggleState());
}

TEST (Orvane2StateKickButton, WithoutImageDrawsNothingButStillClicks)
{
    // Without an image the button is transparent, but still takes presses and clicks.
    Orvane2StateKickButton button ("invisible");
    button.setBounds (0, 0, 24, 24);
    button.setVisible (true);
    ButtonClicks clicks;
    button.addListener (&clicks);
    Mouse mouse (button);

    mouse.press ({ 12, 12 });
    EXPECT_EQ (frameShownAtCentre (button), -1);
    mouse.release ({ 12, 12 });

    EXPECT_EQ (clicks.count, 1);
}

//==============================================================================================
// Two resolutions

juce::Image filled (int width, int height, juce::Colour colour)
{
    // A single opaque colour over the whole image, so any pixel shows which image was drawn.
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// The standard strip is red, the double one green: whichever shows in a snapshot at a
// scale is the one the control drew from.
TEST (ScaledArtwork, EnlargedControlsDrawFromTheDoubleImageNeverTheStandardOneScaledUp)
{
    OrvaneKnob knob ("knob");
    // The double image must be exactly twice the standard image's size in each dimension: 20 by 20
    // frames for 10 by 10.
    knob.setImage (ScaledArtwork (filled (10, 10 * OrvaneKnob::numFrames, juce::Colours::red),
                                  filled (20, 20 * OrvaneKnob::numFrames, juce::Colours::green)));
    knob.setBounds (0, 0, 10, 10);

    struct Case
    {
        float scale;
        juce::Colour shown;
    };
    // Scale 1.0 draws the red standard image. Every scale above it, from 1.25 on, must draw the
    // green double image instead of enlarging the red one.
    for (const auto& c : { Case { 1.0f, juce::Colours::red }, Case { 1.25f, juce::Colours::green },
                           Case { 1.5f, juce::Colours::green }, Case { 2.0f, juce::Colours::green } })
    {
        SCOPED_TRACE (c.scale);
        const auto snapshot = knob.createComponentSnapshot (knob.getLocalBounds(), true, c.scale);
        EXPECT_EQ (snapshot.getPixelAt (snapshot.getWidth() / 2, snapshot.getHeight() / 2), c.shown);
    }
}

TEST (ScaledArtwork, ADoubleImageOfTheWrongSizeIsIgnored)
{
    // A 19 by 20 double image for a 10 by 10 standard is not exactly twice the size, so it is
    // dropped.
    const ScaledArtwork artwork (filled (10, 10, juce::Colours::red), filled (19, 20, juce::Colours::green));
    EXPECT_FALSE (artwork.doubleImage().isValid());

    Orvane2StateButton button ("button");
    // A 20 by 41 double image is likewise not twice 10 by 20. At scale 2 the red standard image is
    // therefore drawn, scaled up.
    button.setImage (ScaledArtwork (filled (10, 20, juce::Colours::red), filled (20, 41, juce::Colours::green)));
    button.setBounds (0, 0, 10, 10);
    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds(), true, 2.0f);
    EXPECT_EQ (snapshot.getPixelAt (10, 10), juce::Colours::red);
}

// A window opened after every earlier one has closed, however much later, finds the pictures
// already decoded: nothing the toolkit clears away between windows holds them.
TEST (ScaledArtwork, EmbeddedPicturesAreDecodedOncePerProcess)
{
    // A mark on the decoded pixels, which a second decoding would not have.
    const juce::Colour mark { 0xff123456 };
    // Keeps the decoded pixel so it can be put back at the end.
    juce::Colour original;
    {
        auto first = embeddedArtwork ("knob_teal_58").standardImage();
        original = first.getPixelAt (0, 0);
        // juce::Image copies share their pixel data, so this mark is written into the decoded
        // picture itself.
        first.setPixelAt (0, 0, mark);
    }

    // Drops the images in juce's ImageCache that nothing else still uses. If the artwork were held
    // only there, the next call would decode it again without the mark.
    juce::ImageCache::releaseUnusedImages();
    auto later = embeddedArtwork ("knob_teal_58").standardImage();
    EXPECT_EQ (later.getPixelAt (0, 0), mark);
    // Puts the real pixel back so later tests and snapshots see the true artwork.
    later.setPixelAt (0, 0, original);
}
} // namespace
