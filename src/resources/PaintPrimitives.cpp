/*
 * Implements the shared drawing helpers. A fixed integer hash of lattice points feeds value noise
 * and nearest-point dimples, and these combine into the hammertone height field that
 * fillHammertone shades pixel by pixel. newImage makes software-rendered bitmaps, useLogicalPixels
 * lets callers draw in logical units, and stackFrames combines the two to build vertical film
 * strips. drawShadow reads the context's physical scale so its blur is computed at bitmap
 * resolution. The remaining helpers are small gradient, stroke and fill routines that share the
 * top-left light.
 */
#include "PaintPrimitives.h"

#include <cmath>

namespace uma::artwork
{
namespace
{
// Integer hash of a lattice point: the same noise on every machine and run.
float latticeValue (int x, int y, unsigned seed)
{
    // The casts to unsigned make negative coordinates wrap with defined arithmetic. The xor-shift
    // and multiply steps then spread every input bit across the word.
    auto h = seed ^ (static_cast<unsigned> (x) * 0x27d4eb2du) ^ (static_cast<unsigned> (y) * 0x165667b1u);
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    // Keeping the low 24 bits and dividing by 2^24 gives a value in [0, 1) that a float holds
    // exactly.
    return static_cast<float> (h & 0xffffffu) / static_cast<float> (0x1000000);
}

float smoothNoise (float x, float y, unsigned seed)
{
    // floor rather than truncation puts negative coordinates in the right cell. For example, x =
    // -0.3 gives x0 = -1 and fx = 0.7.
    const auto x0 = static_cast<int> (std::floor (x));
    const auto y0 = static_cast<int> (std::floor (y));
    const auto fx = x - static_cast<float> (x0);
    const auto fy = y - static_cast<float> (y0);
    // The smoothstep 3f² - 2f³ has zero slope at each lattice point, so the noise shows no creases
    // along cell edges. For example, f = 0.25 gives 0.15625 and f = 0.5 gives 0.5.
    const auto sx = fx * fx * (3.0f - 2.0f * fx);
    const auto sy = fy * fy * (3.0f - 2.0f * fy);
    // jmap(t, a, b) interpolates linearly. The value is blended along x on both rows and then
    // between the rows along y.
    const auto top = juce::jmap (sx, latticeValue (x0, y0, seed), latticeValue (x0 + 1, y0, seed));
    const auto bottom = juce::jmap (sx, latticeValue (x0, y0 + 1, seed), latticeValue (x0 + 1, y0 + 1, seed));
    return juce::jmap (sy, top, bottom);
}

// Distance to the nearest of one random point per lattice cell: round dents,
// like the dimples of hammered enamel.
float dimpleDepth (float x, float y, unsigned seed)
{
    const auto cellX = static_cast<int> (std::floor (x));
    const auto cellY = static_cast<int> (std::floor (y));
    // The start value is a squared distance. The point in the sample's own cell is at most √2
    // away, which squares to no more than 2, so 4 is always beaten.
    auto nearest = 4.0f;
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto cx = cellX + dx;
            const auto cy = cellY + dy;
            // Each cell holds one feature point. Its x and y offsets come from different seeds, so
            // the point does not sit on the cell's diagonal.
            const auto px = static_cast<float> (cx) + latticeValue (cx, cy, seed);
            const auto py = static_cast<float> (cy) + latticeValue (cx, cy, seed + 7u);
            nearest = juce::jmin (nearest, (px - x) * (px - x) + (py - y) * (py - y));
        }
    }
    // The result is 0 at a feature point and grows outward, staying below about 1.42 cells.
    return std::sqrt (nearest);
}

// Height of the hammered surface: dimples a few pixels wide, slightly uneven.
float hammerHeight (float x, float y, unsigned seed)
{
    constexpr float cell = 5.0f;
    // With 5-pixel cells the dimples are a few logical pixels wide. Noise on a 9-pixel scale,
    // weighted 0.2 against 0.8 for the dimples, makes their depths uneven.
    return 0.8f * dimpleDepth (x / cell, y / cell, seed) + 0.2f * smoothNoise (x / 9.0f, y / 9.0f, seed + 17u);
}

juce::Path roundedRect (juce::Rectangle<float> area, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}
} // namespace

juce::Image newImage (int width, int height, int scale)
{
    // The `true` argument clears the bitmap to transparent. For example, 50 × 50 at scale 2 gives
    // a 100 × 100 image.
    return juce::Image (juce::Image::ARGB, width * scale, height * scale, true, juce::SoftwareImageType());
}

void useLogicalPixels (juce::Graphics& g, int scale)
{
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
}

juce::Image stackFrames (int frameWidth, int frameHeight, int frames, int scale,
                         const std::function<void (juce::Graphics&, int frame)>& paintFrame)
{
    // All frames share one tall image, so 101 frames of 40 px stack to 4040 logical pixels.
    auto image = newImage (frameWidth, frameHeight * frames, scale);
    juce::Graphics g (image);
    useLogicalPixels (g, scale);
    for (int frame = 0; frame < frames; ++frame)
    {
        // Restoring state after each frame undoes the clip and the origin. Both calls are
        // cumulative: without the restore, frame 2's clip would be intersected with frame 1's and
        // left empty, and its origin would shift by both offsets.
        juce::Graphics::ScopedSaveState state (g);
        // The clip is set before the origin moves, so it is given in strip coordinates at the
        // frame's own y.
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin (0, frame * frameHeight);
        paintFrame (g, frame);
    }
    return image;
}

void fillHammertone (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float relief,
                     unsigned seed, int scale)
{
    // The logical area is scaled to bitmap pixels and trimmed to the image, so parts outside the
    // image are dropped.
    area = (area * scale).getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);
    // This converts bitmap pixels back to logical ones. At scale 2, bitmap pixel 10 sits at
    // logical 5.0, so the relief lands at the same logical place at every scale.
    const auto pixelSize = 1.0f / static_cast<float> (scale);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // The relief is a function of the logical position; the grain stays one bitmap pixel fine.
            const auto fx = static_cast<float> (x + area.getX()) * pixelSize;
            const auto fy = static_cast<float> (y + area.getY()) * pixelSize;
            // Central differences over ±1 logical pixel give the height field's slope at this
            // point.
            const auto slopeX = hammerHeight (fx + 1.0f, fy, seed) - hammerHeight (fx - 1.0f, fy, seed);
            const auto slopeY = hammerHeight (fx, fy + 1.0f, seed) - hammerHeight (fx, fy - 1.0f, seed);
            // Slopes rising to the right or downwards face the top-left light.
            const auto grain = latticeValue (x + area.getX(), y + area.getY(), seed + 101u) - 0.5f;
            // A shade of 1 leaves the base colour as it is. For example, relief 0.12 with a slope
            // sum of 0.5 gives 1.06, which becomes base.brighter(0.06).
            const auto shade = 1.0f + relief * (slopeX + slopeY) + 0.015f * grain;
            const auto lit = shade >= 1.0f ? base.brighter (shade - 1.0f) : base.darker (1.0f - shade);
            // The pixels are written directly, without going through a Graphics, so everything
            // drawn earlier inside the area is replaced.
            pixels.setPixelColour (x, y, lit);
        }
    }
}

void drawEngravedText (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                       juce::Rectangle<float> area, juce::Justification justification, juce::Colour colour)
{
    g.setFont (font);
    g.setColour (palette::engravingShadow);
    // The dark copy sits up-left and the faint light copy down-right. The real text is drawn last,
    // on top of both, so only their thin offset edges show.
    g.drawText (text, area.translated (-0.4f, -0.8f), justification, false);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawText (text, area.translated (0.3f, 0.7f), justification, false);
    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

void drawEngravedTextAt (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                         juce::Point<float> centre, juce::Colour colour)
{
    // The box is the string's width plus 4 px of slack, at the font's height, so centred text is
    // not clipped.
    const auto width = font.getStringWidthFloat (text) + 4.0f;
    const auto height = font.getHeight();
    drawEngravedText (g, text, font,
                      juce::Rectangle<float> (width, height).withCentre (centre),
                      juce::Justification::centred, colour);
}

void drawShadow (juce::Graphics& g, const juce::Path& shape, float blur, juce::Point<int> offset,
                 float opacity)
{
    // The shadow is blurred in bitmap pixels, so it is worked out at the bitmap's own
    // resolution: scaled up afterwards it would come out coarse.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Drawing through this inverse makes one unit one bitmap pixel. The blur radius and offset
    // scale with it: blur 4 with offset {2, 3} at scale 2 becomes radius 8 and offset {4, 6}, and
    // the radius is never below 1.
    const auto toBitmap = juce::AffineTransform::scale (scale);
    juce::Path scaledShape (shape);
    scaledShape.applyTransform (toBitmap);
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (toBitmap.inverted());
    juce::DropShadow (juce::Colours::black.withAlpha (opacity), juce::jmax (1, juce::roundToInt (blur * scale)),
                      (offset.toFloat() * scale).roundToInt())
        .drawForPath (g, scaledShape);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float angleRadians)
{
    juce::Path head;
    head.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    // The shadow goes down first so the head covers it except at its offset edge.
    drawShadow (g, head, 2.5f, { 1, 1 }, 0.55f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd9dcdf), centre.translated (-radius * 0.6f, -radius * 0.6f),
                                             juce::Colour (0xff5d6267), centre.translated (radius * 0.8f, radius * 0.8f),
                                             true));
    g.fillPath (head);
    g.setColour (juce::Colour (0xff2a2d30));
    g.strokePath (head, juce::PathStrokeType (0.8f));

    // The slot is 1.35 radii long and at least 1 px wide. The two passes at 0 and 90 degrees make
    // the cross.
    const auto slotLength = radius * 1.35f;
    const auto slotWidth = juce::jmax (1.0f, radius * 0.28f);
    for (auto turn : { 0.0f, juce::MathConstants<float>::halfPi })
    {
        juce::Path slot;
        slot.addRectangle (-slotLength * 0.5f, -slotWidth * 0.5f, slotLength, slotWidth);
        const auto transform = juce::AffineTransform::rotation (angleRadians + turn).translated (centre);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        // A pale copy offset (0.5, 0.6) goes under each dark slot and shows as a lit lower-right
        // lip.
        g.fillPath (slot, transform.translated (0.5f, 0.6f));
        g.setColour (juce::Colour (0xff1d1f22));
        g.fillPath (slot, transform);
    }
}

void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.75f), area.getTopLeft(),
                                             juce::Colours::white.withAlpha (0.28f), area.getBottomRight(), false));
    // Insetting by half a pixel keeps most of the 1.2 px stroke inside `area`. The dark-to-light
    // direction is the reverse of drawRaisedEdge's.
    g.strokePath (roundedRect (area.reduced (0.5f), corner), juce::PathStrokeType (1.2f));
}

void drawRaisedEdge (juce::Graphics& g, juce::Rectangle<float> area, float corner, float strength)
{
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f * strength), area.getTopLeft(),
                                             juce::Colours::black.withAlpha (0.6f * strength), area.getBottomRight(),
                                             false));
    g.strokePath (roundedRect (area.reduced (0.6f), corner), juce::PathStrokeType (1.0f));
}

void fillLitRect (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour,
                  float contrast)
{
    // The gradient runs vertically from the top edge to the bottom edge, so the top is the
    // brighter end.
    g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (contrast), area.getY(),
                                                       colour.darker (contrast), area.getBottom()));
    g.fillRoundedRectangle (area, corner);
}

void drawLampLens (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit)
{
    const auto centre = area.getCentre();
    const auto radius = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    if (lit)
    {
        // When lit, a halo fades from 0.55 alpha at the centre to nothing 1.9 radii out. It fills
        // an ellipse grown by 0.9 radius, drawn before the lens so the lens covers its centre.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.55f), centre,
                                                 colour.withAlpha (0.0f), centre.translated (radius * 1.9f, 0.0f), true));
        g.fillEllipse (area.expanded (radius * 0.9f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff6d8), centre.translated (-radius * 0.15f, -radius * 0.2f),
                                                 colour.darker (0.35f), centre.translated (radius, radius * 0.3f), true));
    }
    else
    {
        // When unlit, the lens keeps only a very dark tint of its colour.
        g.setGradientFill (juce::ColourGradient (colour.darker (1.6f), centre.translated (-radius * 0.3f, -radius * 0.3f),
                                                 colour.darker (4.0f), centre.translated (radius, radius), true));
    }
    g.fillEllipse (area);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (area, 0.9f);
    // The specular glint sits up-left and is stronger when the lamp is lit.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.35f));
    g.fillEllipse (juce::Rectangle<float> (radius * 0.55f, radius * 0.4f)
                       .withCentre (centre.translated (-radius * 0.38f, -radius * 0.45f)));
}

juce::Point<float> pointOnDial (juce::Point<float> centre, float radius, float angleRadians)
{
    // x uses sin and y uses minus cos because screen y grows downward. Angle 0 points straight up
    // and π/2 points right: radius 10 at π/2 gives centre + (10, 0).
    return { centre.x + radius * std::sin (angleRadians), centre.y - radius * std::cos (angleRadians) };
}
} // namespace uma::artwork
