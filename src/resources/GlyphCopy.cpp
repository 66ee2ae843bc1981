#include "GlyphCopy.h"

namespace uma::artwork
{
const std::vector<juce::Range<juce::juce_wchar>>& embeddedTextCharacters()
{
    static const std::vector<juce::Range<juce::juce_wchar>> characters {
        { 0x20, 0x7f },     // ASCII
        { 0xa0, 0x100 },    // Latin-1
        { 0x2013, 0x2015 }, // en and em dash
        { 0x2018, 0x201f }, // quotation marks
        { 0x2022, 0x2023 }, // bullet
        { 0x2026, 0x2027 }, // ellipsis
        { 0x20ac, 0x20ad }, // euro sign
    };
    return characters;
}

namespace
{
// The distance from `first` to the character after it (0 for none): its advance plus any
// kerning.
float spacing (juce::Typeface& source, juce::juce_wchar first, juce::juce_wchar next)
{
    juce::String text = juce::String::charToString (first);
    if (next != 0)
        text << juce::String::charToString (next);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    source.getGlyphPositions (text, glyphs, offsets);
    return offsets[1];
}
} // namespace

void copyGlyph (juce::Typeface& source, juce::juce_wchar character, juce::CustomTypeface& copy)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    source.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    juce::Path outline;
    if (glyphs.size() == 1)
        source.getOutlineForGlyph (glyphs[0], outline);
    copy.addGlyph (character, outline, offsets[1]);
}

void copyKerning (juce::Typeface& source, juce::juce_wchar first, juce::juce_wchar next, juce::CustomTypeface& copy)
{
    // Kept as the difference of the spacing and the advance: the copy adds them back to the
    // very spacing the source uses.
    const auto kerning = spacing (source, first, next) - spacing (source, first, 0);
    if (kerning != 0.0f)
        copy.addKerningPair (first, next, kerning);
}

juce::MemoryBlock copyGlyphs (juce::Typeface& source, const std::vector<juce::Range<juce::juce_wchar>>& characters)
{
    juce::CustomTypeface copy;
    copy.setCharacteristics (source.getName(), source.getStyle(), source.getAscent(), L' ');

    juce::Array<juce::juce_wchar> copied;
    for (const auto& range : characters)
        for (auto character = range.getStart(); character < range.getEnd(); ++character)
        {
            copyGlyph (source, character, copy);
            copied.add (character);
        }

    for (const auto first : copied)
        for (const auto next : copied)
            copyKerning (source, first, next, copy);

    juce::MemoryOutputStream stream;
    copy.writeToStream (stream);
    return stream.getMemoryBlock();
}
} // namespace uma::artwork
