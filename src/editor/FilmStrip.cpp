/*
 * Cuts a vertical strip image into equal frames and draws one chosen frame, scaled into a
 * rectangle.
 */
#include "editor/FilmStrip.h"

void FilmStrip::setImage (const juce::Image& image, int numberOfFrames)
{
    frames.clear();

    // Bad input leaves no frames, so drawFrame then draws nothing.
    if (! image.isValid() || numberOfFrames < 1 || image.getHeight() < numberOfFrames)
        return;

    frameWidth = image.getWidth();
    // Integer division drops spare rows: 100 pixels in 3 frames gives 33-pixel frames, and the
    // last row goes unused.
    frameHeight = image.getHeight() / numberOfFrames;
    for (int frame = 0; frame < numberOfFrames; ++frame)
        frames.push_back (image.getClippedImage ({ 0, frame * frameHeight, frameWidth, frameHeight }));
}

void FilmStrip::drawFrame (juce::Graphics& g, int index, juce::Rectangle<int> destination) const
{
    if (isEmpty())
        return;

    // An index out of range clamps to the nearest frame.
    const auto& frame = frames[static_cast<size_t> (juce::jlimit (0, getNumFrames() - 1, index))];
    g.drawImage (frame, destination.toFloat());
}
