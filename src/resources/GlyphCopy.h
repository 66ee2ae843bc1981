#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Copies of a typeface's glyphs, for the text the plug-in draws at run time (the preset
// name): the build copies those of the common characters into the plug-in, the plug-in
// copies any other when first drawn. Drawn from a copy, text lands on exactly the positions
// the source gives it.
namespace uma::artwork
{
// The characters copied at build time (each range's end excluded): ASCII, Latin-1 and the
// common typographic marks.
const std::vector<juce::Range<juce::juce_wchar>>& embeddedTextCharacters();

// Adds the glyph `source` draws for `character` (its own missing-glyph shape when it has
// none) with its advance.
void copyGlyph (juce::Typeface& source, juce::juce_wchar character, juce::CustomTypeface& copy);
// Adds the kerning `source` applies between `first` and `next`, when there is any; both
// glyphs must have been copied.
void copyKerning (juce::Typeface& source, juce::juce_wchar first, juce::juce_wchar next, juce::CustomTypeface& copy);

// `characters` with the kerning between them, as the stream juce::CustomTypeface reads.
juce::MemoryBlock copyGlyphs (juce::Typeface& source, const std::vector<juce::Range<juce::juce_wchar>>& characters);
} // namespace uma::artwork
