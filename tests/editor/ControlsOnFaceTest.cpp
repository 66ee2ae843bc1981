/*
 * Lays out the editor face in a fixture. Every knob, selector, switch, kick button and the preset
 * menu is built from embedded artwork, given a state, and placed at its layout rectangle on a
 * component that paints the face background. The fixture owns all the controls. It also keeps each
 * selector paired with its layout entry, so a test can click that selector's printed labels. One
 * test checks that each label selects its own position with a frame unlike every earlier
 * position's. The other renders the whole face at its layout size.
 */
#include "EditorTestSupport.h"

#include "controls/Orvane2StateButton.h"
#include "controls/Orvane2StateKickButton.h"
#include "controls/OrvaneKnob.h"
#include "controls/OrvaneUmaKnob.h"
#include "editor/OrvaneUmaTQ3PresetMenu.h"
#include "controls/ScaledArtwork.h"
#include "resources/FaceLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace layout = uma::artwork::layout;

namespace
{
// Stringises the artwork name: UMA_IMAGE (knob_red_49) becomes embeddedArtwork
// ("knob_red_49").standardImage().
#define UMA_IMAGE(name) embeddedArtwork (#name).standardImage()

// The image controls with the embedded artwork at their places on the face, as the editor
// arranges them, drawn over the face background.
class ControlsOnFace : public ::testing::Test
{
protected:
    ControlsOnFace()
    {
        face.setSize (layout::faceWidth, layout::faceHeight);

        // Knob values are spread between 0 and 1 so that the snapshot shows knobs turned to
        // different positions rather than all at rest.
        addKnob (UMA_IMAGE (knob_red_49), layout::inputVol, 0.5);
        addKnob (UMA_IMAGE (knob_red_49), layout::outputVol, 0.5);
        addKnob (UMA_IMAGE (knob_white_58x57), layout::meqLowPeak, 0.0);
        addKnob (UMA_IMAGE (knob_white_58x57), layout::meqMidDip, 0.3);
        addKnob (UMA_IMAGE (knob_white_58x57), layout::meqHighPeak, 1.0);
        addKnob (UMA_IMAGE (knob_teal_58), layout::eqpLowBoost, 0.7);
        addKnob (UMA_IMAGE (knob_teal_58), layout::eqpLowAtten, 0.2);
        addKnob (UMA_IMAGE (knob_red_58), layout::eqpHighBoost, 0.5);
        addKnob (UMA_IMAGE (knob_red_59), layout::eqpHighBoostBandwidth, 0.5);
        addKnob (UMA_IMAGE (knob_red_59), layout::eqpHighAtten, 0.0);

        addSelector (UMA_IMAGE (selector_meq_low_freq), layout::meqLowFreq);
        addSelector (UMA_IMAGE (selector_meq_mid_freq), layout::meqMidFreq);
        addSelector (UMA_IMAGE (selector_meq_high_freq), layout::meqHighFreq);
        addSelector (UMA_IMAGE (selector_eqp_low_freq), layout::eqpLowFreq);
        addSelector (UMA_IMAGE (selector_eqp_high_boost_freq), layout::eqpHighBoostFreq);
        addSelector (UMA_IMAGE (selector_eqp_high_atten_freq), layout::eqpHighAttenFreq);

        addSwitch (UMA_IMAGE (ab_switch), layout::abSwitch, true);
        addSwitch (UMA_IMAGE (power_switch), layout::power, true);
        addSwitch (UMA_IMAGE (saturation_on_button), layout::saturationOn, true);
        addSwitch (UMA_IMAGE (saturation_auto_button), layout::saturationAuto, false);
        addSwitch (UMA_IMAGE (phase_button), layout::phase, false);
        addSwitch (UMA_IMAGE (lamp_switch_meq), layout::meqOn, true);
        addSwitch (UMA_IMAGE (lamp_switch_eqp), layout::eqpOn, false);

        addKick (UMA_IMAGE (file_button), layout::fileButton);
        addKick (UMA_IMAGE (preset_previous_button), layout::presetPrevious);
        addKick (UMA_IMAGE (preset_next_button), layout::presetNext);
        addKick (UMA_IMAGE (ab_copy_b_to_a), layout::abCopy);

        // The menu gets black text and a current item so its label draws text in the snapshot.
        auto& presetMenu = add (std::make_unique<OrvaneUmaTQ3PresetMenu> ("presetMenu_"), layout::presetName);
        presetMenu.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
        presetMenu.setCurrentItem ("Vocals\\Bright.ut3p");
    }

    juce::Image snapshot() { return face.createComponentSnapshot (face.getLocalBounds()); }

    // Paints only the background, stretched over its bounds; the controls are its children and
    // draw over it.
    struct Face : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.drawImage (UMA_IMAGE (face_background), getLocalBounds().toFloat());
        }
    };

    // Sets the bounds, adds the control as a visible child of the face and hands ownership to
    // controls. The reference is taken before the move because the moved-from unique_ptr is empty
    // afterwards.
    template <typename Control>
    Control& add (std::unique_ptr<Control> control, juce::Rectangle<int> bounds)
    {
        control->setBounds (bounds);
        face.addAndMakeVisible (*control);
        auto& added = *control;
        controls.push_back (std::move (control));
        return added;
    }

    void addKnob (const juce::Image& strip, juce::Rectangle<int> bounds, double value)
    {
        auto& knob = add (std::make_unique<OrvaneKnob> ("knob"), bounds);
        knob.setImage (strip);
        knob.setValue (value, juce::dontSendNotification);
    }

    void addSelector (const juce::Image& strip, const layout::Selector& place)
    {
        auto selector = std::make_unique<OrvaneUmaKnob> ("selector");
        // The interval puts one value on each position: with 5 positions the step is 0.25, giving
        // 0, 0.25, 0.5, 0.75 and 1.
        selector->setRange (0.0, 1.0, 1.0 / (place.positions() - 1));
        auto& knob = add (std::move (selector), place.bounds);
        const auto& area = place.imageArea;
        knob.setImage (strip, place.positions(), area.getX(), area.getY(), area.getWidth(), area.getHeight());
        // Step area i is the printed label of position i, so place.labels needs at least
        // positions() entries.
        for (int position = 0; position < place.positions(); ++position)
        {
            const auto& label = place.labels[static_cast<size_t> (position)];
            knob.addStepArea (label.getX(), label.getY(), label.getWidth(), label.getHeight(), position);
        }
        // The raw knob pointer stays valid while controls holds the knob, which is the fixture's
        // lifetime.
        selectors.push_back ({ &knob, &place });
    }

    void addSwitch (const juce::Image& twoFrames, juce::Rectangle<int> bounds, bool on)
    {
        auto& button = add (std::make_unique<Orvane2StateButton> ("switch"), bounds);
        button.setImage (twoFrames);
        button.setToggleState (on, juce::dontSendNotification);
    }

    void addKick (const juce::Image& twoFrames, juce::Rectangle<int> bounds)
    {
        add (std::make_unique<Orvane2StateKickButton> ("kick"), bounds).setImage (twoFrames);
    }

    // Declared before controls, so it is destroyed after them.
    Face face;
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::vector<std::pair<OrvaneUmaKnob*, const layout::Selector*>> selectors;
};

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Compares only a's extent, so b must be at least as large. It returns at the first differing
    // pixel.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TEST_F (ControlsOnFace, EachPrintedSelectorLabelSelectsAPositionWithItsOwnFrame)
{
    for (const auto& [selector, place] : selectors)
    {
        std::vector<juce::Image> frames;
        for (int position = 0; position < place->positions(); ++position)
        {
            // Starts away from the target value, 1.0 for position 0 and 0.0 otherwise, so a click
            // that changes nothing fails the check below.
            selector->setValue (position == 0 ? 1.0 : 0.0, juce::dontSendNotification);
            editortest::Mouse (*selector).click (place->labels[static_cast<size_t> (position)].getCentre());

            // Position i of n is the value i / (n - 1): position 2 of 5 is 0.5.
            EXPECT_NEAR (selector->getValue(), position / double (place->positions() - 1), 1e-9);
            frames.push_back (selector->createComponentSnapshot (selector->getLocalBounds()));
            // Each new frame is compared with every earlier one, so all positions of a selector
            // must look pairwise different.
            for (int earlier = 0; earlier < position; ++earlier)
                EXPECT_FALSE (samePixels (frames[static_cast<size_t> (earlier)], frames.back()))
                    << "positions " << earlier << " and " << position << " look alike";
        }
    }
}

TEST_F (ControlsOnFace, RendersTheWholeFace)
{
    const auto image = snapshot();
    EXPECT_EQ (image.getWidth(), layout::faceWidth);
    EXPECT_EQ (image.getHeight(), layout::faceHeight);
    // The image is written only when the run asks for snapshots; the size checks above hold either
    // way.
    editortest::saveSnapshotIfAsked (image, "controls_on_face.png");
}
} // namespace
