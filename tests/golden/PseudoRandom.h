// A fixed pseudo-random sequence (xorshift32): the same numbers on every build and standard
// library, for the golden renders' noise and the weights of their figures.
#pragma once

#include <cstdint>

namespace uma::golden
{
class PseudoRandom
{
public:
    // Small seeds are spread over the bits and the first numbers skipped: xorshift's first
    // steps from a seed with few bits set stay small.
    explicit PseudoRandom (std::uint32_t seed) : state (((seed + 1u) * 2654435761u) | 1u)
    {
        for (int warmUp = 0; warmUp < 16; ++warmUp)
            next();
    }

    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [-1, 1).
    double nextBipolar() { return static_cast<double> (next()) / 2147483648.0 - 1.0; }

    // -1 or +1.
    double nextSign() { return (next() & 0x80000000u) != 0 ? -1.0 : 1.0; }

private:
    std::uint32_t state;
};
} // namespace uma::golden
