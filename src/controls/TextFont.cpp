#include "controls/TextFont.h"

#include "resources/GlyphCopy.h"

#include <BinaryData.h>

namespace
{
// The built-in glyphs, and any other character copied from the system's sans-serif when
// first drawn, kerned against every glyph held so far as the system font kerns them.
class TextTypeface final : public juce::CustomTypeface
{
public:
    explicit TextTypeface (juce::InputStream& builtIn) : juce::CustomTypeface (builtIn)
    {
        for (const auto& range : uma::artwork::embeddedTextCharacters())
            for (auto character = range.getStart(); character < range.getEnd(); ++character)
                held.add (character);
    }

private:
    bool loadGlyphIfPossible (juce::juce_wchar character) override
    {
        // Only now does the toolkit scan the system's fonts.
        if (systemSans == nullptr)
            systemSans = juce::Font (juce::Font::getDefaultSansSerifFontName(), 10.0f, juce::Font::plain).getTypefacePtr();

        uma::artwork::copyGlyph (*systemSans, character, *this);
        for (const auto other : held)
        {
            uma::artwork::copyKerning (*systemSans, character, other, *this);
            uma::artwork::copyKerning (*systemSans, other, character, *this);
        }
        held.add (character);
        return true;
    }

    juce::Array<juce::juce_wchar> held;
    juce::Typeface::Ptr systemSans;
};

juce::Typeface::Ptr loadTextTypeface()
{
    juce::MemoryInputStream stream (BinaryData::text_typeface, static_cast<size_t> (BinaryData::text_typefaceSize), false);
    return new TextTypeface (stream);
}
} // namespace

juce::Font textFont (float height)
{
    // One per process, shared by every window.
    static const auto typeface = loadTextTypeface();
    return juce::Font (typeface).withHeight (height);
}
