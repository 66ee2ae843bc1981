#include "ArtworkStyle.h"
#include "GlyphCopy.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
// Preset names a user may give: kerned capitals, accented letters, typographic marks.
const char* const sampleTexts[] = {
    "Bright Vocal",
    "AVATAR Tower, LT-Wave. Ty yo",
    "\xc3\x84rger \xc3\xbc"
    "ber \xc3\x96l, fa\xc3\xa7"
    "ade, na\xc3\xaf"
    "ve \xe2\x80\x93 \xe2\x80\x9cquoted\xe2\x80\x9d 12,50 \xe2\x82\xac",
};

juce::Typeface::Ptr embeddedTextTypeface()
{
    juce::MemoryInputStream stream (BinaryData::text_typeface, static_cast<size_t> (BinaryData::text_typefaceSize), false);
    return new juce::CustomTypeface (stream);
}

struct Layout
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    juce::StringArray outlines;
};

Layout layOut (juce::Typeface& typeface, const juce::String& text)
{
    Layout layout;
    typeface.getGlyphPositions (text, layout.glyphs, layout.offsets);
    for (const auto glyph : layout.glyphs)
    {
        juce::Path outline;
        typeface.getOutlineForGlyph (glyph, outline);
        layout.outlines.add (outline.toString());
    }
    return layout;
}
} // namespace

// The built-in glyphs draw text exactly as the DejaVu Sans file does: same shapes, and every
// glyph on the same position to the last bit.
TEST (TextTypeface, LaysOutTextExactlyAsTheFontFile)
{
    const auto embedded = embeddedTextTypeface();
    const auto file = uma::artwork::font (uma::artwork::Face::regular, 10.0f).getTypefacePtr();
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (embedded->getAscent(), file->getAscent());

    for (const auto* text : sampleTexts)
    {
        const auto string = juce::String::fromUTF8 (text);
        SCOPED_TRACE (string);
        const auto fromCopy = layOut (*embedded, string);
        const auto fromFile = layOut (*file, string);
        EXPECT_EQ (fromCopy.glyphs, fromFile.glyphs);
        EXPECT_EQ (fromCopy.offsets, fromFile.offsets);
        EXPECT_EQ (fromCopy.outlines, fromFile.outlines);
    }
}
