#pragma once

#include "controls/FilmStrip.h"

// A momentary button drawn from a two-frame image: released above, pressed below. Without
// an image it draws nothing and still reacts to clicks. It takes no keyboard focus.
class Orvane2StateKickButton : public juce::Button
{
public:
    explicit Orvane2StateKickButton (const juce::String& name);

    void setImage (const ScaledArtwork& twoFrames);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    FilmStrip image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane2StateKickButton)
};
