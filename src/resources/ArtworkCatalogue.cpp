/*
 * Lists every embedded image with its size, frame count and painter, and provides helpers that
 * name the embedded files and turn painted images into PNG bytes. The factory helpers below derive
 * a film strip's height from its frames, so a strip is its frame height times its frame count.
 * buildCatalogue runs once, on the first call to artworkCatalogue, and the list it returns is then
 * shared. asShown is encodePng followed by a decode, so the pixels it returns are those the PNG
 * keeps.
 */
#include "ArtworkCatalogue.h"

#include "ArtworkStyle.h"
#include "FacePainter.h"
#include "KnobPainter.h"
#include "PanelPainter.h"
#include "SwitchPainter.h"

namespace uma::artwork
{
namespace
{
ArtworkImage knob (const char* name, int width, int frameHeight, juce::Colour cap)
{
    // A knob strip stacks knobFrames frames of frameHeight each; the lambda copies width, frame
    // height and cap, so it stays usable after this function returns.
    return { name, width, frameHeight * knobFrames, knobFrames,
             [=] (int scale)
             { return paintKnobStrip (width, frameHeight, cap, scale); } };
}

ArtworkImage selector (const char* name, const layout::Selector& geometry, juce::Colour body)
{
    const auto area = geometry.imageArea;
    // One frame per position: meqLowFreq's 109 x 118 image area and five labels give a 109 x 590
    // strip. The painter keeps a reference to the geometry, which is one of the layout's
    // namespace-scope selectors and so outlives the catalogue.
    return { name, area.getWidth(), area.getHeight() * geometry.positions(), geometry.positions(),
             [&geometry, body] (int scale)
             { return paintSelectorStrip (geometry, body, scale); } };
}

ArtworkImage captionButton (const char* name, const char* caption)
{
    // Every caption button is 108 x 60 in two frames, whatever its caption.
    return { name, 108, 60, 2, [=] (int scale)
             { return paintCaptionButton (caption, scale); } };
}

std::vector<ArtworkImage> buildCatalogue()
{
    using namespace palette;
    return {
        { "face_background", 800, 450, 1, paintFaceBackground },
        { "file_button", 78, 66, 2, paintFileButton },
        { "preset_previous_button", 32, 66, 2, [] (int scale)
          { return paintArrowButton (32, false, scale); } },
        { "preset_next_button", 33, 66, 2, [] (int scale)
          { return paintArrowButton (33, true, scale); } },
        { "ab_switch", 46, 52, 2, paintAbSwitch },
        { "ab_copy_a_to_b", 67, 66, 2, [] (int scale)
          { return paintCopyPlate (true, scale); } },
        { "ab_copy_b_to_a", 67, 66, 2, [] (int scale)
          { return paintCopyPlate (false, scale); } },
        { "power_switch", 50, 66, 2, paintPowerSwitch },
        { "saturation_on_button", 28, 42, 2, [] (int scale)
          { return paintIlluminatedButton (28, "SAT", scale); } },
        { "saturation_auto_button", 29, 42, 2, [] (int scale)
          { return paintIlluminatedButton (29, "AUTO", scale); } },
        { "phase_button", 33, 70, 2, paintPhaseButton },
        knob ("knob_red_49", 49, 49, knobRed),
        knob ("knob_white_58x57", 58, 57, knobIvory),
        knob ("knob_teal_58", 58, 58, knobTeal),
        knob ("knob_red_58", 58, 58, knobRed),
        knob ("knob_red_59", 59, 58, knobRed),
        selector ("selector_meq_low_freq", layout::meqLowFreq, knobBlack),
        selector ("selector_meq_mid_freq", layout::meqMidFreq, knobBlack),
        selector ("selector_meq_high_freq", layout::meqHighFreq, knobBlack),
        selector ("selector_eqp_low_freq", layout::eqpLowFreq, knobTeal),
        selector ("selector_eqp_high_boost_freq", layout::eqpHighBoostFreq, knobRed),
        selector ("selector_eqp_high_atten_freq", layout::eqpHighAttenFreq, knobRed),
        { "lamp_switch_meq", 36, 34, 2, [] (int scale)
          { return paintLampSwitch (36, 17, scale); } },
        { "lamp_switch_eqp", 40, 44, 2, [] (int scale)
          { return paintLampSwitch (40, 22, scale); } },
        { "panel_background", 486, 200, 1, paintPanelBackground },
        { "icon_warning", 50, 50, 1, paintWarningIcon },
        { "icon_sad_face", 50, 50, 1, paintSadFaceIcon },
        captionButton ("button_ok", "OK"),
        captionButton ("button_cancel", "CANCEL"),
        captionButton ("button_save", "SAVE"),
        captionButton ("button_new_folder", "NEW FOLDER"),
        { "browser_background", 518, 226, 1, paintBrowserBackground },
        { "title_save_as", 100, 20, 1, [] (int scale)
          { return paintTitle ("SAVE AS", scale); } },
        { "about", 430, 240, 1, paintAbout },
    };
}
} // namespace

juce::String fileNameAtScale (const juce::String& name, int scale)
{
    return (scale == 1 ? name : name + "_" + juce::String (scale) + "x") + ".pixels";
}

const std::vector<ArtworkImage>& artworkCatalogue()
{
    // Built on the first call; C++ runs this initialisation once even when callers arrive
    // concurrently.
    static const auto catalogue = buildCatalogue();
    return catalogue;
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return stream.getMemoryBlock();
}

juce::Image asShown (const juce::Image& painted)
{
    const auto png = encodePng (painted);
    // Decoded from the PNG bytes rather than copied, so the straight-alpha rounding applies just
    // as it does to an embedded PNG.
    return juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
}
} // namespace uma::artwork
