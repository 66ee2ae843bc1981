/*
 * A rotary slider whose value picks one frame of a 101-frame strip.
 */
#include "controls/OrvaneKnob.h"

#include <cmath>

OrvaneKnob::OrvaneKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The range starts at 0 to 1 with no interval; owners may replace it.
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

void OrvaneKnob::setImage (const ScaledArtwork& strip)
{
    filmStrip.setImage (strip, numFrames);
    repaint();
}

double OrvaneKnob::getProportion() const
{
    // An empty or inverted range gives proportion 0.
    const double length = getMaximum() - getMinimum();
    return length > 0.0 ? (getValue() - getMinimum()) / length : 0.0;
}

// Maps proportion to a frame: 0 gives 0, 0.001 gives ceil(0.1) = 1, 1 gives 100.
void OrvaneKnob::paint (juce::Graphics& g)
{
    // Rounding up keeps frame 0 for the exact minimum: the smallest turn already shows.
    const auto frame = static_cast<int> (std::ceil (getProportion() * (numFrames - 1)));
    filmStrip.drawFrame (g, frame, getLocalBounds());
}
