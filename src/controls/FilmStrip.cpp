/*
 * Cuts a strip image into frames of equal height and draws one of them.
 */
#include "controls/FilmStrip.h"

void FilmStrip::setImage (const ScaledArtwork& image, int numberOfFrames)
{
    frames.clear();

    // A height below the frame count would make frameHeight 0.
    if (! image.isValid() || numberOfFrames < 1 || image.getHeight() < numberOfFrames)
        return;

    // Integer division drops remainder rows: height 205 with 2 frames gives 102-row frames at 0
    // and 102, and row 204 is never used.
    const int frameHeight = image.getHeight() / numberOfFrames;
    const juce::Rectangle<int> firstFrame { image.getWidth(), frameHeight };
    for (int frame = 0; frame < numberOfFrames; ++frame)
        frames.push_back (image.part (firstFrame.translated (0, frame * frameHeight)));
}

void FilmStrip::drawFrame (juce::Graphics& g, int index, juce::Rectangle<int> destination) const
{
    if (isEmpty())
        return;

    // Out-of-range indices are clamped to the first or last frame.
    frames[static_cast<size_t> (juce::jlimit (0, getNumFrames() - 1, index))].draw (g, destination.toFloat());
}
