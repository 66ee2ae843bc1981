/*
 * Paints each button, switch and lamp of the face as a two-frame image. Every public painter hands
 * twoFrames a lambda, and twoFrames calls it once per frame through stackFrames with the same
 * origin-based rectangle, passing true only for frame 1. The anonymous helpers build the shared
 * pieces: paintRailKey draws a dark key cap and returns its face for the caption, and drawCaption
 * writes centred text over a dark copy. drawBezel and drawIlluminatedCap give the push-buttons
 * their ring and cap, and triangle shapes the arrows. Coordinates are logical pixels, and scale is
 * only passed on to stackFrames.
 */
#include "SwitchPainter.h"

#include "PaintPrimitives.h"

namespace uma::artwork
{
namespace
{
// Released rail keys use this colour as it is; pressed ones use it darkened by 0.35.
const juce::Colour capColour { 0xff343a40 };

// A dark key cap on the rail; pressed caps sink and lose their shadow.
// Returns the cap's face, where its caption goes.
juce::Rectangle<float> paintRailKey (juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
{
    // The insets of 3 across and 3.5 down leave room for the shadow. On the 78 x 33 file key the
    // cap is 72 x 26 at (3, 3.5), and when pressed it moves to y 4.5.
    auto cap = frame.reduced (3.0f, 3.5f);
    if (pressed)
        cap = cap.translated (0.0f, 1.0f);
    juce::Path shape;
    shape.addRoundedRectangle (cap, 3.0f);
    // Pressed caps pass smaller shadow values (1.5, offset 0,1, 0.5) than released ones (3, offset
    // 1,2, 0.8), matching the cap's one-pixel drop.
    drawShadow (g, shape, pressed ? 1.5f : 3.0f, pressed ? juce::Point<int> { 0, 1 } : juce::Point<int> { 1, 2 },
                pressed ? 0.5f : 0.8f);
    // The lit amount also drops from 0.3 to 0.12 when pressed, on top of the darker colour.
    fillLitRect (g, cap, 3.0f, pressed ? capColour.darker (0.35f) : capColour, pressed ? 0.12f : 0.3f);
    if (pressed)
        drawRecess (g, cap, 3.0f);
    else
        drawRaisedEdge (g, cap, 3.0f, 1.0f);
    // The returned rectangle includes the pressed shift, so captions and arrows placed from it
    // move down with the cap.
    return cap;
}

void drawCaption (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                  juce::Colour colour)
{
    g.setFont (font);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The dark copy goes first, 0.8 higher, so the coloured text drawn over it keeps a thin dark
    // edge along its top.
    g.drawText (text, area.translated (0.0f, -0.8f), juce::Justification::centred, false);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, false);
}

juce::Image twoFrames (int width, int frameHeight, int scale,
                       const std::function<void (juce::Graphics&, juce::Rectangle<float>, bool)>& paint)
{
    // Both frames get the same rectangle at (0, 0); only the flag tells them apart, and it is true
    // for frame 1.
    return stackFrames (width, frameHeight, 2, scale, [&] (juce::Graphics& g, int frame)
                        { paint (g, juce::Rectangle<int> (width, frameHeight).toFloat(), frame == 1); });
}

juce::Path triangle (juce::Rectangle<float> box, bool pointsRight)
{
    juce::Path p;
    // When pointing right, the box's left edge is the base and the apex sits at the middle of its
    // right edge; when pointing left, the sides are mirrored.
    if (pointsRight)
        p.addTriangle (box.getTopLeft(), box.getBottomLeft(), { box.getRight(), box.getCentreY() });
    else
        p.addTriangle (box.getTopRight(), box.getBottomRight(), { box.getX(), box.getCentreY() });
    return p;
}

// Chrome bezel ring around a lens or button.
void drawBezel (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4e6e8), area.getTopLeft(),
                                             juce::Colour (0xff4b4f53), area.getBottomRight(), false));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // The outline is inset by 0.4, half the 0.8 stroke width, so the stroke stays inside the area.
    g.drawRoundedRectangle (area.reduced (0.4f), corner, 0.8f);
}

// A translucent push-button cap that glows amber when on.
void drawIlluminatedCap (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto corner = 2.0f;
    if (lit)
    {
        // When lit, a radial gradient runs from a pale centre, lifted 15% of the height above the
        // middle, out to darker amber at the top-left corner, which sets its radius.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff1c4), area.getCentre().translated (0.0f, -area.getHeight() * 0.15f),
                                                 palette::lampAmber.darker (0.25f), area.getTopLeft(), true));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff6a6358), area.getY(),
                                                           juce::Colour (0xff3b3731), area.getBottom()));
    }
    g.fillRoundedRectangle (area, corner);
    // Glassy sheen over the upper half.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (lit ? 0.35f : 0.18f), area.getY(),
                                                       juce::Colours::white.withAlpha (0.0f), area.getCentreY()));
    // The sheen covers the upper half and fades from white to clear at the cap's centre line. It
    // is stronger on a lit cap (0.35 against 0.18).
    g.fillRoundedRectangle (area.withHeight (area.getHeight() * 0.5f), corner);
}

juce::Colour illuminatedInk (bool lit)
{
    // The ink contrasts with the cap: dark on the lit amber and pale on the unlit cap.
    return lit ? juce::Colour (0xff4a2600) : juce::Colour (0xffd6ccb0);
}
} // namespace

juce::Image paintFileButton (int scale)
{
    return twoFrames (78, 33, scale, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
                      {
        const auto cap = paintRailKey (g, frame, pressed);
        // The caption area loses 14 on the right, which leaves room for the arrow, and 4 on the
        // left. On the released file key it spans x 7 to 61.
        drawCaption (g, "FILE", font (Face::bold, 11.0f).withExtraKerningFactor (0.15f),
                     cap.withTrimmedRight (14.0f).withTrimmedLeft (4.0f), palette::legend);
        g.setColour (palette::legend);
        // The 7 x 4 right-pointing triangle is turned a quarter turn so its apex points down, then
        // moved into place. With the cap's right edge at 75 and its centre at 16.5, the base runs
        // from x 61 to 65 at y 13 and the apex lands at (63, 20).
        g.fillPath (triangle ({ 0.0f, 0.0f, 7.0f, 4.0f }, true),
                    juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi)
                        .translated (cap.getRight() - 10.0f, cap.getCentreY() - 3.5f)); });
}

juce::Image paintArrowButton (int width, bool pointsRight, int scale)
{
    return twoFrames (width, 33, scale, [pointsRight] (juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
                      {
        const auto cap = paintRailKey (g, frame, pressed);
        // The 7 x 9 arrow box sits at the cap's centre, shifted half a pixel in the direction it
        // points.
        const auto arrow = juce::Rectangle<float> (7.0f, 9.0f).withCentre (cap.getCentre().translated (pointsRight ? 0.5f : -0.5f, 0.0f));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // This uses the same order as drawCaption: a dark copy 0.8 higher, then the legend colour
        // on top.
        g.fillPath (triangle (arrow.translated (0.0f, -0.8f), pointsRight));
        g.setColour (palette::legend);
        g.fillPath (triangle (arrow, pointsRight)); });
}

juce::Image paintAbSwitch (int scale)
{
    return twoFrames (46, 26, scale, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool isB)
                      {
        // On the 46 x 26 frame the slot spans x 13 to 33 and y 8.5 to 17.5.
        const auto slot = juce::Rectangle<float> (20.0f, 9.0f).withCentre (frame.getCentre());
        g.setColour (juce::Colours::black.withAlpha (0.85f));
        g.fillRoundedRectangle (slot, 2.5f);
        drawRecess (g, slot.expanded (1.0f), 3.0f);

        // The 10-wide thumb is centred 5 in from one end of the slot. It covers x 13 to 23 for A
        // and x 23 to 33 for B, exactly half the slot each time.
        const auto thumb = juce::Rectangle<float> (10.0f, 15.0f)
                               .withCentre ({ isB ? slot.getRight() - 5.0f : slot.getX() + 5.0f, slot.getCentreY() });
        juce::Path thumbShape;
        thumbShape.addRoundedRectangle (thumb, 2.0f);
        drawShadow (g, thumbShape, 2.0f, { 1, 2 }, 0.7f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeceef0), thumb.getTopLeft(),
                                                 juce::Colour (0xff6b7075), thumb.getBottomRight(), false));
        g.fillPath (thumbShape);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // These are three grip lines, 3 apart, starting 4.5 below the thumb's top. With the top at
        // 5.5 they fall at y 10, 13 and 16.
        for (int i = 0; i < 3; ++i)
            g.fillRect (thumb.getX() + 2.5f, thumb.getY() + 4.5f + 3.0f * static_cast<float> (i), 5.0f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (thumb, 2.0f, 0.7f);

        const auto letterFont = font (Face::bold, 11.0f);
        const auto active = palette::lampAmber.brighter (0.3f);
        // The letters sit at the frame's outer edges, x 0 to 12 and x 34 to 46. The selected side
        // gets the brightened amber and the other side the darkened dim legend.
        drawCaption (g, "A", letterFont, { 0.0f, 6.0f, 12.0f, 14.0f }, isB ? palette::legendDim.darker (0.5f) : active);
        drawCaption (g, "B", letterFont, { 34.0f, 6.0f, 12.0f, 14.0f }, isB ? active : palette::legendDim.darker (0.5f)); });
}

juce::Image paintCopyPlate (bool aToB, int scale)
{
    return twoFrames (67, 33, scale, [aToB] (juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
                      {
        const auto cap = paintRailKey (g, frame, pressed);
        // COPY takes a 10-high band moved 2 down, which is y 5.5 to 15.5 on the released cap. The
        // line below it starts at y 13.5, so the two bands overlap by 2.
        drawCaption (g, "COPY", font (Face::condensedBold, 7.5f).withExtraKerningFactor (0.2f),
                     cap.withHeight (10.0f).translated (0.0f, 2.0f), palette::legendDim);
        // aToB only picks which of the two strings is drawn; both use the same font and area.
        drawCaption (g, aToB ? juce::String (juce::CharPointer_UTF8 ("A \xe2\x96\xb8 B"))
                             : juce::String (juce::CharPointer_UTF8 ("B \xe2\x96\xb8 A")),
                     font (Face::bold, 11.0f), cap.withTrimmedTop (10.0f).withTrimmedBottom (1.0f), palette::legend); });
}

juce::Image paintPowerSwitch (int scale)
{
    // The frame rectangle is ignored, and the lamp and toggle use fixed positions inside the 50 x
    // 33 frame.
    return twoFrames (50, 33, scale, [] (juce::Graphics& g, juce::Rectangle<float>, bool on)
                      {
        // Red jewel pilot lamp.
        const auto lamp = juce::Rectangle<float> (15.0f, 15.0f).withCentre ({ 14.0f, 16.5f });
        // Expanded by 2, the bezel is 19 x 19 around the 15 x 15 lens.
        drawBezel (g, lamp.expanded (2.0f), 8.5f);
        drawLampLens (g, lamp, palette::lampRed, on);

        // Bat-handle toggle: the lever points up when on.
        const juce::Point<float> pivot { 37.0f, 16.5f };
        const auto washer = juce::Rectangle<float> (13.0f, 13.0f).withCentre (pivot);
        juce::Path washerShape;
        washerShape.addEllipse (washer);
        drawShadow (g, washerShape, 2.0f, { 1, 1 }, 0.7f);
        // Corner 6.5 is half the washer's 13-pixel width, so this bezel comes out as a circle.
        drawBezel (g, washer, 6.5f);
        g.setColour (juce::Colour (0xff111214));
        g.fillEllipse (washer.reduced (3.5f));

        // Screen y grows downward, so on (-1) puts the tip at y 4.5, above the pivot, and off puts
        // it at y 28.5.
        const auto direction = on ? -1.0f : 1.0f;
        const auto tip = pivot.translated (0.0f, direction * 12.0f);
        juce::Path lever;
        // The lever tapers from 2.8 wide at the pivot to 4.4 wide at the tip. It is closed before
        // the ball is added.
        lever.startNewSubPath (pivot.x - 1.4f, pivot.y);
        lever.lineTo (tip.x - 2.2f, tip.y);
        lever.lineTo (tip.x + 2.2f, tip.y);
        lever.lineTo (pivot.x + 1.4f, pivot.y);
        lever.closeSubPath();
        lever.addEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (tip));
        // Non-zero winding fills the ball where it overlaps the taper; with even-odd filling the
        // overlap would be left empty.
        lever.setUsingNonZeroWinding (true);
        drawShadow (g, lever, 2.0f, { 2, 2 }, 0.8f);
        // The horizontal gradient spans 3 either side of the pivot, across the lever's width, so
        // the shading is the same whether the lever is up or down.
        g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xfffafbfc), pivot.x - 3.0f,
                                                             juce::Colour (0xff5c6065), pivot.x + 3.0f));
        g.fillPath (lever);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.strokePath (lever, juce::PathStrokeType (0.6f));
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        // This is a small highlight placed up and to the left of the tip ball's centre.
        g.fillEllipse (juce::Rectangle<float> (2.0f, 1.6f).withCentre (tip.translated (-1.0f, -1.0f))); });
}

juce::Image paintIlluminatedButton (int width, const juce::String& caption, int scale)
{
    return twoFrames (width, 21, scale, [caption] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
                      {
        // For the 21-high frame the bezel is 19 high, and the cap inside it is 15 high.
        const auto bezel = frame.reduced (1.0f);
        drawBezel (g, bezel, 2.5f);
        const auto cap = bezel.reduced (2.0f);
        drawIlluminatedCap (g, cap, on);
        drawCaption (g, caption, font (Face::condensedBold, 8.0f), cap, illuminatedInk (on)); });
}

juce::Image paintPhaseButton (int scale)
{
    return twoFrames (33, 35, scale, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
                      {
        const auto bezel = frame.reduced (1.0f);
        drawBezel (g, bezel, 3.0f);
        // On the 33 x 35 frame the cap is 26 x 28, inset 2.5 inside a 31 x 33 bezel.
        const auto cap = bezel.reduced (2.5f);
        drawIlluminatedCap (g, cap, on);
        // The caption is one fixed character given as UTF-8 bytes, inked by the same rule as the
        // other lit buttons.
        drawCaption (g, juce::String (juce::CharPointer_UTF8 ("\xc3\x98")), font (Face::bold, 17.0f), cap,
                     illuminatedInk (on)); });
}

juce::Image paintLampSwitch (int width, int frameHeight, int scale)
{
    return twoFrames (width, frameHeight, scale, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
                      {
        const auto bezel = frame.reduced (1.0f);
        drawBezel (g, bezel, 3.0f);
        const auto lens = bezel.reduced (2.0f);
        if (on)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff0c0), lens.getCentre(),
                                                     palette::lampAmber.darker (0.5f), lens.getTopLeft(), true));
        }
        else
        {
            // When off, the lens is amber darkened by 2.2 at the top and by 4.0 at the bottom.
            g.setGradientFill (juce::ColourGradient::vertical (palette::lampAmber.darker (2.2f), lens.getY(),
                                                               palette::lampAmber.darker (4.0f), lens.getBottom()));
        }
        g.fillRoundedRectangle (lens, 2.0f);
        // Faceted lens: fine vertical ribs.
        for (auto x = lens.getX() + 2.0f; x < lens.getRight() - 1.0f; x += 3.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (on ? 0.18f : 0.07f));
            g.fillRect (x, lens.getY() + 1.0f, 1.0f, lens.getHeight() - 2.0f);
        }
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (on ? 0.4f : 0.2f), lens.getY(),
                                                           juce::Colours::white.withAlpha (0.0f), lens.getCentreY()));
        g.fillRoundedRectangle (lens.withHeight (lens.getHeight() * 0.5f), 2.0f);
        // The outline is drawn last so it sits over the fill, the ribs and the sheen.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (lens, 2.0f, 0.7f); });
}
} // namespace uma::artwork
