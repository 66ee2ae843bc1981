/*
 * Paints the frames of the round knob and chicken-head selector film strips. paintKnobStrip and
 * paintSelectorStrip each hand stackFrames a callback, which it calls once per frame with the
 * origin at that frame's top-left corner. The callback paints one control at that frame's angle
 * through paintKnob or paintSelector. Shading gradients are laid along the screen axes and do not
 * turn, so the top-left lighting stays put while index lines, knurl ridges and the selector head
 * follow the angle.
 */
#include "KnobPainter.h"

#include "PaintPrimitives.h"

namespace uma::artwork
{
namespace
{
// Brightness above 0.6 gets a near-black line and anything darker gets the legend colour, so the
// index line contrasts with the surface it is drawn on.
juce::Colour pointerColourOn (juce::Colour surface)
{
    return surface.getPerceivedBrightness() > 0.6f ? juce::Colour (0xff151515) : palette::legend;
}

// Chicken-head outline pointing up, centred on the origin: a long rounded tip
// of length `reach` and a short round tail.
juce::Path chickenHead (float reach)
{
    // The four curves trace the right side from the tip at (0, -r), through the widest point of
    // ±0.46r near y = 0.08r, to the tail at y = 0.8r, then mirror back. The outline is 0.92r wide
    // and 1.8r tall.
    const auto r = reach;
    juce::Path p;
    p.startNewSubPath (0.0f, -r);
    p.cubicTo (0.14f * r, -r, 0.46f * r, -0.4f * r, 0.46f * r, 0.08f * r);
    p.cubicTo (0.46f * r, 0.5f * r, 0.3f * r, 0.8f * r, 0.0f, 0.8f * r);
    p.cubicTo (-0.3f * r, 0.8f * r, -0.46f * r, 0.5f * r, -0.46f * r, 0.08f * r);
    p.cubicTo (-0.46f * r, -0.4f * r, -0.14f * r, -r, 0.0f, -r);
    p.closeSubPath();
    return p;
}

void fillLitFromTopLeft (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float contrast)
{
    // The gradient spans the shape's own axis-aligned bounds, brighter at the top-left corner, so
    // the highlight stays upper left however the path has been rotated.
    const auto box = shape.getBounds();
    g.setGradientFill (juce::ColourGradient (colour.brighter (contrast), box.getTopLeft(),
                                             colour.darker (contrast), box.getBottomRight(), false));
    g.fillPath (shape);
}

void paintSelector (juce::Graphics& g, juce::Point<float> hub, float reach, juce::Colour body, float angle)
{
    // The path is rotated about the origin before being moved to the hub. The head is built around
    // the origin, so this order spins it in place; the reverse order would swing it around the
    // frame's corner.
    const auto rotate = juce::AffineTransform::rotation (angle).translated (hub);
    const auto head = chickenHead (reach);

    juce::Path base;
    // The skirt's diameter is 1.4 × reach. For example, reach 20 gives a 28 px disc of radius 14,
    // so the head's tip at 20 overhangs it.
    base.addEllipse (juce::Rectangle<float> (reach * 1.4f, reach * 1.4f).withCentre (hub));
    juce::Path outline (head);
    outline.applyTransform (rotate);
    // Head and skirt are joined into one silhouette so that a single blurred shadow falls under
    // both, painted before either body covers it.
    juce::Path silhouette (outline);
    silhouette.addPath (base);
    silhouette.setUsingNonZeroWinding (true);
    drawShadow (g, silhouette, 4.0f, { 2, 3 }, 0.75f);

    // Round black skirt the head sits on, with a lit rim.
    fillLitFromTopLeft (g, base, palette::knobBlack.brighter (0.15f), 0.5f);
    // A corner of 0.7 × reach equals the skirt's radius, which turns the rounded-rectangle stroke
    // into a circle on the disc's rim.
    drawRaisedEdge (g, base.getBounds(), reach * 0.7f, 0.8f);

    fillLitFromTopLeft (g, outline, body, 0.45f);
    // Top face of the head, set in from its sloped sides.
    juce::Path top (head);
    // The scale is applied about the origin and before the rotation, which shrinks the head to 78%
    // by 86% and nudges it 0.02 reach down. The inset face therefore follows the head at every
    // angle.
    top.applyTransform (juce::AffineTransform::scale (0.78f, 0.86f).translated (0.0f, 0.02f * reach).followedBy (rotate));
    fillLitFromTopLeft (g, top, body.brighter (0.12f), 0.3f);

    const auto box = outline.getBounds();
    // The outline is stroked light at the top-left and dark at the bottom-right of its bounds,
    // giving the head a bevelled edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.5f), box.getTopLeft(),
                                             juce::Colours::black.withAlpha (0.6f), box.getBottomRight(), false));
    g.strokePath (outline, juce::PathStrokeType (0.9f));

    juce::Path pointer;
    // The bar is 0.11 reach wide and runs from -0.9 to -0.28 reach along the head's axis. It is
    // filled through `rotate`, so it tracks the tip.
    pointer.addRoundedRectangle (-0.055f * reach, -0.9f * reach, 0.11f * reach, 0.62f * reach, 0.05f * reach);
    g.setColour (pointerColourOn (body));
    g.fillPath (pointer, rotate);

    // Hub cap over the shaft.
    const auto capArea = juce::Rectangle<float> (reach * 0.34f, reach * 0.34f).withCentre (hub);
    // The hub cap is 0.34 reach across. It is painted last so it covers the inner end of the
    // pointer.
    g.setGradientFill (juce::ColourGradient (body.brighter (0.5f), capArea.getTopLeft(),
                                             body.darker (0.6f), capArea.getBottomRight(), false));
    g.fillEllipse (capArea);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (capArea, 0.6f);
}
} // namespace

void paintKnob (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour cap, float angle)
{
    const auto centre = area.getCentre();
    // The skirt radius is half the shorter side less 1.5 px, which keeps the edge stroke inside
    // the frame. For example, a 40 × 40 area gives 18.5, and the cap radius is then 12.21.
    const auto skirtRadius = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 1.5f;
    const auto capRadius = skirtRadius * 0.66f;
    const auto skirtArea = juce::Rectangle<float> (skirtRadius * 2.0f, skirtRadius * 2.0f).withCentre (centre);
    const auto capArea = juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre);
    const auto skirtColour = palette::knobBlack;

    // Skirt: black bakelite cone, lit on its upper-left slope.
    g.setGradientFill (juce::ColourGradient (skirtColour.brighter (0.9f), centre.translated (-skirtRadius * 0.7f, -skirtRadius * 0.7f),
                                             skirtColour.darker (0.5f), centre.translated (skirtRadius * 0.7f, skirtRadius * 0.7f), false));
    g.fillEllipse (skirtArea);
    drawRaisedEdge (g, skirtArea, skirtRadius, 0.9f);

    // Index line on the skirt.
    const auto lineFrom = pointOnDial (centre, capRadius + 1.0f, angle);
    // The line runs from just outside the cap to just inside the rim, so only its stretch on the
    // skirt ring shows.
    const auto lineTo = pointOnDial (centre, skirtRadius - 1.2f, angle);
    g.setColour (palette::legend);
    // The width scales with the skirt but never drops below 1.6. For example, 18.5 × 0.085 = 1.57,
    // so 1.6 is used.
    g.drawLine ({ lineFrom, lineTo }, juce::jmax (1.6f, skirtRadius * 0.085f));

    // Cap: shadow on the skirt, knurled rim, domed top.
    juce::Path capShape;
    capShape.addEllipse (capArea);
    // The cap's shadow goes onto the skirt before the cap is filled, so the cap hides all but its
    // offset edge.
    drawShadow (g, capShape, 2.0f, { 1, 1 }, 0.6f);
    g.setGradientFill (juce::ColourGradient (cap.brighter (0.35f), capArea.getTopLeft(),
                                             cap.darker (0.7f), capArea.getBottomRight(), false));
    g.fillEllipse (capArea);

    constexpr int ridges = 36;
    for (int i = 0; i < ridges; ++i)
    {
        // The 36 ridges are 10 degrees apart and start at `angle`, so the knurl turns with the
        // knob.
        const auto a = angle + juce::MathConstants<float>::twoPi * static_cast<float> (i) / ridges;
        // cos(a + π/4) peaks at a = -π/4, which points to the upper left. Ridges facing the light
        // get white at up to 0.22 alpha, and those facing away get black at up to 0.3.
        const auto facing = std::cos (a + juce::MathConstants<float>::pi * 0.25f);
        g.setColour (facing > 0.0f ? juce::Colours::white.withAlpha (0.22f * facing)
                                   : juce::Colours::black.withAlpha (-0.3f * facing));
        g.drawLine ({ pointOnDial (centre, capRadius - 2.2f, a), pointOnDial (centre, capRadius - 0.3f, a) }, 0.9f);
    }

    // The dome is inset 2.4 px so the ridges, which lie between capRadius - 2.2 and capRadius -
    // 0.3, still show around it. Its radial gradient is centred up and to the left.
    const auto topArea = capArea.reduced (2.4f);
    g.setGradientFill (juce::ColourGradient (cap.brighter (0.55f), centre.translated (-capRadius * 0.45f, -capRadius * 0.5f),
                                             cap.darker (0.25f), centre.translated (capRadius * 0.8f, capRadius * 0.8f), true));
    g.fillEllipse (topArea);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillEllipse (juce::Rectangle<float> (capRadius * 0.9f, capRadius * 0.5f)
                       .withCentre (centre.translated (-capRadius * 0.25f, -capRadius * 0.42f)));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (capArea, 0.8f);

    // Index line across the cap.
    g.setColour (pointerColourOn (cap));
    // The cap's index line starts at 20% of the cap radius and stops 2.6 px inside the rim.
    // pointerColourOn picks its colour so it contrasts with the cap.
    g.drawLine ({ pointOnDial (centre, capRadius * 0.2f, angle), pointOnDial (centre, capRadius - 2.6f, angle) },
                juce::jmax (1.5f, capRadius * 0.11f));
}

juce::Image paintKnobStrip (int frameWidth, int frameHeight, juce::Colour cap, int scale)
{
    return stackFrames (frameWidth, frameHeight, knobFrames, scale, [&] (juce::Graphics& g, int frame)
                        {
        // The frame number is mapped to 0..1 across knobFrames. Frame 0 gives 0, frame 50 gives
        // 0.5 and the last frame gives 1. layout::knobAngle turns that into radians.
        const auto proportion = static_cast<float> (frame) / static_cast<float> (knobFrames - 1);
        // The rectangle starts at 0,0 because stackFrames has already moved the origin to this
        // frame.
        paintKnob (g, juce::Rectangle<int> (frameWidth, frameHeight).toFloat(), cap, layout::knobAngle (proportion)); });
}

juce::Image paintSelectorStrip (const layout::Selector& selector, juce::Colour body, int scale)
{
    // The frame size comes from the selector's imageArea, the frame count from positions(), and
    // the hub, reach and per-frame pointer angle from the selector itself.
    const auto area = selector.imageArea;
    return stackFrames (area.getWidth(), area.getHeight(), selector.positions(), scale, [&] (juce::Graphics& g, int frame)
                        { paintSelector (g, selector.hubInFrame(), selector.reach, body, selector.pointerAngle (frame)); });
}
} // namespace uma::artwork
