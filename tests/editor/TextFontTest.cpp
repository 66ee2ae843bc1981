#include "controls/TextFont.h"

#include <gtest/gtest.h>

namespace
{
struct Layout
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    juce::StringArray outlines;
};

Layout layOut (const juce::Font& font, const juce::String& text)
{
    Layout layout;
    auto typeface = font.getTypefacePtr();
    typeface->getGlyphPositions (text, layout.glyphs, layout.offsets);
    for (const auto glyph : layout.glyphs)
    {
        juce::Path outline;
        typeface->getOutlineForGlyph (glyph, outline);
        layout.outlines.add (outline.toString());
    }
    return layout;
}
} // namespace

// Letters beyond the built-in Latin-1 ones come from the system's sans-serif, shaped and
// kerned as that font draws them (the built-in ones are checked against DejaVu Sans by the
// resources tests).
TEST (TextFont, DrawsOtherLettersAsTheSystemSansSerif)
{
    const auto text = juce::String::fromUTF8 ("\xc5\x81\xc4\x84\xc4\x98 \xc5\x9a\xc5\xb9\xc5\xbb \xc4\xb2 "
                                              "\xce\x91\xce\xa4\xce\x9b \xd0\x96\xd0\x90\xd0\xa2");
    const auto fromTextFont = layOut (textFont (15.0f), text);
    const auto fromSystem = layOut (juce::Font (15.0f), text);
    EXPECT_EQ (fromTextFont.glyphs, fromSystem.glyphs);
    EXPECT_EQ (fromTextFont.offsets, fromSystem.offsets);
    EXPECT_EQ (fromTextFont.outlines, fromSystem.outlines);
}
