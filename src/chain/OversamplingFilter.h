#pragma once

#include "dsp/StereoLanes.h"

#include <cstddef>

// Fixed recursive low-pass of order N with a symmetric numerator, run in direct form on
// two channels with shared coefficients. The saturation stage uses one object to
// interpolate its zero-stuffed input and a second one to decimate its output.
template <int Order>
class RecursiveLowPass
{
public:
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

    // The same steps on a zero-stuffed signal, where of every Factor inputs only the
    // first can be non-zero and the newest such input lies Phase steps back. Numerator
    // terms that meet only zeros would add exact zeros, so leaving them out gives the
    // same output bit for bit.
    template <int Factor, int Phase>
    void processZeroStuffedStereo (double& left, double& right)
    {
        Double2 pair = { left, right };
        pair = zeroStuffedStep<Factor, Phase> (pair);
        left = pair[0];
        right = pair[1];
    }

    template <int Factor, int Phase>
    void processZeroStuffedMono (double& sample)
    {
        sample = zeroStuffedStep<Factor, Phase> (sample);
    }

    // The zero-stuffed step on a left/right pair (Double2) or on channel 1 alone (double).
    template <int Factor, int Phase>
    Double2 zeroStuffedStep (Double2 pair)
    {
        if (position[0] == position[1])
        {
            pair = step<StereoLanes, Factor, Phase> (pair, position[0]);
            position[1] = position[0];
            return pair;
        }
        // only after mono calls: the channels' histories are out of step
        return Double2 { step<SingleLane<0>, Factor, Phase> (pair[0], position[0]),
                         step<SingleLane<1>, Factor, Phase> (pair[1], position[1]) };
    }

    template <int Factor, int Phase>
    double zeroStuffedStep (double sample)
    {
        return step<SingleLane<0>, Factor, Phase> (sample, position[0]);
    }

    // Decimation by Factor that keeps the first of every Factor outputs, on a pair
    // (Double2) or on channel 1 alone (double). The filter runs as its recursion
    // followed by its numerator (the same transfer function), so the numerator is
    // computed for the kept output only. An object runs either as this decimator or as
    // a plain filter, never as both: the two keep different histories.
    template <std::size_t Factor>
    Double2 decimate (const Double2 (&pairs)[Factor])
    {
        if (position[0] == position[1])
        {
            const Double2 kept = decimateLanes<StereoLanes> (pairs, position[0]);
            position[1] = position[0];
            return kept;
        }
        double left[Factor], right[Factor];
        for (std::size_t k = 0; k < Factor; ++k)
        {
            left[k] = pairs[k][0];
            right[k] = pairs[k][1];
        }
        return Double2 { decimateLanes<SingleLane<0>> (left, position[0]),
                         decimateLanes<SingleLane<1>> (right, position[1]) };
    }

    template <std::size_t Factor>
    double decimate (const double (&samples)[Factor])
    {
        return decimateLanes<SingleLane<0>> (samples, position[0]);
    }

    void clear();

protected:
    // numeratorHalf holds b(0) .. b(Order / 2), denominator holds a(0) .. a(Order).
    RecursiveLowPass (const double* numeratorHalf, const double* denominator);

private:
    // Factor 1: every input may be non-zero.
    template <typename Lanes, int Factor = 1, int Phase = 0>
    typename Lanes::Value step (typename Lanes::Value x, int& channelPosition);

    template <typename Lanes, std::size_t Factor>
    typename Lanes::Value decimateLanes (const typename Lanes::Value (&x)[Factor], int& channelPosition);

    // Whether input k steps back may be non-zero.
    template <int Factor, int Phase>
    static constexpr bool mayBeNonZero (int k)
    {
        return k % Factor == Phase;
    }

    // Coefficients, each stored for both lanes so a stereo step reads them ready-made.
    alignas (16) double b[static_cast<std::size_t> (taps)][2];
    alignas (16) double a[static_cast<std::size_t> (taps)][2];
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
template <typename Lanes, int Factor, int Phase>
inline typename Lanes::Value RecursiveLowPass<Order>::step (typename Lanes::Value x, int& channelPosition)
{
    using Value = typename Lanes::Value;
    const int newest = channelPosition == 0 ? taps - 1 : channelPosition - 1;
    Lanes::store (inputs[newest], x);
    Lanes::store (inputs[newest + taps], x);
    const double (*in)[2] = inputs + newest;       // in[k] = x[n-k], k = 0 .. Order
    const double (*out)[2] = outputs + newest + 1; // out[k] = y[n-1-k], k = 0 .. Order-1

    // The symmetric numerator pairs x[n-k] with x[n-Order+k]; a pair with one possible
    // non-zero input takes that input alone.
    constexpr auto nonZero = mayBeNonZero<Factor, Phase>;
    Value sum {};
    for (int k = 0; k <= (Order - 1) / 2; ++k)
    {
        if (nonZero (k) && nonZero (Order - k))
            sum += Lanes::load (b[k]) * (Lanes::load (in[k]) + Lanes::load (in[Order - k]));
        else if (nonZero (k))
            sum += Lanes::load (b[k]) * Lanes::load (in[k]);
        else if (nonZero (Order - k))
            sum += Lanes::load (b[k]) * Lanes::load (in[Order - k]);
    }
    if (Order % 2 == 0 && nonZero (Order / 2))
        sum += Lanes::load (b[Order / 2]) * Lanes::load (in[Order / 2]);

    // Oldest outputs first so the newest one, which the recursion waits for, comes last.
    for (int k = Order; k > 0; --k)
        sum -= Lanes::load (a[k]) * Lanes::load (out[k - 1]);

    const Value y = sum;
    Lanes::store (outputs[newest], y);
    Lanes::store (outputs[newest + taps], y);
    channelPosition = newest;
    return y;
}

template <int Order>
template <typename Lanes, std::size_t Factor>
inline typename Lanes::Value RecursiveLowPass<Order>::decimateLanes (const typename Lanes::Value (&x)[Factor],
                                                                     int& channelPosition)
{
    using Value = typename Lanes::Value;
    int newest = channelPosition;
    Value kept {};
    for (std::size_t i = 0; i < Factor; ++i)
    {
        newest = newest == 0 ? taps - 1 : newest - 1;
        const double (*w)[2] = outputs + newest; // w[k] = w[n-k], k = 0 .. Order
        Value sum = x[i];
        // Oldest first so the newest value, which the recursion waits for, comes last.
        for (int k = Order; k > 0; --k)
            sum -= Lanes::load (a[k]) * Lanes::load (w[k]);
        Lanes::store (outputs[newest], sum);
        Lanes::store (outputs[newest + taps], sum);
        if (i == 0)
        { // the numerator on the recursion's values, for the kept sub-sample only
            for (int k = 0; k <= (Order - 1) / 2; ++k)
                kept += Lanes::load (b[k]) * (Lanes::load (w[k]) + Lanes::load (w[Order - k]));
            if (Order % 2 == 0)
                kept += Lanes::load (b[Order / 2]) * Lanes::load (w[Order / 2]);
        }
    }
    channelPosition = newest;
    return kept;
}

// 14th order: interpolates and decimates by two around the saturation at rates of
// 68100 Hz and above.
class OversamplingFilter2x : public RecursiveLowPass<14>
{
public:
    OversamplingFilter2x();
};

// 15th order: interpolates and decimates by four around the saturation below 68100 Hz.
class OversamplingFilter4x : public RecursiveLowPass<15>
{
public:
    OversamplingFilter4x();
};
