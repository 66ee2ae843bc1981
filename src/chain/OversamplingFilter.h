#pragma once

#include "dsp/StereoLanes.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

template <int Order, int Factor, typename Value, int MaxFrames, int LagFrames>
class ConverterPair;

// Fixed recursive low-pass of order N with a symmetric numerator, run in direct form on
// two channels with shared coefficients. The saturation stage uses one object to
// interpolate its zero-stuffed input and a second one to decimate its output, both run
// over a chunk of frames by a ConverterPair.
template <int Order>
class RecursiveLowPass
{
public:
    static constexpr int order = Order;
    static constexpr int taps = Order + 1;

    // Channel 1 is the left sample, channel 2 the right one.
    void processStereo (double& left, double& right)
    {
        if (position[0] == position[1])
        {
            Double2 pair = { left, right };
            pair = step<StereoLanes> (pair, position[0]);
            position[1] = position[0];
            left = pair[0];
            right = pair[1];
        }
        else
        { // only after mono calls: the channels' histories are out of step
            left = step<SingleLane<0>> (left, position[0]);
            right = step<SingleLane<1>> (right, position[1]);
        }
    }

    // Filters one sample of channel 1; channel 2's history is left as it is.
    void processMono (double& sample) { sample = step<SingleLane<0>> (sample, position[0]); }

    void clear();

protected:
    // numeratorHalf holds b(0) .. b(Order / 2), denominator holds a(0) .. a(Order).
    RecursiveLowPass (const double* numeratorHalf, const double* denominator);

private:
    template <int, int, typename, int, int>
    friend class ConverterPair;

    // Factor 1: every input may be non-zero.
    template <typename Lanes>
    typename Lanes::Value step (typename Lanes::Value x, int& channelPosition);

    // Histories are laid out newest first, in slots of Width doubles: slot k holds the
    // values k steps back, a Lanes value at the slot's start.

    // The numerator on the inputs, of which only every Factor-th can be non-zero, the
    // newest such input lying Phase steps back. The symmetric numerator pairs x[n-k] with
    // x[n-Order+k]; a pair with one possible non-zero input takes that input alone.
    // Numerator terms that meet only stuffed zeros would add exact zeros, so leaving them
    // out gives the plain filter's output bit for bit.
    template <typename Lanes, int Factor, int Phase, int Width>
    typename Lanes::Value stuffedNumerator (const double* in) const;

    // The recursion on the outputs from sum on: oldest outputs first, so the newest one,
    // which the recursion waits for, comes last.
    template <typename Lanes, int Width>
    typename Lanes::Value recursion (typename Lanes::Value sum, const double* out) const;

    // The full numerator on w, for a filter run as its recursion followed by its
    // numerator (the same transfer function).
    template <typename Lanes, int Width>
    typename Lanes::Value numerator (const double* w) const;

    // Moves the channels a Value covers between the rings and a linear history of slots of
    // Width doubles; the rings then start over at position 0.
    template <typename Value, int Width>
    void ringToLinear (const double (*ring)[2], double* linear) const;
    template <typename Value, int Width>
    void linearToRing (const double* linear, double (*ring)[2]);

    template <typename Value>
    static constexpr int lanesOf = std::is_same_v<Value, Double2> ? 2 : 1;

    // Whether input k steps back may be non-zero.
    template <int Factor, int Phase>
    static constexpr bool mayBeNonZero (int k)
    {
        return k % Factor == Phase;
    }

    // Coefficients, each stored for two channels (the numerator) or four lanes (the
    // denominator, which a ConverterPair runs on both of its filters at once), so a step
    // reads them ready-made.
    alignas (16) double b[static_cast<std::size_t> (taps)][2];
    alignas (32) double a[static_cast<std::size_t> (taps)][4];
    // Histories as rings, each value stored twice (at p and p + taps) so the last
    // `taps` values always lie in one contiguous run starting at the newest: no
    // shifting per sample. Slots interleave the channels: [k][0] channel 1, [k][1]
    // channel 2; each channel has its own ring position. As a decimator the filter
    // keeps its recursion's values in `outputs` and leaves `inputs` unused.
    alignas (16) double inputs[2 * static_cast<std::size_t> (taps)][2];
    alignas (16) double outputs[2 * static_cast<std::size_t> (taps)][2];
    int position[2];
};

template <int Order>
template <typename Lanes>
inline typename Lanes::Value RecursiveLowPass<Order>::step (typename Lanes::Value x, int& channelPosition)
{
    const int newest = channelPosition == 0 ? taps - 1 : channelPosition - 1;
    Lanes::store (inputs[newest], x);
    const typename Lanes::Value y = recursion<Lanes, 2> (stuffedNumerator<Lanes, 1, 0, 2> (inputs[newest]), outputs[newest]);
    Lanes::store (outputs[newest], y);
    Lanes::store (inputs[newest + taps], x);
    Lanes::store (outputs[newest + taps], y);
    channelPosition = newest;
    return y;
}

template <int Order>
template <typename Lanes, int Factor, int Phase, int Width>
inline typename Lanes::Value RecursiveLowPass<Order>::stuffedNumerator (const double* in) const
{
    constexpr auto nonZero = mayBeNonZero<Factor, Phase>;
    const auto input = [in] (int k)
    { return Lanes::load (in + k * Width); };
    typename Lanes::Value sum {};
    for (int k = 0; k <= (Order - 1) / 2; ++k)
    {
        if (nonZero (k) && nonZero (Order - k))
            sum += Lanes::load (b[k]) * (input (k) + input (Order - k));
        else if (nonZero (k))
            sum += Lanes::load (b[k]) * input (k);
        else if (nonZero (Order - k))
            sum += Lanes::load (b[k]) * input (Order - k);
    }
    if (Order % 2 == 0 && nonZero (Order / 2))
        sum += Lanes::load (b[Order / 2]) * input (Order / 2);
    return sum;
}

template <int Order>
template <typename Lanes, int Width>
inline typename Lanes::Value RecursiveLowPass<Order>::recursion (typename Lanes::Value sum, const double* out) const
{
    for (int k = Order; k > 0; --k)
        sum -= Lanes::load (a[k]) * Lanes::load (out + k * Width);
    return sum;
}

template <int Order>
template <typename Lanes, int Width>
inline typename Lanes::Value RecursiveLowPass<Order>::numerator (const double* w) const
{
    const auto value = [w] (int k)
    { return Lanes::load (w + k * Width); };
    typename Lanes::Value kept {};
    for (int k = 0; k <= (Order - 1) / 2; ++k)
        kept += Lanes::load (b[k]) * (value (k) + value (Order - k));
    if (Order % 2 == 0)
        kept += Lanes::load (b[Order / 2]) * value (Order / 2);
    return kept;
}

template <int Order>
template <typename Value, int Width>
inline void RecursiveLowPass<Order>::ringToLinear (const double (*ring)[2], double* linear) const
{
    for (int lane = 0; lane < lanesOf<Value>; ++lane)
        for (int k = 0; k < taps; ++k)
            linear[k * Width + lane] = ring[position[lane] + k][lane];
}

template <int Order>
template <typename Value, int Width>
inline void RecursiveLowPass<Order>::linearToRing (const double* linear, double (*ring)[2])
{
    for (int lane = 0; lane < lanesOf<Value>; ++lane)
    {
        for (int k = 0; k < taps; ++k)
            ring[k][lane] = ring[k + taps][lane] = linear[k * Width + lane];
        position[lane] = 0;
    }
}

// 14th order: interpolates and decimates by two around the saturation at rates of
// 68100 Hz and above. At its own rate: within 0.000977 dB of 1 up to 0.4575 of Nyquist,
// 96.5 dB down from 0.4981 on, poles within radius 0.985.
class OversamplingFilter2x : public RecursiveLowPass<14>
{
public:
    OversamplingFilter2x();

    // b(0) .. b(7) of the symmetric numerator, and a(0) .. a(14).
    static const double numeratorHalf[8];
    static const double denominator[15];
};

// 15th order: interpolates and decimates by four around the saturation below 68100 Hz.
// At its own rate: -0.001007 to +0.000223 dB up to 0.2289 of Nyquist, 96.2 dB down from
// 0.2494 on, poles within radius 0.9925.
class OversamplingFilter4x : public RecursiveLowPass<15>
{
public:
    OversamplingFilter4x();

    // b(0) .. b(7) of the symmetric numerator, and a(0) .. a(15).
    static const double numeratorHalf[8];
    static const double denominator[16];
};
