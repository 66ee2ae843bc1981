#pragma once

#include "dsp/RampLength.h"

#include <cmath>
#include <cstdint>

namespace uma
{
// Linear smoothing of one value: a new target starts a full-length ramp from the present
// value. The last step lands on the target itself: the sum of the increments would miss it
// (by more than a knob's whole range when coming back from a far-off value such as 1e30, and
// by a little after thousands of steps).
struct LinearRamp
{
    float target = 0.0f;
    float current = 0.0f;
    float increment = 0.0f;
    int32_t position = 0;
    int32_t length = 1;

    void setTarget (float v) noexcept
    {
        if (v == target)
            return;

        target = v;
        position = 0;

        // A value that went non-finite would otherwise stay stuck forever: restart at the new
        // target and hold it for a full ramp, so whoever passes the ramp's value on while it
        // runs (the chain hand-off) hears of the new value.
        if (! std::isfinite (current))
        {
            holdAt (v);
            return;
        }

        increment = (v - current) * (1.0f / static_cast<float> (length));
    }

    void advance() noexcept
    {
        if (position < length)
        {
            ++position;
            current = position < length ? current + increment : target;
        }
    }

    bool isFinished() const noexcept { return position >= length; }

    // Target and current value at v, with no ramp left to run.
    void jumpTo (float v) noexcept
    {
        target = v;
        current = v;
        increment = 0.0f;
        position = length;
    }

    // Target and current value at v, ramp restarted with a zero increment: it still
    // advances for `length` steps without moving.
    void holdAt (float v) noexcept
    {
        target = v;
        current = v;
        increment = 0.0f;
        position = 0;
    }

    void setLength (int32_t newLength) noexcept
    {
        length = newLength;
        position = newLength;
    }
};

// Length of the level ramps for a host rate (the polarity ramp takes half of it): as long
// in time as the models' longest coefficient ramps.
constexpr int32_t gainRampLengthFor (float sampleRate) noexcept
{
    return rampLengthForRate (sampleRate, 1024);
}
} // namespace uma
