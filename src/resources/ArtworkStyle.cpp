/*
 * Loads the four DejaVu typefaces once, on first use, from font files in UMA_ARTWORK_FONT_DIR, and
 * hands out fonts of them at a pixel height, falling back to JUCE's default font when a file could
 * not be read.
 */
#include "ArtworkStyle.h"

#include <algorithm>
#include <array>

namespace uma::artwork
{
namespace
{
const char* fileNameOf (Face face)
{
    switch (face)
    {
        case Face::regular: return "DejaVuSans.ttf";
        case Face::bold: return "DejaVuSans-Bold.ttf";
        case Face::condensedBold: return "DejaVuSansCondensed-Bold.ttf";
        case Face::serifBold: return "DejaVuSerif-Bold.ttf";
    }
    // Reached only for a value outside the enumerators.
    return "DejaVuSans.ttf";
}

juce::Typeface::Ptr loadTypeface (Face face)
{
    juce::MemoryBlock data;
    const auto file = juce::File (UMA_ARTWORK_FONT_DIR).getChildFile (fileNameOf (face));
    if (! file.loadFileAsData (data) || data.isEmpty())
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

constexpr std::array<Face, 4> allFaces { Face::regular, Face::bold, Face::condensedBold, Face::serifBold };

juce::Typeface::Ptr typefaceFor (Face face)
{
    static const auto typefaces = []
    {
        std::array<juce::Typeface::Ptr, allFaces.size()> loaded;
        for (size_t i = 0; i < allFaces.size(); ++i)
            loaded[i] = loadTypeface (allFaces[i]);
        return loaded;
    }();
    // The enum value indexes the array, so allFaces must list the faces in their declaration
    // order.
    return typefaces[static_cast<size_t> (face)];
}
} // namespace

bool fontsLoaded()
{
    return std::all_of (allFaces.begin(), allFaces.end(), [] (Face face)
                        { return typefaceFor (face) != nullptr; });
}

juce::Font font (Face face, float height)
{
    if (auto typeface = typefaceFor (face))
        return juce::Font (typeface).withHeight (height);
    // A missing typeface gives the default font at the same height, a case fontsLoaded reports.
    return juce::Font (height);
}
} // namespace uma::artwork
