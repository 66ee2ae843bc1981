/*
 * Builds a preview of the face as it appears in use. Each image is painted from the artwork
 * catalogue at scale 1, starting with the background. For every control, one frame of its
 * vertically stacked strip is copied into the control's layout rectangle. Knobs pick a frame from
 * a 0 to 1 proportion, selectors from a position, and two-state controls from on or off. The
 * preset name is then drawn as text over its window.
 */
#include "FacePreview.h"

#include "ArtworkCatalogue.h"
#include "ArtworkStyle.h"
#include "FaceLayout.h"

namespace uma::artwork
{
namespace
{
juce::Image imageNamed (const juce::String& name)
{
    // This is a linear search by name, and an unknown name returns an empty image. The entry is
    // painted again on every call, so a strip used twice is painted twice.
    for (const auto& entry : artworkCatalogue())
        if (entry.name == name)
            return entry.paint (1);
    return {};
}

void drawFrame (juce::Graphics& g, const juce::Image& strip, int frames, int frame, juce::Rectangle<int> target)
{
    // Frames are stacked top to bottom, so frame n starts at row n × (height / frames), using
    // integer division.
    const auto frameHeight = strip.getHeight() / frames;
    g.drawImage (strip, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                 0, frame * frameHeight, strip.getWidth(), frameHeight);
}

void drawKnob (juce::Graphics& g, const char* name, juce::Rectangle<int> bounds, float proportion)
{
    // Knob strips have 101 frames, indexed 0 to 100. A proportion of 0.62 picks frame 62, and 1.0
    // picks frame 100.
    drawFrame (g, imageNamed (name), 101, juce::roundToInt (proportion * 100.0f), bounds);
}

void drawSelector (juce::Graphics& g, const char* name, const layout::Selector& selector, int position)
{
    // imageArea is relative to the selector's bounds, so it is moved by their top-left into face
    // coordinates.
    drawFrame (g, imageNamed (name), selector.positions(), position,
               selector.imageArea.translated (selector.bounds.getX(), selector.bounds.getY()));
}

void drawTwoState (juce::Graphics& g, const char* name, juce::Rectangle<int> bounds, bool on)
{
    // Frame 1 is the on state and frame 0 the off state.
    drawFrame (g, imageNamed (name), 2, on ? 1 : 0, bounds);
}
} // namespace

juce::Image composeFacePreview()
{
    // The background is painted at scale 1, so the layout rectangles map one to one onto its
    // pixels and the Graphics needs no scaling.
    auto face = imageNamed ("face_background");
    juce::Graphics g (face);

    drawTwoState (g, "file_button", layout::fileButton, false);
    drawTwoState (g, "preset_previous_button", layout::presetPrevious, false);
    drawTwoState (g, "preset_next_button", layout::presetNext, true);
    drawTwoState (g, "ab_switch", layout::abSwitch, false);
    drawTwoState (g, "ab_copy_a_to_b", layout::abCopy, false);
    drawTwoState (g, "power_switch", layout::power, true);
    drawTwoState (g, "saturation_on_button", layout::saturationOn, true);
    drawTwoState (g, "saturation_auto_button", layout::saturationAuto, false);
    drawTwoState (g, "phase_button", layout::phase, false);
    drawTwoState (g, "lamp_switch_meq", layout::meqOn, true);
    drawTwoState (g, "lamp_switch_eqp", layout::eqpOn, false);

    drawKnob (g, "knob_red_49", layout::inputVol, 0.5f);
    drawKnob (g, "knob_red_49", layout::outputVol, 0.62f);
    drawKnob (g, "knob_white_58x57", layout::meqLowPeak, 0.3f);
    drawKnob (g, "knob_white_58x57", layout::meqMidDip, 0.0f);
    drawKnob (g, "knob_white_58x57", layout::meqHighPeak, 0.75f);
    drawKnob (g, "knob_teal_58", layout::eqpLowBoost, 0.4f);
    drawKnob (g, "knob_teal_58", layout::eqpLowAtten, 0.2f);
    drawKnob (g, "knob_red_58", layout::eqpHighBoost, 0.55f);
    drawKnob (g, "knob_red_59", layout::eqpHighBoostBandwidth, 0.5f);
    drawKnob (g, "knob_red_59", layout::eqpHighAtten, 1.0f);

    drawSelector (g, "selector_meq_low_freq", layout::meqLowFreq, 0);
    drawSelector (g, "selector_meq_mid_freq", layout::meqMidFreq, 5);
    drawSelector (g, "selector_meq_high_freq", layout::meqHighFreq, 4);
    drawSelector (g, "selector_eqp_low_freq", layout::eqpLowFreq, 2);
    drawSelector (g, "selector_eqp_high_boost_freq", layout::eqpHighBoostFreq, 3);
    drawSelector (g, "selector_eqp_high_atten_freq", layout::eqpHighAttenFreq, 1);

    // The preset name as the editor's label shows it: black, centred.
    g.setColour (juce::Colours::black);
    g.setFont (font (Face::regular, 15.0f));
    // The C++ escape yields one backslash in the drawn text.
    g.drawText ("Vocals\\Bright", layout::presetName, juce::Justification::centred, true);
    return face;
}
} // namespace uma::artwork
