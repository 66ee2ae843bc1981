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
ArtworkImage knob (const char* fileName, int width, int frameHeight, juce::Colour cap)
{
    return { fileName, width, frameHeight * knobFrames, knobFrames,
             [=] (int scale)
             { return paintKnobStrip (width, frameHeight, cap, scale); } };
}

ArtworkImage selector (const char* fileName, const layout::Selector& geometry, juce::Colour body)
{
    const auto area = geometry.imageArea;
    return { fileName, area.getWidth(), area.getHeight() * geometry.positions(), geometry.positions(),
             [&geometry, body] (int scale)
             { return paintSelectorStrip (geometry, body, scale); } };
}

ArtworkImage captionButton (const char* fileName, const char* caption)
{
    return { fileName, 108, 60, 2, [=] (int scale)
             { return paintCaptionButton (caption, scale); } };
}

std::vector<ArtworkImage> buildCatalogue()
{
    using namespace palette;
    return {
        { "face_background.png", 800, 450, 1, paintFaceBackground },
        { "file_button.png", 78, 66, 2, paintFileButton },
        { "preset_previous_button.png", 32, 66, 2, [] (int scale)
          { return paintArrowButton (32, false, scale); } },
        { "preset_next_button.png", 33, 66, 2, [] (int scale)
          { return paintArrowButton (33, true, scale); } },
        { "ab_switch.png", 46, 52, 2, paintAbSwitch },
        { "ab_copy_a_to_b.png", 67, 66, 2, [] (int scale)
          { return paintCopyPlate (true, scale); } },
        { "ab_copy_b_to_a.png", 67, 66, 2, [] (int scale)
          { return paintCopyPlate (false, scale); } },
        { "power_switch.png", 50, 66, 2, paintPowerSwitch },
        { "saturation_on_button.png", 28, 42, 2, [] (int scale)
          { return paintIlluminatedButton (28, "SAT", scale); } },
        { "saturation_auto_button.png", 29, 42, 2, [] (int scale)
          { return paintIlluminatedButton (29, "AUTO", scale); } },
        { "phase_button.png", 33, 70, 2, paintPhaseButton },
        knob ("knob_red_49.png", 49, 49, knobRed),
        knob ("knob_white_58x57.png", 58, 57, knobIvory),
        knob ("knob_teal_58.png", 58, 58, knobTeal),
        knob ("knob_red_58.png", 58, 58, knobRed),
        knob ("knob_red_59.png", 59, 58, knobRed),
        selector ("selector_meq_low_freq.png", layout::meqLowFreq, knobBlack),
        selector ("selector_meq_mid_freq.png", layout::meqMidFreq, knobBlack),
        selector ("selector_meq_high_freq.png", layout::meqHighFreq, knobBlack),
        selector ("selector_eqp_low_freq.png", layout::eqpLowFreq, knobTeal),
        selector ("selector_eqp_high_boost_freq.png", layout::eqpHighBoostFreq, knobRed),
        selector ("selector_eqp_high_atten_freq.png", layout::eqpHighAttenFreq, knobRed),
        { "lamp_switch_meq.png", 36, 34, 2, [] (int scale)
          { return paintLampSwitch (36, 17, scale); } },
        { "lamp_switch_eqp.png", 40, 44, 2, [] (int scale)
          { return paintLampSwitch (40, 22, scale); } },
        { "panel_background.png", 486, 200, 1, paintPanelBackground },
        { "icon_warning.png", 50, 50, 1, paintWarningIcon },
        { "icon_sad_face.png", 50, 50, 1, paintSadFaceIcon },
        captionButton ("button_ok.png", "OK"),
        captionButton ("button_cancel.png", "CANCEL"),
        captionButton ("button_save.png", "SAVE"),
        captionButton ("button_load.png", "LOAD"),
        captionButton ("button_new_folder.png", "NEW FOLDER"),
        captionButton ("button_overwrite.png", "OVERWRITE"),
        { "browser_background.png", 518, 226, 1, paintBrowserBackground },
        { "title_save_as.png", 100, 20, 1, [] (int scale)
          { return paintTitle ("SAVE AS", scale); } },
        { "title_load.png", 100, 20, 1, [] (int scale)
          { return paintTitle ("LOAD", scale); } },
        { "about.png", 430, 240, 1, paintAbout },
    };
}
} // namespace

juce::String fileNameAtScale (const juce::String& fileName, int scale)
{
    if (scale == 1)
        return fileName;
    return fileName.upToLastOccurrenceOf (".", false, false) + "_" + juce::String (scale) + "x"
           + fileName.fromLastOccurrenceOf (".", true, false);
}

const std::vector<ArtworkImage>& artworkCatalogue()
{
    static const auto catalogue = buildCatalogue();
    return catalogue;
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return stream.getMemoryBlock();
}
} // namespace uma::artwork
