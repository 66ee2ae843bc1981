#pragma once

#include "controls/FilmStrip.h"

// A continuous knob drawn from a strip of 101 frames: frame 0 only at the exact minimum,
// frame 100 at the maximum. Turned by dragging up and down.
class OrvaneKnob : public juce::Slider
{
public:
    static constexpr int numFrames = 101;

    explicit OrvaneKnob (const juce::String& name);

    void setImage (const ScaledArtwork& strip);

    void paint (juce::Graphics& g) override;

protected:
    // Where the value lies in the range, 0 to 1 (0 for an empty range).
    double getProportion() const;

private:
    FilmStrip filmStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneKnob)
};
