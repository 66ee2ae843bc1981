/*
 * Paints the fixed-size bitmaps for the message panel, its icons, the two-state caption button,
 * the preset browser background, the title and the about panel. Each image is made with newImage,
 * switched to logical pixels with useLogicalPixels, and drawn at fixed logical coordinates, so one
 * routine serves every scale. paintCaptionButton instead builds a two-frame strip with
 * stackFrames. paintAbout lays down hammertone enamel before creating its Graphics, because
 * fillHammertone writes pixels directly.
 */
#include "PanelPainter.h"

#include "PaintPrimitives.h"

namespace uma::artwork
{
namespace
{
// Light grey gradient with a thin dark border inside a lit edge.
void paintLightPanel (juce::Graphics& g, juce::Rectangle<float> area)
{
    // The panel is a vertical gradient inside a dark 1 px frame. Highlight lines on the top and
    // left and faint shade lines on the bottom and right, each inset 1.5 px, make it look raised.
    g.setGradientFill (juce::ColourGradient::vertical (palette::panelLight.brighter (0.08f), area.getY(),
                                                       palette::panelShade, area.getBottom()));
    g.fillRect (area);
    g.setColour (juce::Colour (0xff55554f));
    g.drawRect (area, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawLine (area.getX() + 1.5f, area.getY() + 1.5f, area.getRight() - 1.5f, area.getY() + 1.5f, 1.0f);
    g.drawLine (area.getX() + 1.5f, area.getY() + 1.5f, area.getX() + 1.5f, area.getBottom() - 1.5f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.drawLine (area.getX() + 1.5f, area.getBottom() - 1.5f, area.getRight() - 1.5f, area.getBottom() - 1.5f, 1.0f);
    g.drawLine (area.getRight() - 1.5f, area.getY() + 1.5f, area.getRight() - 1.5f, area.getBottom() - 1.5f, 1.0f);
}

juce::Path roundedTriangle (juce::Rectangle<float> box)
{
    juce::Path sharp;
    // The apex sits at the top centre and the base runs along the box's bottom.
    // createPathWithRoundedCorners then softens all three corners by 3 px.
    sharp.addTriangle ({ box.getCentreX(), box.getY() }, box.getBottomRight(), box.getBottomLeft());
    return sharp.createPathWithRoundedCorners (3.0f);
}
} // namespace

juce::Image paintPanelBackground (int scale)
{
    auto image = newImage (486, 200, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    paintLightPanel (g, { 486.0f, 200.0f });
    return image;
}

juce::Image paintWarningIcon (int scale)
{
    auto image = newImage (50, 50, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    const juce::Rectangle<float> area { 50.0f, 50.0f };
    // The icon is a dark rounded square holding a yellow triangle in the box (6, 6, 38, 35). The
    // exclamation bar and dot sit centred near x = 25.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2a2a2a), 0.0f, juce::Colour (0xff050505), 50.0f));
    g.fillRoundedRectangle (area, 6.0f);
    const auto sign = roundedTriangle ({ 6.0f, 6.0f, 38.0f, 35.0f });
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffffe04a), 6.0f, juce::Colour (0xfff0a800), 41.0f));
    g.fillPath (sign);
    g.setColour (juce::Colour (0xff111111));
    g.fillRoundedRectangle ({ 23.0f, 17.0f, 4.0f, 13.5f }, 1.8f);
    g.fillEllipse ({ 22.6f, 33.0f, 4.8f, 4.8f });
    return image;
}

juce::Image paintSadFaceIcon (int scale)
{
    auto image = newImage (50, 50, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    const auto face = juce::Rectangle<float> (2.0f, 2.0f, 46.0f, 46.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb4b4b0), { 16.0f, 12.0f },
                                             juce::Colour (0xff6e6e6a), { 44.0f, 46.0f }, true));
    g.fillEllipse (face);
    g.setColour (juce::Colour (0xff3c3c3a));
    // The outline ellipse is shrunk by 0.7, half its 1.4 stroke, so the ring stays inside the
    // face.
    g.drawEllipse (face.reduced (0.7f), 1.4f);
    g.fillEllipse ({ 15.0f, 16.0f, 5.5f, 7.0f });
    g.fillEllipse ({ 29.5f, 16.0f, 5.5f, 7.0f });
    juce::Path mouth;
    mouth.startNewSubPath (15.0f, 37.0f);
    // The control point lies above the end points, so the mouth arches upward into a frown.
    mouth.quadraticTo (25.0f, 27.0f, 35.0f, 37.0f);
    g.strokePath (mouth, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

juce::Image paintCaptionButton (const juce::String& caption, int scale)
{
    // The strip holds two 108 × 30 frames: frame 0 is the released button and frame 1 the pressed
    // one.
    return stackFrames (108, 30, 2, scale, [&caption] (juce::Graphics& g, int frame)
                        {
        const auto pressed = frame == 1;
        auto cap = juce::Rectangle<float> (0.0f, 0.0f, 108.0f, 30.0f).reduced (2.0f, 2.5f);
        // Pressing drops the cap 1 px, shrinks its shadow, darkens its body and swaps the raised
        // edge for a recess, so the key looks pushed in.
        if (pressed)
            cap = cap.translated (0.0f, 1.0f);
        juce::Path shape;
        shape.addRoundedRectangle (cap, 4.0f);
        drawShadow (g, shape, pressed ? 1.0f : 2.0f, { 0, pressed ? 1 : 2 }, pressed ? 0.35f : 0.55f);
        const juce::Colour body { 0xff33383d };
        fillLitRect (g, cap, 4.0f, pressed ? body.darker (0.3f) : body, pressed ? 0.1f : 0.28f);
        if (pressed)
            drawRecess (g, cap, 4.0f);
        else
            drawRaisedEdge (g, cap, 4.0f, 1.0f);
        g.setFont (font (Face::bold, 11.5f).withExtraKerningFactor (0.12f));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // A dark copy 0.8 px above sits under the caption, like the engraved text.
        g.drawText (caption, cap.translated (0.0f, -0.8f), juce::Justification::centred, false);
        g.setColour (palette::legend);
        g.drawText (caption, cap, juce::Justification::centred, false); });
}

juce::Image paintBrowserBackground (int scale)
{
    auto image = newImage (518, 226, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    paintLightPanel (g, { 518.0f, 226.0f });
    // Divider between the file list and the button column (the panel is drawn
    // stretched to 800 x 450, so this lands just right of the list).
    constexpr float dividerX = 386.0f;
    // A dark line with a light line one pixel to its right reads as a groove. Running from y = 5
    // for 216 px leaves 5 px clear at each end of the 226 px panel.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (dividerX, 5.0f, 1.0f, 216.0f);
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.fillRect (dividerX + 1.0f, 5.0f, 1.0f, 216.0f);
    return image;
}

juce::Image paintTitle (const juce::String& title, int scale)
{
    auto image = newImage (100, 20, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    const juce::Rectangle<float> area { 100.0f, 20.0f };
    g.setFont (font (Face::bold, 15.0f).withExtraKerningFactor (0.08f));
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // A pale copy 0.8 px lower sits under the dark title, so the lettering looks pressed into the
    // surface.
    g.drawText (title, area.translated (0.0f, 0.8f), juce::Justification::centred, false);
    g.setColour (juce::Colour (0xff26282a));
    g.drawText (title, area, juce::Justification::centred, false);
    return image;
}

juce::Image paintAbout (int scale)
{
    const juce::Rectangle<int> panel { 430, 240 };
    auto image = newImage (panel.getWidth(), panel.getHeight(), scale);
    // The enamel goes down first because fillHammertone overwrites pixels; drawn later, it would
    // erase the border and text. Seed 23 fixes the pattern.
    fillHammertone (image, panel, juce::Colour (0xffe9e3d2), 0.12f, 23u, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    const auto bounds = panel.toFloat();
    g.setColour (juce::Colour (0xff3a3a36));
    g.drawRect (bounds, 1.0f);
    // The bevel sits one pixel inside the dark border.
    drawRaisedEdge (g, bounds.reduced (1.0f), 0.0f, 0.6f);

    const juce::Colour ink { 0xff323232 };
    // The version text is set beside this caption by the panel.
    g.setColour (ink);
    g.setFont (font (Face::regular, 14.0f));
    // The caption is aligned bottom-right in its box, ending at x = 78, so text placed beside it
    // lines up.
    g.drawText ("Version:", juce::Rectangle<float> (10.0f, 16.0f, 68.0f, 17.0f), juce::Justification::bottomRight, false);

    // Emblem: the maker's mark on a red enamel disc.
    const auto emblem = juce::Rectangle<float> (70.0f, 70.0f).withCentre ({ 70.0f, 106.0f });
    // The emblem disc is 70 px across, centred at (70, 106). It casts a shadow before it is
    // filled.
    juce::Path disc;
    disc.addEllipse (emblem);
    drawShadow (g, disc, 4.0f, { 2, 3 }, 0.5f);
    // The gradient is radial, with its bright centre 12 px in from the disc's top-left corner.
    g.setGradientFill (juce::ColourGradient (palette::knobRed.brighter (0.5f), emblem.getTopLeft().translated (12.0f, 12.0f),
                                             palette::knobRed.darker (0.6f), emblem.getBottomRight(), true));
    g.fillPath (disc);
    g.setColour (palette::legend);
    g.drawEllipse (emblem.reduced (4.0f), 2.0f);
    g.drawEllipse (emblem.reduced (17.0f), 3.5f);
    juce::Path wave;
    const auto c = emblem.getCentre();
    // The wave is an S-curve 54 px wide through the disc's centre, rising on the left and falling
    // on the right.
    wave.startNewSubPath (c.x - 27.0f, c.y);
    wave.cubicTo (c.x - 13.0f, c.y - 20.0f, c.x - 13.0f, c.y, c.x, c.y);
    wave.cubicTo (c.x + 13.0f, c.y, c.x + 13.0f, c.y + 20.0f, c.x + 27.0f, c.y);
    g.strokePath (wave, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // A corner of 35, half the disc's width, makes the rounded-rectangle bevel a circle on the
    // disc's edge.
    drawRaisedEdge (g, emblem, 35.0f, 0.8f);

    g.setColour (ink);
    g.setFont (font (Face::serifBold, 17.0f).withExtraKerningFactor (0.3f));
    g.drawText ("ORVANE", juce::Rectangle<float> (128.0f, 64.0f, 280.0f, 22.0f), juce::Justification::centredLeft, false);
    g.setColour (palette::knobRed.darker (0.3f));
    g.setFont (font (Face::bold, 34.0f));
    g.drawText ("UMA-TQ3", juce::Rectangle<float> (126.0f, 86.0f, 290.0f, 38.0f), juce::Justification::centredLeft, false);
    g.setColour (ink);
    g.setFont (font (Face::condensedBold, 11.5f).withExtraKerningFactor (0.12f));
    g.drawText ("VACUUM TUBE EQUALIZER", juce::Rectangle<float> (128.0f, 126.0f, 290.0f, 14.0f),
                juce::Justification::centredLeft, false);

    g.setColour (ink.withAlpha (0.4f));
    g.fillRect (20.0f, 164.0f, 390.0f, 1.0f);

    g.setColour (ink);
    g.setFont (font (Face::regular, 11.0f));
    const juce::StringArray lines { "Program and mid-range passive equalisers, modelled part by part.",
                                    "Design, circuit modelling and DSP: Orvane, Inc.",
                                    "www.example.com" };
    // Each line starts 15 px below the previous one, at y = 172, 187 and 202, in a 14 px tall box.
    for (int i = 0; i < lines.size(); ++i)
        g.drawText (lines[i], juce::Rectangle<float> (20.0f, 172.0f + 15.0f * static_cast<float> (i), 390.0f, 14.0f),
                    juce::Justification::centredLeft, false);
    g.setColour (ink.withAlpha (0.55f));
    g.setFont (font (Face::regular, 9.5f));
    // The closing hint sits right-aligned in the last band, from y = 221 to 233 of the 240 px
    // panel.
    g.drawText ("Click anywhere to close", juce::Rectangle<float> (20.0f, 221.0f, 390.0f, 12.0f),
                juce::Justification::centredRight, false);
    return image;
}
} // namespace uma::artwork
