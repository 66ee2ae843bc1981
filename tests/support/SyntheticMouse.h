/*
 * Calls a component's mouse handlers directly with made-up left-button events, with no desktop or
 * peer in between. press records the position and time that every later event carries as its
 * mouse-down data, so dragTo and release should follow a press. click and doubleClick build their
 * sequences from these steps.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uma::test
{
// Synthetic left-button gestures delivered straight to a component, in its own coordinates.
class Mouse
{
public:
    explicit Mouse (juce::Component& target) : component (target) {}

    void press (juce::Point<int> at)
    {
        downPosition = at.toFloat();
        downTime = juce::Time::getCurrentTime();
        component.mouseDown (event (downPosition, false));
    }

    // Only drag events carry the dragged flag.
    void dragTo (juce::Point<int> at) { component.mouseDrag (event (at.toFloat(), true)); }

    void release (juce::Point<int> at) { component.mouseUp (event (at.toFloat(), false)); }

    void click (juce::Point<int> at)
    {
        press (at);
        release (at);
    }

    // Two clicks in quick succession, the second also reported as a double-click, in the
    // order the desktop delivers them.
    void doubleClick (juce::Point<int> at)
    {
        // The first click leaves the press position and time that the second press then replaces.
        click (at);
        press (at);
        // The double-click event comes between the second press and its release, with a click
        // count of two.
        component.mouseDoubleClick (event (at.toFloat(), false, 2));
        release (at);
    }

private:
    // Every event reports the left button as held, a release included, and names the component as
    // both its target and its origin.
    juce::MouseEvent event (juce::Point<float> position, bool dragged, int numberOfClicks = 1) const
    {
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 position,
                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 &component,
                 &component,
                 juce::Time::getCurrentTime(),
                 downPosition,
                 downTime,
                 numberOfClicks,
                 dragged };
    }

    juce::Component& component;
    // Default values until the first press; events before a press carry these as their mouse-down
    // data.
    juce::Point<float> downPosition;
    juce::Time downTime;
};
} // namespace uma::test
