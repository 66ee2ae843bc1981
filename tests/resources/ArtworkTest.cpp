#include "ArtworkCatalogue.h"
#include "FaceLayout.h"
#include "IconPainter.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
struct EmbeddedImage
{
    const char* name;
    const char* data;
    int size;
    int width;
    int height;
    int frames;
};

#define UMA_EMBEDDED(resource) #resource, BinaryData::resource, BinaryData::resource##Size

// Sizes and frame counts the editor and panels rely on.
const EmbeddedImage embeddedImages[] = {
    { UMA_EMBEDDED (face_background_png), 800, 450, 1 },
    { UMA_EMBEDDED (file_button_png), 78, 66, 2 },
    { UMA_EMBEDDED (preset_previous_button_png), 32, 66, 2 },
    { UMA_EMBEDDED (preset_next_button_png), 33, 66, 2 },
    { UMA_EMBEDDED (ab_switch_png), 46, 52, 2 },
    { UMA_EMBEDDED (ab_copy_a_to_b_png), 67, 66, 2 },
    { UMA_EMBEDDED (ab_copy_b_to_a_png), 67, 66, 2 },
    { UMA_EMBEDDED (power_switch_png), 50, 66, 2 },
    { UMA_EMBEDDED (saturation_on_button_png), 28, 42, 2 },
    { UMA_EMBEDDED (saturation_auto_button_png), 29, 42, 2 },
    { UMA_EMBEDDED (phase_button_png), 33, 70, 2 },
    { UMA_EMBEDDED (knob_red_49_png), 49, 4949, 101 },
    { UMA_EMBEDDED (knob_white_58x57_png), 58, 5757, 101 },
    { UMA_EMBEDDED (knob_teal_58_png), 58, 5858, 101 },
    { UMA_EMBEDDED (knob_red_58_png), 58, 5858, 101 },
    { UMA_EMBEDDED (knob_red_59_png), 59, 5858, 101 },
    { UMA_EMBEDDED (selector_meq_low_freq_png), 109, 590, 5 },
    { UMA_EMBEDDED (selector_meq_mid_freq_png), 123, 1507, 11 },
    { UMA_EMBEDDED (selector_meq_high_freq_png), 132, 590, 5 },
    { UMA_EMBEDDED (selector_eqp_low_freq_png), 115, 452, 4 },
    { UMA_EMBEDDED (selector_eqp_high_boost_freq_png), 110, 819, 7 },
    { UMA_EMBEDDED (selector_eqp_high_atten_freq_png), 118, 366, 3 },
    { UMA_EMBEDDED (lamp_switch_meq_png), 36, 34, 2 },
    { UMA_EMBEDDED (lamp_switch_eqp_png), 40, 44, 2 },
    { UMA_EMBEDDED (panel_background_png), 486, 200, 1 },
    { UMA_EMBEDDED (icon_warning_png), 50, 50, 1 },
    { UMA_EMBEDDED (icon_sad_face_png), 50, 50, 1 },
    { UMA_EMBEDDED (button_ok_png), 108, 60, 2 },
    { UMA_EMBEDDED (button_cancel_png), 108, 60, 2 },
    { UMA_EMBEDDED (button_save_png), 108, 60, 2 },
    { UMA_EMBEDDED (button_load_png), 108, 60, 2 },
    { UMA_EMBEDDED (button_new_folder_png), 108, 60, 2 },
    { UMA_EMBEDDED (button_overwrite_png), 108, 60, 2 },
    { UMA_EMBEDDED (browser_background_png), 518, 226, 1 },
    { UMA_EMBEDDED (title_save_as_png), 100, 20, 1 },
    { UMA_EMBEDDED (title_load_png), 100, 20, 1 },
    { UMA_EMBEDDED (about_png), 430, 240, 1 },
};

#undef UMA_EMBEDDED

juce::Image decode (const EmbeddedImage& image)
{
    return juce::ImageFileFormat::loadFrom (image.data, static_cast<size_t> (image.size));
}

juce::Image frameOf (const juce::Image& strip, int frames, int frame)
{
    const auto height = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Mean absolute difference of two equally sized images, per channel (0 to 255).
double meanDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = pixelsA.getPixelColour (x, y);
            const auto q = pixelsB.getPixelColour (x, y);
            sum += std::abs (p.getAlpha() - q.getAlpha()) + std::abs (p.getRed() - q.getRed())
                   + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (4.0 * a.getWidth() * a.getHeight());
}

int opaquePixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return count;
}

TEST (EmbeddedArtwork, EveryImageDecodesAtItsExactSize)
{
    for (const auto& image : embeddedImages)
    {
        SCOPED_TRACE (image.name);
        const auto decoded = decode (image);
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), image.width);
        EXPECT_EQ (decoded.getHeight(), image.height);
    }
}

// A strip whose frames repeat would leave a control frozen on screen.
TEST (EmbeddedArtwork, NeighbouringFramesDiffer)
{
    for (const auto& image : embeddedImages)
    {
        SCOPED_TRACE (image.name);
        const auto strip = decode (image);
        for (int frame = 1; frame < image.frames; ++frame)
            EXPECT_FALSE (samePixels (frameOf (strip, image.frames, frame - 1), frameOf (strip, image.frames, frame)))
                << "frame " << frame;
    }
}

// Titles are nothing but text: an empty one means the fonts did not render.
TEST (EmbeddedArtwork, TitlesCarryVisibleText)
{
    for (const auto& image : embeddedImages)
    {
        if (! juce::String (image.name).startsWith ("title_"))
            continue;
        SCOPED_TRACE (image.name);
        EXPECT_GT (opaquePixels (decode (image)), 60);
    }
}

// The position labels are printed on the face; the selector frames drawn over
// them must leave them visible in every position.
TEST (EmbeddedArtwork, SelectorFramesLeavePositionLabelsVisible)
{
    const std::pair<const char*, const uma::artwork::layout::Selector*> selectors[] = {
        { "selector_meq_low_freq_png", &uma::artwork::layout::meqLowFreq },
        { "selector_meq_mid_freq_png", &uma::artwork::layout::meqMidFreq },
        { "selector_meq_high_freq_png", &uma::artwork::layout::meqHighFreq },
        { "selector_eqp_low_freq_png", &uma::artwork::layout::eqpLowFreq },
        { "selector_eqp_high_boost_freq_png", &uma::artwork::layout::eqpHighBoostFreq },
        { "selector_eqp_high_atten_freq_png", &uma::artwork::layout::eqpHighAttenFreq },
    };
    for (const auto& [name, selector] : selectors)
    {
        SCOPED_TRACE (name);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr);
        const auto strip = juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
        for (int frame = 0; frame < selector->positions(); ++frame)
        {
            const auto image = frameOf (strip, selector->positions(), frame);
            for (const auto& label : selector->labels)
            {
                const auto centre = label.getCentre() - selector->imageArea.getPosition();
                EXPECT_LT (image.getPixelAt (centre.x, centre.y).getAlpha(), 64)
                    << "frame " << frame << " covers the label at " << label.toString();
            }
        }
    }
}

juce::Image embeddedAtScale (const uma::artwork::ArtworkImage& entry, int scale)
{
    int size = 0;
    const auto resource = uma::artwork::fileNameAtScale (entry.fileName, scale).replaceCharacter ('.', '_');
    const auto* data = BinaryData::getNamedResource (resource.toRawUTF8(), size);
    return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

// Each image is painted again here, in another process than the build's
// generator: the same bytes prove the output does not depend on the run.
TEST (ArtworkGenerator, RepaintingGivesTheEmbeddedBytes)
{
    for (const auto& entry : uma::artwork::artworkCatalogue())
    {
        for (const auto scale : uma::artwork::artworkScales)
        {
            const auto fileName = uma::artwork::fileNameAtScale (entry.fileName, scale);
            SCOPED_TRACE (fileName);
            int size = 0;
            const auto* embedded = BinaryData::getNamedResource (fileName.replaceCharacter ('.', '_').toRawUTF8(), size);
            ASSERT_NE (embedded, nullptr);
            const auto repainted = uma::artwork::encodePng (entry.paint (scale));
            EXPECT_TRUE (repainted.matches (embedded, static_cast<size_t> (size)));
        }
    }
}

TEST (DoubleResolutionArtwork, HasTwiceTheSizeAndTheSameFramesInTheSameOrder)
{
    for (const auto& entry : uma::artwork::artworkCatalogue())
    {
        SCOPED_TRACE (entry.fileName);
        EXPECT_EQ (uma::artwork::fileNameAtScale (entry.fileName, 1), entry.fileName);
        const auto standard = embeddedAtScale (entry, 1);
        const auto doubled = embeddedAtScale (entry, 2);
        ASSERT_TRUE (doubled.isValid());
        ASSERT_EQ (doubled.getWidth(), 2 * standard.getWidth());
        ASSERT_EQ (doubled.getHeight(), 2 * standard.getHeight());

        // Averaged down to the standard size, every frame looks like the standard frame
        // at the same index, and less like its neighbours: nothing moved, went missing or
        // changed places.
        const auto halved = doubled.rescaled (standard.getWidth(), standard.getHeight(), juce::Graphics::highResamplingQuality);
        for (int frame = 0; frame < entry.frames; ++frame)
        {
            const auto expected = frameOf (standard, entry.frames, frame);
            const auto same = meanDifference (expected, frameOf (halved, entry.frames, frame));
            // Out of 255 per channel: edges and text are finer at double resolution (small
            // captions differ most), nothing else differs.
            EXPECT_LT (same, 16.0) << "frame " << frame;
            for (const int neighbour : { frame - 1, frame + 1 })
            {
                if (neighbour >= 0 && neighbour < entry.frames)
                {
                    EXPECT_LT (same, meanDifference (expected, frameOf (halved, entry.frames, neighbour)))
                        << "frame " << frame << " against " << neighbour;
                }
            }
        }
    }
}
// The desktop draws the icon over any background: a plate with see-through corners,
// never a square with a painted backdrop or a half-transparent middle.
TEST (AppIcon, OpaquePlateWithTransparentCorners)
{
    const auto icon = uma::artwork::paintAppIcon();
    ASSERT_EQ (icon.getWidth(), uma::artwork::appIconSize);
    ASSERT_EQ (icon.getHeight(), uma::artwork::appIconSize);

    const auto last = uma::artwork::appIconSize - 1;
    for (const auto& [x, y] : { std::pair { 0, 0 }, { last, 0 }, { 0, last }, { last, last } })
        EXPECT_EQ (icon.getPixelAt (x, y).getAlpha(), 0) << "corner " << x << ", " << y;

    const auto centre = uma::artwork::appIconSize / 2;
    EXPECT_EQ (icon.getPixelAt (centre, centre).getAlpha(), 255);
    EXPECT_GT (opaquePixels (icon), uma::artwork::appIconSize * uma::artwork::appIconSize * 3 / 4);
}
} // namespace
