#pragma once

#include "controls/FilmStrip.h"

// A toggle button drawn from a two-frame image: off above, on below. Every click flips it. It takes no
// keyboard focus.
class Orvane2StateButton : public juce::Button
{
public:
    explicit Orvane2StateButton (const juce::String& name);

    void setImage (const ScaledArtwork& twoFrames);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    FilmStrip image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane2StateButton)
};
