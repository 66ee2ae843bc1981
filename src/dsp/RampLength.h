#pragma once

#include <cstdint>

// Coefficient ramps last longer at higher rates so that they take about the
// same time: shortestLength below 34050 Hz, doubled from 34050, 68000 and
// 136000 Hz on (each boundary belongs to the longer length).
constexpr int32_t rampLengthForRate (float rate, int32_t shortestLength)
{
    if (rate < 34050.0f)
        return shortestLength;
    if (rate < 68000.0f)
        return shortestLength * 2;
    if (rate < 136000.0f)
        return shortestLength * 4;
    return shortestLength * 8;
}
