#pragma once

#include <cstdint>

// Crossfade of one chain stage between its input (dry) and its processed output (wet).
// position is the share of the wet signal; a fade walks it to target in `length`
// advances along a straight line.
struct StageFade
{
    int32_t length = 220;
    double lengthAsDouble = 220.0;
    double position = 0.0;
    double target = 0.0;
    double step = 0.0;
    bool running = false;
    int32_t count = 0;
    bool first = true;

    // Length in advances: 25 ms at the rate at which the fade advances.
    void setLengthForRate (float rate);

    // After a reset the next switch lands on the target at once instead of fading.
    void rewind();

    // Starts a fade from the present position toward the target.
    void start();

    // One advance. Reaching either end holds the position there; the fade stops at the
    // end of the block (lastOfBlock). Returns true when the fade stopped at 0, i.e. the
    // stage has faded out and becomes inactive.
    bool advance (bool lastOfBlock)
    {
        if (count < length)
        {
            ++count;
            position += step;
            // Every fade ends on 0 or 1. The summed steps can miss both end thresholds
            // by some 1e-14, and the fade would then never finish: the last advance
            // lands on the end exactly.
            if (count == length)
                position = position > 0.5 ? 1.0 : 0.0;
        }
        if (position > 0.999999999999999)
        {
            position = 1.0;
            count = length;
            if (lastOfBlock)
                running = false;
        }
        if (position <= 1e-15)
        {
            position = 0.0;
            count = length;
            if (lastOfBlock)
            {
                running = false;
                return true;
            }
        }
        return false;
    }

    double mix (double dry, double wet) const { return (1.0 - position) * dry + position * wet; }
};
