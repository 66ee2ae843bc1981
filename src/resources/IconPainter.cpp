#include "IconPainter.h"

#include "ArtworkStyle.h"
#include "KnobPainter.h"
#include "PaintPrimitives.h"

namespace uma::artwork
{
juce::Image paintAppIcon()
{
    constexpr auto size = static_cast<float> (appIconSize);
    constexpr auto corner = size * 0.14f;
    const auto plate = juce::Rectangle<float> (size, size).reduced (size * 0.04f);

    // The enamel is painted on a square of its own, then cut to the rounded plate so
    // the corners stay transparent.
    // The icon has one size: hosts scale it themselves.
    auto enamel = newImage (appIconSize, appIconSize, 1);
    fillHammertone (enamel, enamel.getBounds(), palette::faceplate, 0.32f, 3u, 1);

    auto icon = newImage (appIconSize, appIconSize, 1);
    juce::Graphics g (icon);

    juce::Path plateShape;
    plateShape.addRoundedRectangle (plate, corner);
    drawShadow (g, plateShape, size * 0.02f, { 2, 3 }, 0.55f);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (plateShape);
        g.drawImageAt (enamel, 0, 0);
    }
    drawRaisedEdge (g, plate, corner, 0.8f);

    // The top rail with the model name, as on the face.
    const auto rail = plate.withHeight (plate.getHeight() * 0.24f).reduced (size * 0.06f, size * 0.045f);
    fillLitRect (g, rail, size * 0.02f, palette::rail, 0.25f);
    drawEngravedText (g, "UMA-TQ3", font (Face::condensedBold, rail.getHeight() * 0.78f), rail,
                      juce::Justification::centred);

    // The output knob turned up, with the lit power lamp beside it.
    const auto knobArea = juce::Rectangle<float> (size * 0.56f, size * 0.56f)
                              .withCentre ({ plate.getCentreX() - size * 0.06f, plate.getY() + plate.getHeight() * 0.62f });
    paintKnob (g, knobArea, palette::knobRed, juce::MathConstants<float>::pi * 0.45f);

    const auto lampArea = juce::Rectangle<float> (size * 0.12f, size * 0.12f)
                              .withCentre ({ plate.getRight() - size * 0.11f, knobArea.getY() + size * 0.08f });
    drawLampLens (g, lampArea, palette::lampAmber, true);

    for (const auto x : { plate.getX() + size * 0.07f, plate.getRight() - size * 0.07f })
        drawScrew (g, { x, plate.getBottom() - size * 0.07f }, size * 0.025f, 0.6f);

    return icon;
}
} // namespace uma::artwork
