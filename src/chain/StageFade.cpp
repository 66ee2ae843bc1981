#include "chain/StageFade.h"

#include <cmath>

void StageFade::setLengthForRate (float rate)
{
    const float samples = std::floor (rate * 0.025f);
    // A nonsensical host rate must still give a fade that ends.
    length = samples >= 1.0f ? (samples < 1.0e9f ? static_cast<int32_t> (samples) : 1000000000) : 1;
    lengthAsDouble = length;
}

void StageFade::rewind()
{
    count = 0;
    position = 0.0;
    step = 0.0;
    first = true;
}

void StageFade::start()
{
    count = 0;
    running = true;
    step = (target - position) * (1.0 / lengthAsDouble);
}
