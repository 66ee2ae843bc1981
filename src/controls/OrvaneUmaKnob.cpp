/*
 * A stepped knob made of an OrvaneKnob plus its own position strip and label rectangles. A press
 * on a label sets the value directly. A press inside the image area is also handed to the slider,
 * and pressPassedOn carries that decision through the drag and the release.
 */
#include "controls/OrvaneUmaKnob.h"

namespace
{
// Rectangle test that counts the right and bottom edges as inside.
bool containsWithEdges (const juce::Rectangle<int>& area, juce::Point<int> point)
{
    // Unlike Rectangle::contains, this counts the right and bottom edges as inside.
    return area.getX() <= point.x && point.x <= area.getRight()
           && area.getY() <= point.y && point.y <= area.getBottom();
}
} // namespace

OrvaneUmaKnob::OrvaneUmaKnob (const juce::String& name)
    : OrvaneKnob (name)
{
}

void OrvaneUmaKnob::setImage (const ScaledArtwork& strip, int numberOfPositions, int x, int y, int width, int height)
{
    positionStrip.setImage (strip, numberOfPositions);
    // An empty strip leaves the previous image area unchanged.
    if (! positionStrip.isEmpty())
        imageArea = { x, y, width, height };
    repaint();
}

void OrvaneUmaKnob::addStepArea (int x, int y, int width, int height, int positionIndex)
{
    // Before setImage the step count is 0, so only index 0 is accepted.
    if (positionIndex < 0 || positionIndex > getNumSteps())
        return;

    const juce::Rectangle<int> area { x, y, width, height };
    // An index beyond the rectangles held is appended at the end, at position stepAreas.size().
    if (positionIndex < static_cast<int> (stepAreas.size()))
        stepAreas[static_cast<size_t> (positionIndex)] = area;
    else
        stepAreas.push_back (area);
}

int OrvaneUmaKnob::findStepAt (juce::Point<int> point) const
{
    // Every position is tested and a later match overwrites an earlier one, so overlapping
    // rectangles resolve to the highest index. A position without a rectangle contains the point
    // (0, 0).
    int found = -1;
    for (int index = 0; index < getNumSteps(); ++index)
    {
        // A position without a rectangle counts as the empty rectangle at the origin.
        const auto area = index < static_cast<int> (stepAreas.size()) ? stepAreas[static_cast<size_t> (index)]
                                                                      : juce::Rectangle<int>();
        if (containsWithEdges (area, point))
            found = index;
    }
    return found;
}

void OrvaneUmaKnob::mouseDown (const juce::MouseEvent& e)
{
    const auto press = e.getPosition();

    if (const int step = findStepAt (press); step >= 0)
    {
        const int lastStep = getNumSteps() - 1;
        // Spreads the positions evenly over the range: with range 0 to 10 and 6 steps, step 3
        // gives 3 * 10 / 5 = 6. A single step gives the minimum.
        const double value = lastStep > 0 ? getMinimum() + step * (getMaximum() - getMinimum()) / lastStep
                                          : getMinimum();
        setValue (value, juce::sendNotificationAsync);
        repaint();
    }

    // A label inside the image area both sets the value and starts a slider drag; a press outside
    // the area never reaches the slider.
    pressPassedOn = containsWithEdges (imageArea, press);
    if (pressPassedOn)
        juce::Slider::mouseDown (e);
}

void OrvaneUmaKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (pressPassedOn)
        juce::Slider::mouseDrag (e);
}

void OrvaneUmaKnob::mouseUp (const juce::MouseEvent& e)
{
    if (pressPassedOn)
        juce::Slider::mouseUp (e);
    // Cleared after every release, so the next press decides on its own.
    pressPassedOn = false;
}

void OrvaneUmaKnob::paint (juce::Graphics& g)
{
    // The range interval keeps the value on a position; rounding only absorbs floating-point error.
    const auto frame = juce::roundToInt (getProportion() * (getNumSteps() - 1));
    positionStrip.drawFrame (g, frame, imageArea);
}
