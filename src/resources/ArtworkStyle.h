#pragma once

#include <juce_graphics/juce_graphics.h>

// Colours and typefaces shared by every painted image, so the face, the knobs
// and the panels read as one piece of hardware lit from the top left.
namespace uma::artwork
{
namespace palette
{
inline const juce::Colour faceplate { 0xff3a4654 }; // blue-grey hammertone enamel
inline const juce::Colour faceplateDark { 0xff2a333d };
inline const juce::Colour rail { 0xff1f2327 };   // top control rail
inline const juce::Colour legend { 0xffeee6cf }; // engraved, cream-filled legends
inline const juce::Colour legendDim { 0xffb9b2a0 };
inline const juce::Colour engravingShadow { 0x8c0b0e12 };
inline const juce::Colour scribbleStrip { 0xffe8dfc4 }; // cream preset window
inline const juce::Colour knobBlack { 0xff1b1c1e };
inline const juce::Colour knobRed { 0xff9c2a22 };
inline const juce::Colour knobTeal { 0xff2c6a68 };
inline const juce::Colour knobIvory { 0xffe6dfcb };
inline const juce::Colour lampAmber { 0xffffb43c };
inline const juce::Colour lampRed { 0xffff3b24 };
inline const juce::Colour panelLight { 0xffdcdad3 }; // light panels of the dialogs
inline const juce::Colour panelShade { 0xffb8b5ac };
inline const juce::Colour ink { 0xff1c1c1c };
} // namespace palette

enum class Face
{
    regular,
    bold,
    condensedBold,
    serifBold
};

// A font of the given DejaVu face and pixel height; the typefaces are read from
// the font files themselves so the rendering does not depend on font lookup.
juce::Font font (Face face, float height);

// False when a font file cannot be read: legends would silently not render.
bool fontsLoaded();
} // namespace uma::artwork
