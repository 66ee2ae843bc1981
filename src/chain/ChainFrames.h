#pragma once

#include "chain/HalfBandFilter.h"
#include "chain/StageFade.h"

#include <cmath>

// A decaying recursion passes through values far below the float range before flush-to-
// zero ends it; as floats they would be subnormal, or turn subnormal under a host gain far
// below 0 dB. Anything below -500 dB leaves the chain as an exact 0.
// Non-finite values pass unchanged, so the block check still sees them.
inline float toHostSample (double x)
{
    return std::fabs (x) < 1e-25 ? 0.0f : static_cast<float> (x);
}

// One sample frame of the chain, in double precision: both channels of a stereo block
// or the single channel of a mono block. The chain's per-sample algorithm is written
// once over these two shapes; each knows its float buffers and which module calls
// (processStereo or processMono) serve it.
struct StereoFrame
{
    double left = 0.0;
    double right = 0.0;

    struct Buffers
    {
        float* left;
        float* right;

        StereoFrame read (int i) const { return { left[i], right[i] }; }
        void write (int i, const StereoFrame& frame) const
        {
            left[i] = toHostSample (frame.left);
            right[i] = toHostSample (frame.right);
        }
        bool allFinite (int n) const;
        void silence (int n) const;
        // Interpolates sample i to twice the rate, one filter per channel.
        void interpolate (int i, HalfBandFilter& leftFilter, HalfBandFilter& rightFilter, StereoFrame& u0,
                          StereoFrame& u1) const
        {
            leftFilter.interpolate (left[i], u0.left, u1.left);
            rightFilter.interpolate (right[i], u0.right, u1.right);
        }
    };

    StereoFrame scaled (double gain) const { return { left * gain, right * gain }; }

    template <typename Module>
    void through (Module& module)
    {
        module.processStereo (left, right);
    }
    // Both channels in the two lanes of one register, for stages written on lanes.
    using Value = Double2;
    Value value() const { return Value { left, right }; }
    static StereoFrame of (Value pair) { return { pair[0], pair[1] }; }

    static StereoFrame mix (const StageFade& fade, const StereoFrame& dry, const StereoFrame& wet)
    {
        return { fade.mix (dry.left, wet.left), fade.mix (dry.right, wet.right) };
    }
};

struct MonoFrame
{
    double sample = 0.0;

    struct Buffers
    {
        float* samples;

        MonoFrame read (int i) const { return { samples[i] }; }
        void write (int i, const MonoFrame& frame) const { samples[i] = toHostSample (frame.sample); }
        bool allFinite (int n) const;
        void silence (int n) const;
        // A mono block uses the first channel's filter only.
        void interpolate (int i, HalfBandFilter& filter, HalfBandFilter&, MonoFrame& u0, MonoFrame& u1) const
        {
            filter.interpolate (samples[i], u0.sample, u1.sample);
        }
    };

    MonoFrame scaled (double gain) const { return { sample * gain }; }

    template <typename Module>
    void through (Module& module)
    {
        module.processMono (sample);
    }
    using Value = double;
    Value value() const { return sample; }
    static MonoFrame of (Value single) { return { single }; }

    static MonoFrame mix (const StageFade& fade, const MonoFrame& dry, const MonoFrame& wet)
    {
        return { fade.mix (dry.sample, wet.sample) };
    }
};

// Two successive frames through a module that runs a run of values in one call
// (processRun), its state held in registers between them.
template <typename Frame, typename Module>
inline void throughInTurn (Module& module, Frame& first, Frame& second)
{
    typename Frame::Value run[2] = { first.value(), second.value() };
    module.processRun (run);
    first = Frame::of (run[0]);
    second = Frame::of (run[1]);
}
