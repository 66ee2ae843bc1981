#pragma once

#include "dsp/StereoLanes.h"

// One section of the fifth-order cascade: a state-variable filter with
// trapezoidal integrators. With p = s / (2 rate), the bilinear transform's
// variable, a second-order section is
//   H(p) = (highPass p^2 + bandPass g p + lowPass g^2) / (p^2 + k g p + g^2)
// and a first-order one H(p) = (highPass p + lowPass g) / (p + g), so each
// runs exactly the bilinear transform of its analog factor. Its states are
// the integrators' contents, of the size of the signal at any pole
// frequency, so a section can take over the state of a similar one; and its
// parameters stay well conditioned for poles far below the sample rate,
// where direct-form coefficients crowd near their limits.
struct SectionParameters
{
    double g;                           // pole frequency in p
    double k;                           // damping, 1 / Q; 0 in the first-order section
    double highPass, bandPass, lowPass; // output mix; bandPass is 0 in the first-order section
};

// Contents of the two integrators (the first-order section uses s1 only) for both
// channels, interleaved [channel 1, channel 2] so that a stereo step runs both in one
// register and a mono step uses channel 1 alone.
struct SectionState
{
    alignas (16) double s1[2];
    alignas (16) double s2[2];
};

// The factor that solves the section's implicit loop; depends only on the
// parameters, so it is computed once per sample for both channels.
inline double loopGain (const SectionParameters& c, int order)
{
    return order == 2 ? 1.0 / (1.0 + c.g * (c.k + c.g)) : c.g / (1.0 + c.g);
}

// Successive values of a left/right pair (Lanes = StereoLanes) or of channel 1
// (MonoLane), in place; the state stays in registers over the run.
template <typename Lanes>
inline void filterSecondOrder (const SectionParameters& c, double loop, SectionState& state,
                               typename Lanes::Value* run, int n)
{
    using Value = typename Lanes::Value;
    Value s1 = Lanes::load (state.s1), s2 = Lanes::load (state.s2);
    for (int i = 0; i < n; ++i)
    {
        Value& sample = run[i];
        const Value highPass = (sample - (c.k + c.g) * s1 - s2) * loop;
        const Value bandIn = c.g * highPass;
        const Value bandPass = bandIn + s1;
        s1 = bandPass + bandIn;
        const Value lowIn = c.g * bandPass;
        const Value lowPass = lowIn + s2;
        s2 = lowPass + lowIn;
        sample = c.highPass * highPass + c.bandPass * bandPass + c.lowPass * lowPass;
    }
    Lanes::store (state.s1, s1);
    Lanes::store (state.s2, s2);
}

template <typename Lanes>
inline void filterFirstOrder (const SectionParameters& c, double loop, SectionState& state,
                              typename Lanes::Value* run, int n)
{
    using Value = typename Lanes::Value;
    Value s1 = Lanes::load (state.s1);
    for (int i = 0; i < n; ++i)
    {
        Value& sample = run[i];
        const Value lowIn = (sample - s1) * loop;
        const Value lowPass = lowIn + s1;
        s1 = lowPass + lowIn;
        sample = c.highPass * (sample - lowPass) + c.lowPass * lowPass;
    }
    Lanes::store (state.s1, s1);
}
