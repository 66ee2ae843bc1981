#pragma once

#include "controls/OrvaneKnob.h"

#include <vector>

// A stepped selector knob: one frame per position, drawn into an image area inside the
// component. It is set by dragging its body (the owner's range interval snaps it to the
// positions) or by clicking one of the position labels printed around it.
class OrvaneUmaKnob : public OrvaneKnob
{
public:
    explicit OrvaneUmaKnob (const juce::String& name);

    // The strip with one frame per position, and where inside the component it is drawn
    // (this area is also the knob body, where drags may start).
    void setImage (const ScaledArtwork& strip, int numberOfPositions, int x, int y, int width, int height);

    // The click rectangle of a position (component coordinates, edges included). An index
    // below the number of rectangles held replaces that one, any other within the positions
    // is appended: owners add them in order 0, 1, 2 ...
    void addStepArea (int x, int y, int width, int height, int positionIndex);

    int getNumSteps() const noexcept { return positionStrip.getNumFrames(); }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    // The presses of a double-click already act as clicks: on a label it selects that label's
    // position, and nowhere does it return the knob to a reset value.
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;

private:
    // The highest position whose click rectangle holds the point, or -1.
    int findStepAt (juce::Point<int> point) const;

    FilmStrip positionStrip;
    std::vector<juce::Rectangle<int>> stepAreas;
    juce::Rectangle<int> imageArea;

    // Whether the current press reached the slider; drags and releases of other presses
    // must not move the knob from a stale drag start.
    bool pressPassedOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneUmaKnob)
};
