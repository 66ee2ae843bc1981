#pragma once

#include "chain/HalfBandFilter.h"
#include "chain/StageFade.h"
#include "dsp/StereoLanes.h"

#include <cmath>
#include <cstring>

// A decaying recursion passes through values far below the float range before flush-to-
// zero ends it; as floats they would be subnormal, or turn subnormal under a host gain far
// below 0 dB. Anything below -500 dB leaves the chain as an exact 0.
// Non-finite values pass unchanged, so the block check still sees them.
inline float toHostSample (double x)
{
    return std::fabs (x) < 1e-25 ? 0.0f : static_cast<float> (x);
}

// The same on two left/right pairs at once: the same comparison and conversion on each
// lane, the magnitude taken by clearing the sign bits. Built for AVX, one instruction
// each; for plain x86-64, two.
inline Float4 toHostSamples (Double4 x)
{
    typedef long long Bits4 __attribute__ ((vector_size (32)));
    const Double4 magnitude = reinterpret_cast<Double4> (reinterpret_cast<Bits4> (x) & 0x7fffffffffffffffLL);
    return __builtin_convertvector(magnitude < 1e-25 ? Double4 {} : x, Float4);
}

// One sample frame of the chain, in double precision: both channels of a stereo block
// or the single channel of a mono block. The chain's stages are written once over these
// two shapes; each knows its float buffers, its runs of interleaved frames and the lane
// type (Value) its stages compute on.
struct StereoFrame
{
    double left = 0.0;
    double right = 0.0;

    // Frames are kept in runs of interleaved doubles, lanes per frame: [left, right].
    static constexpr int lanes = 2;
    static StereoFrame at (const double* slot) { return { slot[0], slot[1] }; }
    void storeAt (double* slot) const
    {
        slot[0] = left;
        slot[1] = right;
    }

    struct Buffers
    {
        float* left;
        float* right;

        // Frames start ... start + n - 1 from or to a run of slots.
        void readRun (int start, int n, double* frames) const
        {
            for (int i = 0; i < n; ++i)
                StereoFrame { left[start + i], right[start + i] }.storeAt (frames + i * lanes);
        }
        // Frames start ... start + n - 1 from `frames`, frame i's first sample at
        // frames + i * stride (the others, at twice the rate, are left out).
        void writeRun (int start, int n, const double* frames, int stride) const
        {
            // Two frames at a time: their four samples converted at once, then two left and
            // two right samples each go out at once.
            int i = 0;
            for (; i + 2 <= n; i += 2)
            {
                const Double2 first = StereoLanes::load (frames + i * stride);
                const Double2 second = StereoLanes::load (frames + (i + 1) * stride);
                const Float4 both = toHostSamples (Double4 (__builtin_shufflevector (first, second, 0, 1, 2, 3)));
                const Float2 lefts = __builtin_shufflevector (both, both, 0, 2);
                const Float2 rights = __builtin_shufflevector (both, both, 1, 3);
                std::memcpy (left + start + i, &lefts, sizeof lefts);
                std::memcpy (right + start + i, &rights, sizeof rights);
            }
            if (i < n)
            {
                left[start + i] = toHostSample (frames[i * stride]);
                right[start + i] = toHostSample (frames[i * stride + 1]);
            }
        }
        bool allFinite (int n) const;
        void silence (int n) const;
        // Interpolates frames start ... start + n - 1 to twice the rate, one filter per
        // channel: frame i's pair of frames to frames + 4 i.
        void interpolateRun (InstructionSet instructions, int start, int n, HalfBandFilter& leftFilter,
                             HalfBandFilter& rightFilter, double* frames) const
        {
            HalfBandFilter::interpolateStereoRun (instructions, leftFilter, rightFilter, left + start, right + start, n,
                                                  frames);
        }
    };

    // Both channels in the two lanes of one register, for stages written on lanes.
    using Value = Double2;
    static StereoFrame of (Value pair) { return { pair[0], pair[1] }; }

    static StereoFrame mix (const StageFade& fade, const StereoFrame& dry, const StereoFrame& wet)
    {
        return { fade.mix (dry.left, wet.left), fade.mix (dry.right, wet.right) };
    }
};

struct MonoFrame
{
    double sample = 0.0;

    static constexpr int lanes = 1;
    static MonoFrame at (const double* slot) { return { *slot }; }
    void storeAt (double* slot) const { *slot = sample; }

    struct Buffers
    {
        float* samples;

        void readRun (int start, int n, double* frames) const
        {
            for (int i = 0; i < n; ++i)
                frames[i] = samples[start + i];
        }
        void writeRun (int start, int n, const double* frames, int stride) const
        {
            for (int i = 0; i < n; ++i)
                samples[start + i] = toHostSample (frames[i * stride]);
        }
        bool allFinite (int n) const;
        void silence (int n) const;
        // A mono block uses the first channel's filter only.
        void interpolateRun (InstructionSet, int start, int n, HalfBandFilter& filter, HalfBandFilter&,
                             double* frames) const
        {
            filter.interpolateRun (samples + start, n, frames, frames + 1, 2);
        }
    };

    using Value = double;
    static MonoFrame of (Value single) { return { single }; }

    static MonoFrame mix (const StageFade& fade, const MonoFrame& dry, const MonoFrame& wet)
    {
        return { fade.mix (dry.sample, wet.sample) };
    }
};
