#pragma once

#include <limits>

// The position a stepped selector of `positions` positions plays for a normalised value:
// the number of steps k / (positions - 1), k = 0 ... positions - 2, that it lies strictly
// above. A value between two steps plays the upper one, 0 and below the first, 1 and above
// the last, NaN the first. Texts, knob images and saved presets show this same position.
// Subnormal values count as 0, as they do on an audio thread that flushes them to zero, so
// the answer does not depend on the thread asking.
constexpr int selectorPosition (float x, int positions)
{
    constexpr float smallestNormal = std::numeric_limits<float>::min();
    const float value = x > -smallestNormal && x < smallestNormal ? 0.0f : x;
    int position = 0;
    for (int k = 0; k < positions - 1; ++k)
        if (value > static_cast<float> (k) / static_cast<float> (positions - 1))
            ++position;
    return position;
}
