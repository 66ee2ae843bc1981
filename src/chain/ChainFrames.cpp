#include "chain/ChainFrames.h"

#include <cstdint>
#include <cstring>

namespace
{

// True when no sample is an infinity or a NaN (all exponent bits set); written on the
// bit patterns so the loop vectorises and costs next to nothing per block.
bool allFinite (const float* samples, int n)
{
    uint32_t exponentBitsSet = 0;
    for (int i = 0; i < n; ++i)
    {
        uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof bits);
        exponentBitsSet |= (bits & 0x7f800000u) == 0x7f800000u;
    }
    return exponentBitsSet == 0;
}

void silence (float* samples, int n)
{
    for (int i = 0; i < n; ++i)
        samples[i] = 0.0f;
}

} // namespace

bool StereoFrame::Buffers::allFinite (int n) const
{
    return ::allFinite (left, n) && ::allFinite (right, n);
}

void StereoFrame::Buffers::silence (int n) const
{
    ::silence (left, n);
    ::silence (right, n);
}

bool MonoFrame::Buffers::allFinite (int n) const
{
    return ::allFinite (samples, n);
}

void MonoFrame::Buffers::silence (int n) const
{
    ::silence (samples, n);
}
