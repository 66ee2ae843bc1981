/*
 * Paints the static background of the face into one image at a given pixel scale.
 * paintFaceBackground first lets paintPlate texture the plate and rail straight into the image's
 * pixels. It then opens a single Graphics in layout units and draws the screws, the rail, then the
 * level, mid-range and program sections in that order, so later drawing lands over earlier
 * drawing. The helpers share the layout rectangles and the palette, placing scales, captions, knob
 * shadows and cut-outs around the positions the controls will take. The knobs, switches and
 * selectors themselves are not painted here.
 */
#include "FacePainter.h"

#include "FaceLayout.h"
#include "PaintPrimitives.h"

namespace uma::artwork
{
namespace
{
using layout::Selector;

constexpr float halfPi = juce::MathConstants<float>::halfPi;

// Every legend goes through this helper, so they all share the condensed bold face; the height
// defaults to 9 units.
juce::Font legendFont (float height = 9.0f) { return font (Face::condensedBold, height); }

// Works on the image rather than on a Graphics because fillHammertone takes the image and the
// scale itself; the Graphics is opened only afterwards, so the shading below lands on top of the
// texture.
void paintPlate (juce::Image& face, int scale)
{
    const juce::Rectangle<int> plate { layout::faceWidth, layout::faceHeight };
    fillHammertone (face, plate, palette::faceplate, 0.32f, 7u, scale);
    // The second fill covers only the top railHeight rows, overwriting the plate texture there
    // with the rail colour.
    fillHammertone (face, plate.withHeight (layout::railHeight), palette::rail, 0.35f, 11u, scale);

    juce::Graphics g (face);
    // From here on, coordinates are in layout units; the scale passed matches the one the image
    // was textured at.
    useLogicalPixels (g, scale);
    const auto bounds = plate.toFloat();
    // Broad fall-off of the light across the plate.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), bounds.getTopLeft(),
                                             juce::Colours::black.withAlpha (0.16f), bounds.getBottomRight(), false));
    // The gradient runs from faint white at the top-left to darker black at the bottom-right,
    // lightening one corner of the plate and shading the opposite one.
    g.fillRect (bounds);

    // The rail sits in front of the plate: a shadow below its lower edge.
    const auto railBottom = static_cast<float> (layout::railHeight);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.55f), railBottom,
                                                       juce::Colours::transparentBlack, railBottom + 5.0f));
    // The shadow is 5 units tall and starts on the rail's lower edge, fading from 0.55 black to
    // nothing.
    g.fillRect (0.0f, railBottom, bounds.getWidth(), 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawHorizontalLine (0, 0.0f, bounds.getWidth());
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    // Two rows finish the rail's lower edge: a faint highlight at railHeight - 2 and a dark line
    // on its last row.
    g.drawHorizontalLine (layout::railHeight - 2, 0.0f, bounds.getWidth());
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawHorizontalLine (layout::railHeight - 1, 0.0f, bounds.getWidth());

    // Edges of the plate: lit top and left, shaded bottom and right.
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    // The side edges start at railBottom, so the rail's own ends get no edge line.
    g.drawVerticalLine (0, railBottom, bounds.getHeight());
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawVerticalLine (layout::faceWidth - 1, railBottom, bounds.getHeight());
    g.drawHorizontalLine (layout::faceHeight - 1, 0.0f, bounds.getWidth());
}

void paintScrews (juce::Graphics& g)
{
    // The positions are fixed face units near the four corners, not taken from layout, so they
    // must move by hand if the face size changes.
    const std::array<juce::Point<float>, 4> places { { { 10.0f, 46.0f }, { 790.0f, 46.0f }, { 10.0f, 440.0f }, { 790.0f, 440.0f } } };
    // Each screw gets its own value for drawScrew's last argument, paired with the screw of the
    // same index.
    const std::array<float, 4> turns { 0.3f, 1.1f, 0.7f, 0.1f };
    for (size_t i = 0; i < places.size(); ++i)
        drawScrew (g, places[i], 5.0f, turns[i]);
}

void paintLogo (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path disc;
    // The disc is inset by 1 unit; the radius below subtracts the same 1 so the gradient and wave
    // match it. For a 30-wide area the radius is 14.
    disc.addEllipse (area.reduced (1.0f));
    drawShadow (g, disc, 2.0f, { 1, 1 }, 0.6f);
    const auto centre = area.getCentre();
    const auto radius = area.getWidth() * 0.5f - 1.0f;
    // The last argument makes this a radial gradient, bright at a point up and to the left of
    // centre and dark one radius down and to the right.
    g.setGradientFill (juce::ColourGradient (palette::knobRed.brighter (0.5f), centre.translated (-radius * 0.5f, -radius * 0.5f),
                                             palette::knobRed.darker (0.6f), centre.translated (radius, radius), true));
    g.fillPath (disc);
    g.setColour (palette::legend);
    g.drawEllipse (area.reduced (2.2f), 1.1f);
    // The maker's mark: a ring crossed by one cycle of a wave.
    g.drawEllipse (area.reduced (6.5f), 1.6f);
    juce::Path wave;
    // The wave spans 1.56 radii, from 0.78 radius left of centre to 0.78 right. With radius 14
    // that is 21.84 units, starting 10.92 left of centre.
    const auto left = centre.x - radius * 0.78f;
    const auto span = radius * 1.56f;
    wave.startNewSubPath (left, centre.y);
    // The first curve bulges above the centre line and ends at the centre. The second mirrors it
    // below, so the stroke makes one full cycle.
    wave.cubicTo (left + span * 0.25f, centre.y - radius * 0.6f, left + span * 0.25f, centre.y, centre.x, centre.y);
    wave.cubicTo (centre.x + span * 0.25f, centre.y, centre.x + span * 0.25f, centre.y + radius * 0.6f, left + span, centre.y);
    g.strokePath (wave, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    drawRaisedEdge (g, area.reduced (1.0f), radius, 0.8f);
}

void paintRail (juce::Graphics& g)
{
    // The mark is drawn in the about button's rectangle, so it sits under that button.
    paintLogo (g, layout::aboutButton.toFloat());

    // Cream preset window set into the rail.
    const auto window = layout::presetName.toFloat().expanded (2.0f, 2.5f);
    g.setGradientFill (juce::ColourGradient::vertical (palette::scribbleStrip.darker (0.12f), window.getY(),
                                                       palette::scribbleStrip, window.getY() + 6.0f));
    g.fillRoundedRectangle (window, 2.0f);
    // A second fill over the cream darkens the top 4 units, which together with the recess makes
    // the window read as set in.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.35f), window.getY(),
                                                       juce::Colours::transparentBlack, window.getY() + 4.0f));
    g.fillRoundedRectangle (window, 2.0f);
    drawRecess (g, window.expanded (1.0f), 2.5f);

    const auto caption = legendFont (9.5f);
    // The captions use fixed face coordinates and are right-justified, so their text ends at x =
    // 186 and x = 599.
    drawEngravedText (g, "PRESET", caption, { 128.0f, 11.0f, 58.0f, 12.0f }, juce::Justification::centredRight,
                      palette::legendDim);
    drawEngravedText (g, "COMPARE", caption, { 522.0f, 11.0f, 77.0f, 12.0f }, juce::Justification::centredRight,
                      palette::legendDim);
}

// A title across the plate with engraved rules on both sides.
void paintSectionTitle (juce::Graphics& g, const juce::String& title, float centreX, float y, float left, float right)
{
    const auto titleFont = font (Face::bold, 10.5f).withExtraKerningFactor (0.16f);
    // Each rule stops 10 units short of the title. For a title 100 units wide, halfWidth is 60,
    // and the rules run from left to centreX - 60 and from centreX + 60 to right.
    const auto halfWidth = titleFont.getStringWidthFloat (title) * 0.5f + 10.0f;
    drawEngravedText (g, title, titleFont, { centreX - halfWidth, y - 7.0f, halfWidth * 2.0f, 14.0f },
                      juce::Justification::centred);
    for (auto [from, to] : { std::pair { left, centreX - halfWidth }, std::pair { centreX + halfWidth, right } })
    {
        g.setColour (palette::engravingShadow);
        g.fillRect (juce::Rectangle<float> (from, y - 0.8f, to - from, 1.0f));
        g.setColour (palette::legend.withAlpha (0.8f));
        g.fillRect (juce::Rectangle<float> (from, y, to - from, 1.0f));
    }
}

void paintKnobShadow (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    // The shadow disc is 1.5 units inside the largest circle the bounds hold, so it stays within
    // the knob's footprint.
    const auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f - 1.5f;
    juce::Path disc;
    disc.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (bounds.toFloat().getCentre()));
    drawShadow (g, disc, 5.0f, { 3, 4 }, 0.8f);
}

// Ticks and numbers around a continuous knob; the numbers sit at equal steps
// of the knob's travel.
void paintKnobScale (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::StringArray& numbers, int minorPerStep)
{
    const auto centre = bounds.toFloat().getCentre();
    const auto knobRadius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    const auto tickFrom = knobRadius + 2.0f;
    // With 11 numbers and 2 minor ticks per step, steps is 10 and ticks is 20. The loop draws 21
    // ticks, counting both ends, and every second one is major.
    const auto steps = numbers.size() - 1;
    const auto ticks = steps * minorPerStep;
    for (int i = 0; i <= ticks; ++i)
    {
        const auto major = i % minorPerStep == 0;
        // knobAngle turns a 0 to 1 share of the travel into an angle. Tick i sits at i / ticks and
        // number i at i / steps, so every number falls on a major tick.
        const auto angle = layout::knobAngle (static_cast<float> (i) / static_cast<float> (ticks));
        const auto from = pointOnDial (centre, tickFrom, angle);
        const auto to = pointOnDial (centre, tickFrom + (major ? 4.5f : 2.5f), angle);
        g.setColour (palette::engravingShadow);
        // The shadow copy is shifted by (-0.3, -0.6) and drawn first, so the legend-coloured tick
        // covers all but its offset edge.
        g.drawLine ({ from.translated (-0.3f, -0.6f), to.translated (-0.3f, -0.6f) }, major ? 1.3f : 1.0f);
        g.setColour (palette::legend);
        g.drawLine ({ from, to }, major ? 1.3f : 0.9f);
    }

    // Knobs whose radius is over 26 units get the larger 9.5 numbers.
    const auto numberFont = legendFont (knobRadius > 26.0f ? 9.5f : 9.0f);
    for (int i = 0; i <= steps; ++i)
    {
        const auto angle = layout::knobAngle (static_cast<float> (i) / static_cast<float> (steps));
        const auto text = numbers[i];
        const auto halfWidth = numberFont.getStringWidthFloat (text) * 0.5f;
        // Keep wide numbers at the same clearance from the ticks as narrow ones.
        const auto radius = tickFrom + 9.5f + halfWidth * std::abs (std::sin (angle)) * 0.7f;
        drawEngravedTextAt (g, text, numberFont, pointOnDial (centre, radius, angle));
    }
}

void paintZeroToTenKnob (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& caption)
{
    // The scale is drawn before the shadow, so the shadow paints over any part of the scale it
    // reaches. The caption sits 50 units below the centre.
    paintKnobScale (g, bounds, { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }, 2);
    paintKnobShadow (g, bounds);
    const auto centre = bounds.toFloat().getCentre();
    drawEngravedTextAt (g, caption, legendFont (10.0f), centre.translated (0.0f, 50.0f));
}

void paintLevelKnob (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& caption)
{
    paintKnobScale (g, bounds, { "-20", "-10", "0", "+10", "+20" }, 2);
    paintKnobShadow (g, bounds);
    const auto centre = bounds.toFloat().getCentre();
    // "dB" sits 33 units below the centre; the caption sits 48 units above it.
    drawEngravedTextAt (g, "dB", legendFont (8.5f), centre.translated (0.0f, 33.0f), palette::legendDim);
    drawEngravedTextAt (g, caption, legendFont (10.0f), centre.translated (0.0f, -48.0f));
}

// Position labels in their click rectangles, with a tick from the knob to each.
void paintSelectorDial (juce::Graphics& g, const Selector& selector, const juce::String& caption, float captionY)
{
    // The hub and label rectangles come from the Selector already in face coordinates, so no
    // offset is applied here.
    const auto hub = selector.hubOnFace();
    const auto tickFrom = selector.reach + 1.5f;
    const auto first = selector.pointerAngle (0);
    const auto last = selector.pointerAngle (selector.positions() - 1);

    juce::Path arc;
    // The arc runs at the tick radius from the first position's pointer angle to the last one's,
    // joining the inner ends of all the ticks.
    arc.addCentredArc (hub.x, hub.y, tickFrom, tickFrom, 0.0f, first, last, true);
    g.setColour (palette::engravingShadow);
    g.strokePath (arc, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (-0.3f, -0.6f));
    g.setColour (palette::legend.withAlpha (0.85f));
    g.strokePath (arc, juce::PathStrokeType (0.9f));

    const auto labelFont = legendFont (10.0f);
    for (int position = 0; position < selector.positions(); ++position)
    {
        const auto angle = selector.pointerAngle (position);
        const auto label = selector.labelOnFace (position);
        // Each tick is 4 units long, but it is cut to end 8 units short of its label's centre when
        // the label sits closer.
        const auto tickTo = juce::jmin (tickFrom + 4.0f, hub.getDistanceFrom (label.getCentre()) - 8.0f);
        g.setColour (palette::legend);
        g.drawLine ({ pointOnDial (hub, tickFrom, angle), pointOnDial (hub, tickTo, angle) }, 1.3f);
        // texts is indexed by position, so it needs at least positions() entries.
        drawEngravedTextAt (g, selector.texts[static_cast<size_t> (position)], labelFont, label.getCentre());
    }

    // Callers pass captionY, because dials in one row use slightly different heights.
    drawEngravedTextAt (g, caption, legendFont (10.0f), { hub.x, captionY });
}

// A recessed cut-out for a push button or switch mounted through the plate.
void paintCutOut (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    // The dark fill reaches 1.5 units beyond the control, and the recess edge 0.5 units further.
    const auto area = bounds.toFloat().expanded (1.5f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (area, 3.0f);
    drawRecess (g, area.expanded (0.5f), 3.0f);
}

void paintLevelSection (juce::Graphics& g)
{
    paintLevelKnob (g, layout::inputVol, "INPUT");
    paintLevelKnob (g, layout::outputVol, "OUTPUT");
    // Both saturation buttons share one cut-out, made from the union of their rectangles.
    paintCutOut (g, layout::saturationOn.getUnion (layout::saturationAuto));
    paintCutOut (g, layout::phase);
    const auto phaseCentre = layout::phase.toFloat().getCentre();
    // The caption uses the phase button's centre x but a fixed y of 286.
    drawEngravedTextAt (g, "PHASE", legendFont (10.0f), { phaseCentre.x, 286.0f });
}

void paintMidRangeSection (juce::Graphics& g)
{
    // The title is centred at x = 400 with rules from 22 to 778.
    paintSectionTitle (g, "MID-RANGE EQUALIZER", 400.0f, 45.0f, 22.0f, 778.0f);
    paintSelectorDial (g, layout::meqLowFreq, "LOW FREQ  Hz", 175.0f);
    paintSelectorDial (g, layout::meqMidFreq, "DIP FREQ  kHz", 174.0f);
    paintSelectorDial (g, layout::meqHighFreq, "HIGH FREQ  kHz", 175.0f);
    paintZeroToTenKnob (g, layout::meqLowPeak, "LOW PEAK");
    paintZeroToTenKnob (g, layout::meqMidDip, "DIP");
    paintZeroToTenKnob (g, layout::meqHighPeak, "HIGH PEAK");
    paintCutOut (g, layout::meqOn);
    // The label sits 13 units above the switch's centre.
    drawEngravedTextAt (g, "EQ IN", legendFont (9.5f), layout::meqOn.toFloat().getCentre().translated (0.0f, -13.0f));
}

// Engraved bracket under a group of knobs, its name set into the line.
void paintGroupBracket (juce::Graphics& g, const juce::String& name, float left, float right, float y)
{
    const auto nameFont = legendFont (9.0f).withExtraKerningFactor (0.12f);
    const auto centre = (left + right) * 0.5f;
    // The rule breaks 6 units either side of the name, and the name is centred at y + 0.5 so it
    // sits in the gap.
    const auto halfWidth = nameFont.getStringWidthFloat (name) * 0.5f + 6.0f;
    g.setColour (palette::legend.withAlpha (0.85f));
    for (auto [from, to] : { std::pair { left, centre - halfWidth }, std::pair { centre + halfWidth, right } })
        g.fillRect (juce::Rectangle<float> (from, y, to - from, 1.0f));
    // The end ticks rise 4 units above the line, at the left edge and one unit inside the right
    // edge.
    g.fillRect (juce::Rectangle<float> (left, y - 4.0f, 1.0f, 4.0f));
    g.fillRect (juce::Rectangle<float> (right - 1.0f, y - 4.0f, 1.0f, 4.0f));
    drawEngravedTextAt (g, name, nameFont, { centre, y + 0.5f });
}

void paintNameplate (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path plate;
    plate.addRoundedRectangle (area, 3.0f);
    // The shadow is drawn before the fill, so only the part outside the plate stays visible.
    drawShadow (g, plate, 3.0f, { 1, 2 }, 0.7f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd6d6d2), area.getTopLeft(),
                                             juce::Colour (0xff8f918f), area.getBottomRight(), false));
    g.fillPath (plate);
    // Brushed grain along the plate.
    for (float y = area.getY() + 1.0f; y < area.getBottom() - 1.0f; y += 1.0f)
    {
        // The fractional part of a scaled sine of y gives each row a fixed alpha between 0 and
        // 0.05. The grain is the same on every run, so regenerated images do not change.
        const auto streak = std::sin (y * 12.9898f) * 43758.5453f;
        const auto alpha = 0.05f * (streak - std::floor (streak));
        g.setColour (juce::Colours::white.withAlpha (alpha));
        g.drawHorizontalLine (static_cast<int> (y), area.getX() + 2.0f, area.getRight() - 2.0f);
    }
    drawRaisedEdge (g, area, 3.0f, 1.0f);

    const auto inner = area.reduced (6.0f, 8.0f);
    g.setColour (palette::ink);
    g.setFont (font (Face::serifBold, 12.0f).withExtraKerningFactor (0.22f));
    // The rows are laid out from the inner top: the maker line is 14 tall, a rule sits at 18, the
    // model at 22 to 42, then two 10-unit lines at 45 and 55.
    g.drawText ("ORVANE", inner.withHeight (14.0f), juce::Justification::centred, false);
    g.fillRect (inner.getX() + 8.0f, inner.getY() + 18.0f, inner.getWidth() - 16.0f, 1.0f);
    g.setFont (font (Face::bold, 17.0f));
    g.drawText ("UMA-TQ3", inner.withTrimmedTop (22.0f).withHeight (20.0f), juce::Justification::centred, false);
    g.setFont (font (Face::condensedBold, 8.0f).withExtraKerningFactor (0.08f));
    g.drawText ("VACUUM TUBE", inner.withTrimmedTop (45.0f).withHeight (10.0f), juce::Justification::centred, false);
    g.drawText ("EQUALIZER", inner.withTrimmedTop (55.0f).withHeight (10.0f), juce::Justification::centred, false);
    for (auto corner : { area.getTopLeft().translated (5.0f, 5.0f), area.getTopRight().translated (-5.0f, 5.0f),
                         area.getBottomLeft().translated (5.0f, -5.0f), area.getBottomRight().translated (-5.0f, -5.0f) })
        drawScrew (g, corner, 2.3f, corner.x * 0.05f);
}

void paintProgramSection (juce::Graphics& g)
{
    // The rules of this title start at x = 118, not at the plate edge.
    paintSectionTitle (g, "PROGRAM EQUALIZER", 400.0f, 204.0f, 118.0f, 778.0f);
    paintSelectorDial (g, layout::eqpLowFreq, "LOW FREQ  Hz", 306.0f);
    paintSelectorDial (g, layout::eqpHighBoostFreq, "HIGH FREQ  kHz", 306.0f);
    paintSelectorDial (g, layout::eqpHighAttenFreq, "ATTEN SEL  kHz", 319.0f);
    paintZeroToTenKnob (g, layout::eqpLowBoost, "BOOST");
    paintZeroToTenKnob (g, layout::eqpLowAtten, "ATTEN");
    paintZeroToTenKnob (g, layout::eqpHighBoost, "BOOST");
    paintZeroToTenKnob (g, layout::eqpHighBoostBandwidth, "BANDWIDTH");
    paintZeroToTenKnob (g, layout::eqpHighAtten, "ATTEN");
    paintGroupBracket (g, "LOW FREQUENCY", 170.0f, 344.0f, 432.0f);
    paintGroupBracket (g, "HIGH FREQUENCY", 456.0f, 632.0f, 432.0f);
    // The nameplate spans x = 355 to 445, leaving 11 units between it and each bracket end, at 344
    // and 456.
    paintNameplate (g, { 355.0f, 226.0f, 90.0f, 78.0f });
    paintCutOut (g, layout::eqpOn);
    drawEngravedTextAt (g, "EQ IN", legendFont (9.5f), layout::eqpOn.toFloat().getCentre().translated (0.0f, -17.0f));
}
} // namespace

// The image is created at faceWidth × faceHeight times scale. paintPlate must run before the
// Graphics is opened here, so the sections draw over the texture.
juce::Image paintFaceBackground (int scale)
{
    auto face = newImage (layout::faceWidth, layout::faceHeight, scale);
    paintPlate (face, scale);
    juce::Graphics g (face);
    useLogicalPixels (g, scale);
    paintScrews (g);
    paintRail (g);
    paintLevelSection (g);
    paintMidRangeSection (g);
    paintProgramSection (g);
    return face;
}
} // namespace uma::artwork
