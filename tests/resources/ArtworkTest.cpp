#include "ArtworkCatalogue.h"
#include "ArtworkPixels.h"
#include "FaceLayout.h"
#include "IconPainter.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct EmbeddedImage
{
    const char* name;
    int width;
    int height;
    int frames;
};

// Sizes and frame counts the editor and panels rely on.
const EmbeddedImage embeddedImages[] = {
    { "face_background", 800, 450, 1 },
    { "file_button", 78, 66, 2 },
    { "preset_previous_button", 32, 66, 2 },
    { "preset_next_button", 33, 66, 2 },
    { "ab_switch", 46, 52, 2 },
    { "ab_copy_a_to_b", 67, 66, 2 },
    { "ab_copy_b_to_a", 67, 66, 2 },
    { "power_switch", 50, 66, 2 },
    { "saturation_on_button", 28, 42, 2 },
    { "saturation_auto_button", 29, 42, 2 },
    { "phase_button", 33, 70, 2 },
    { "knob_red_49", 49, 4949, 101 },
    { "knob_white_58x57", 58, 5757, 101 },
    { "knob_teal_58", 58, 5858, 101 },
    { "knob_red_58", 58, 5858, 101 },
    { "knob_red_59", 59, 5858, 101 },
    { "selector_meq_low_freq", 109, 590, 5 },
    { "selector_meq_mid_freq", 123, 1507, 11 },
    { "selector_meq_high_freq", 132, 590, 5 },
    { "selector_eqp_low_freq", 115, 452, 4 },
    { "selector_eqp_high_boost_freq", 110, 819, 7 },
    { "selector_eqp_high_atten_freq", 118, 366, 3 },
    { "lamp_switch_meq", 36, 34, 2 },
    { "lamp_switch_eqp", 40, 44, 2 },
    { "panel_background", 486, 200, 1 },
    { "icon_warning", 50, 50, 1 },
    { "icon_sad_face", 50, 50, 1 },
    { "button_ok", 108, 60, 2 },
    { "button_cancel", 108, 60, 2 },
    { "button_save", 108, 60, 2 },
    { "button_new_folder", 108, 60, 2 },
    { "browser_background", 518, 226, 1 },
    { "title_save_as", 100, 20, 1 },
    { "about", 430, 240, 1 },
};

// The embedded image of this name at a scale (1 or 2); invalid when there is none.
juce::Image embeddedAtScale (const juce::String& name, int scale)
{
    int size = 0;
    const auto resource = uma::artwork::fileNameAtScale (name, scale).replaceCharacter ('.', '_');
    const auto* data = BinaryData::getNamedResource (resource.toRawUTF8(), size);
    return data == nullptr ? juce::Image() : uma::artwork::decodeEmbeddedImage (data, static_cast<size_t> (size));
}

juce::Image decode (const EmbeddedImage& image)
{
    return embeddedAtScale (image.name, 1);
}

juce::Image frameOf (const juce::Image& strip, int frames, int frame)
{
    const auto height = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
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
        { "selector_meq_low_freq", &uma::artwork::layout::meqLowFreq },
        { "selector_meq_mid_freq", &uma::artwork::layout::meqMidFreq },
        { "selector_meq_high_freq", &uma::artwork::layout::meqHighFreq },
        { "selector_eqp_low_freq", &uma::artwork::layout::eqpLowFreq },
        { "selector_eqp_high_boost_freq", &uma::artwork::layout::eqpHighBoostFreq },
        { "selector_eqp_high_atten_freq", &uma::artwork::layout::eqpHighAttenFreq },
    };
    for (const auto& [name, selector] : selectors)
    {
        SCOPED_TRACE (name);
        const auto strip = embeddedAtScale (name, 1);
        ASSERT_TRUE (strip.isValid());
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

// The exact bytes of each pixel, in the image's own format.
bool sameFormatAndBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
    const auto rowBytes = static_cast<size_t> (pixelsA.width * pixelsA.pixelStride);
    for (int y = 0; y < pixelsA.height; ++y)
        if (std::memcmp (pixelsA.getLinePointer (y), pixelsB.getLinePointer (y), rowBytes) != 0)
            return false;
    return true;
}

// Each image is painted again here, in another process than the build's generator: the
// same pixels prove the output does not depend on the run, and that the embedded form
// shows exactly what the painter drew as a PNG file gives it back.
TEST (ArtworkGenerator, RepaintingGivesTheEmbeddedPixels)
{
    for (const auto& entry : uma::artwork::artworkCatalogue())
    {
        for (const auto scale : uma::artwork::artworkScales)
        {
            SCOPED_TRACE (uma::artwork::fileNameAtScale (entry.name, scale));
            const auto embedded = embeddedAtScale (entry.name, scale);
            ASSERT_TRUE (embedded.isValid());
            EXPECT_TRUE (sameFormatAndBytes (embedded, uma::artwork::asShown (entry.paint (scale))));
        }
    }
}

// Rows of three-byte pixels are padded in memory unless the width is a multiple of four.
TEST (EmbeddedImageForm, GivesBackEveryPixelOfAnyWidthAndFormat)
{
    juce::Random random (26);
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        for (const int width : { 1, 5, 8, 37 })
        {
            SCOPED_TRACE (juce::String (format == juce::Image::RGB ? "RGB " : "ARGB ") + juce::String (width));
            juce::Image image (format, width, 7, true);
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < width; ++x)
                    image.setPixelAt (x, y, juce::Colour (random.nextInt()).withAlpha (format == juce::Image::RGB ? 1.0f : 0.5f));

            const auto embedded = uma::artwork::encodeEmbeddedImage (image);
            ASSERT_FALSE (embedded.isEmpty());
            const auto declared = uma::artwork::embeddedImageSize (embedded.getData(), embedded.getSize());
            EXPECT_EQ (declared.width, width);
            EXPECT_EQ (declared.height, 7);
            EXPECT_TRUE (sameFormatAndBytes (uma::artwork::decodeEmbeddedImage (embedded.getData(), embedded.getSize()), image));
        }
    }
}

TEST (EmbeddedImageForm, DamagedDataGivesNoImage)
{
    juce::Image image (juce::Image::ARGB, 16, 16, true);
    image.clear ({ 4, 4, 8, 8 }, juce::Colours::orange);
    const auto embedded = uma::artwork::encodeEmbeddedImage (image);
    const auto* bytes = static_cast<const char*> (embedded.getData());

    EXPECT_FALSE (uma::artwork::decodeEmbeddedImage (nullptr, 0).isValid());
    EXPECT_FALSE (uma::artwork::decodeEmbeddedImage (bytes, 5).isValid());
    EXPECT_FALSE (uma::artwork::decodeEmbeddedImage (bytes, embedded.getSize() - 1).isValid());

    // A header that claims another size than the pixels hold.
    juce::MemoryBlock wrongSize (embedded);
    static_cast<unsigned char*> (wrongSize.getData())[0] = 17;
    EXPECT_FALSE (uma::artwork::decodeEmbeddedImage (wrongSize.getData(), wrongSize.getSize()).isValid());

    juce::MemoryBlock badDepth (embedded);
    static_cast<unsigned char*> (badDepth.getData())[8] = 2;
    EXPECT_FALSE (uma::artwork::decodeEmbeddedImage (badDepth.getData(), badDepth.getSize()).isValid());
}

TEST (DoubleResolutionArtwork, HasTwiceTheSizeAndTheSameFramesInTheSameOrder)
{
    for (const auto& entry : uma::artwork::artworkCatalogue())
    {
        SCOPED_TRACE (entry.name);
        const auto standard = embeddedAtScale (entry.name, 1);
        const auto doubled = embeddedAtScale (entry.name, 2);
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
