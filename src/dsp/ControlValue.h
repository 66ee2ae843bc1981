#pragma once

#include <cstddef>

// Control values are normalised; anything outside 0 ... 1, NaN included,
// would make a passive network active, so it is pulled back into range.
constexpr float clampToUnit (float x)
{
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

// Number of thresholds that x lies strictly above: turns a normalised
// selector value into a zero-based position, or a rate into a rate band.
// A value equal to a threshold stays on the lower side; NaN gives 0.
constexpr int thresholdsExceeded (float x, const float* thresholds, int count)
{
    int exceeded = 0;
    for (int i = 0; i < count; ++i)
        if (x > thresholds[i])
            ++exceeded;
    return exceeded;
}

template <std::size_t Count>
constexpr int thresholdsExceeded (float x, const float (&thresholds)[Count])
{
    return thresholdsExceeded (x, thresholds, static_cast<int> (Count));
}
