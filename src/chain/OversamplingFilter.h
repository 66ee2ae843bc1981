#pragma once

#include "dsp/StereoLanes.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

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

    // Interpolation by Factor of n frames of a left/right pair (Double2) or of channel 1
    // (double): frame i followed by Factor - 1 zeros is filtered into out[i * Factor] ...
    // out[i * Factor + Factor - 1]. Numerator terms that meet only the stuffed zeros would
    // add exact zeros, so leaving them out gives the plain filter's output bit for bit.
    // Both inline into their caller, which may be built for another instruction set.
    template <int Factor, typename Value>
    [[gnu::always_inline]] void interpolateRun (const Value* x, int n, Value* out);

    // Decimation by Factor of n frames (x[i * Factor] ... x[i * Factor + Factor - 1])
    // that keeps the first of every Factor outputs. The filter runs as its recursion
    // followed by its numerator (the same transfer function), so the numerator is
    // computed for the kept output only. An object runs either as this decimator or as
    // an interpolator or plain filter, never as both: the two keep different histories.
    template <int Factor, typename Value>
    [[gnu::always_inline]] void decimateRun (const Value* x, int n, Value* kept);

    void clear();

protected:
    // numeratorHalf holds b(0) .. b(Order / 2), denominator holds a(0) .. a(Order).
    RecursiveLowPass (const double* numeratorHalf, const double* denominator);

private:
    // Factor 1: every input may be non-zero.
    template <typename Lanes, int Factor = 1, int Phase = 0>
    typename Lanes::Value step (typename Lanes::Value x, int& channelPosition);

    // One step on histories laid out newest first: x goes to in[0] and the output to
    // out[0]; in[k] and out[k] hold the values k steps back. Of every Factor inputs only
    // the first can be non-zero, and the newest such input lies Phase steps back.
    template <typename Lanes, int Factor, int Phase>
    typename Lanes::Value stepAt (typename Lanes::Value x, double (*in)[2], double (*out)[2]) const;

    // The frame of a zero-stuffed run: Factor steps from Phase on, moving top down.
    template <typename Lanes, int Factor, int Phase = 0>
    void stuffedSteps (typename Lanes::Value x, double (*in)[2], double (*out)[2], int& top,
                       typename Lanes::Value* results) const;

    // The decimator's frame: Factor steps of the recursion from Phase on, moving top
    // down; returns the kept output, the numerator on the first step's values.
    template <typename Lanes, int Factor, int Phase = 0>
    typename Lanes::Value decimatedFrame (const typename Lanes::Value* x, double (*w)[2], int& top) const;

    // The decimator's halves: the recursion into w[0] and the numerator on w.
    template <typename Lanes>
    typename Lanes::Value recursionAt (typename Lanes::Value x, double (*w)[2]) const;
    template <typename Lanes>
    typename Lanes::Value numeratorAt (const double (*w)[2]) const;

    // A run works on linear histories, newest first, with the run's steps in front of
    // the last `taps` values; these move the channels a Value covers between them and
    // the rings, the rings starting over at position 0.
    static constexpr int runFrames = 64;
    template <typename Value>
    void ringToLinear (const double (*ring)[2], double (*linear)[2]) const;
    template <typename Value>
    void linearToRing (const double (*linear)[2], double (*ring)[2]) const;
    template <typename Value>
    void restartPositions();
    template <typename Value>
    static constexpr int lanesOf = std::is_same_v<Value, Double2> ? 2 : 1;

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
    const int newest = channelPosition == 0 ? taps - 1 : channelPosition - 1;
    const typename Lanes::Value y = stepAt<Lanes, Factor, Phase> (x, inputs + newest, outputs + newest);
    Lanes::store (inputs[newest + taps], x);
    Lanes::store (outputs[newest + taps], y);
    channelPosition = newest;
    return y;
}

template <int Order>
template <typename Lanes, int Factor, int Phase>
inline typename Lanes::Value RecursiveLowPass<Order>::stepAt (typename Lanes::Value x, double (*in)[2],
                                                              double (*out)[2]) const
{
    using Value = typename Lanes::Value;
    Lanes::store (in[0], x);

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
        sum -= Lanes::load (a[k]) * Lanes::load (out[k]);

    Lanes::store (out[0], sum);
    return sum;
}

template <int Order>
template <typename Lanes, int Factor, int Phase>
inline void RecursiveLowPass<Order>::stuffedSteps (typename Lanes::Value x, double (*in)[2], double (*out)[2],
                                                   int& top, typename Lanes::Value* results) const
{
    --top;
    results[Phase] = stepAt<Lanes, Factor, Phase> (Phase == 0 ? x : typename Lanes::Value {}, in + top, out + top);
    if constexpr (Phase + 1 < Factor)
        stuffedSteps<Lanes, Factor, Phase + 1> (x, in, out, top, results);
}

template <int Order>
template <typename Lanes, int Factor, int Phase>
inline typename Lanes::Value RecursiveLowPass<Order>::decimatedFrame (const typename Lanes::Value* x, double (*w)[2],
                                                                      int& top) const
{
    --top;
    recursionAt<Lanes> (x[Phase], w + top);
    typename Lanes::Value kept {};
    if constexpr (Phase == 0)
        kept = numeratorAt<Lanes> (w + top);
    if constexpr (Phase + 1 < Factor)
        decimatedFrame<Lanes, Factor, Phase + 1> (x, w, top);
    return kept;
}

template <int Order>
template <typename Lanes>
inline typename Lanes::Value RecursiveLowPass<Order>::recursionAt (typename Lanes::Value x, double (*w)[2]) const
{
    typename Lanes::Value sum = x;
    // Oldest first so the newest value, which the recursion waits for, comes last.
    for (int k = Order; k > 0; --k)
        sum -= Lanes::load (a[k]) * Lanes::load (w[k]);
    Lanes::store (w[0], sum);
    return sum;
}

template <int Order>
template <typename Lanes>
inline typename Lanes::Value RecursiveLowPass<Order>::numeratorAt (const double (*w)[2]) const
{
    typename Lanes::Value kept {};
    for (int k = 0; k <= (Order - 1) / 2; ++k)
        kept += Lanes::load (b[k]) * (Lanes::load (w[k]) + Lanes::load (w[Order - k]));
    if (Order % 2 == 0)
        kept += Lanes::load (b[Order / 2]) * Lanes::load (w[Order / 2]);
    return kept;
}

template <int Order>
template <typename Value>
inline void RecursiveLowPass<Order>::ringToLinear (const double (*ring)[2], double (*linear)[2]) const
{
    for (int lane = 0; lane < lanesOf<Value>; ++lane)
        for (int k = 0; k < taps; ++k)
            linear[k][lane] = ring[position[lane] + k][lane];
}

template <int Order>
template <typename Value>
inline void RecursiveLowPass<Order>::linearToRing (const double (*linear)[2], double (*ring)[2]) const
{
    for (int lane = 0; lane < lanesOf<Value>; ++lane)
        for (int k = 0; k < taps; ++k)
            ring[k][lane] = ring[k + taps][lane] = linear[k][lane];
}

template <int Order>
template <typename Value>
inline void RecursiveLowPass<Order>::restartPositions()
{
    for (int lane = 0; lane < lanesOf<Value>; ++lane)
        position[lane] = 0;
}

template <int Order>
template <int Factor, typename Value>
inline void RecursiveLowPass<Order>::interpolateRun (const Value* x, int n, Value* out)
{
    using Lanes = LanesOf<Value>;
    alignas (16) double in[static_cast<std::size_t> (taps + Factor * runFrames)][2];
    alignas (16) double y[static_cast<std::size_t> (taps + Factor * runFrames)][2];
    for (int start = 0; start < n; start += runFrames)
    {
        const int frames = std::min (runFrames, n - start);
        int top = frames * Factor;
        ringToLinear<Value> (outputs, y + top);
        ringToLinear<Value> (inputs, in + top);
        for (int i = start; i < start + frames; ++i)
            stuffedSteps<Lanes, Factor> (x[i], in, y, top, out + i * Factor);
        linearToRing<Value> (in, inputs);
        linearToRing<Value> (y, outputs);
        restartPositions<Value>();
    }
}

template <int Order>
template <int Factor, typename Value>
inline void RecursiveLowPass<Order>::decimateRun (const Value* x, int n, Value* kept)
{
    using Lanes = LanesOf<Value>;
    alignas (16) double w[static_cast<std::size_t> (taps + Factor * runFrames)][2];
    for (int start = 0; start < n; start += runFrames)
    {
        const int frames = std::min (runFrames, n - start);
        int top = frames * Factor;
        ringToLinear<Value> (outputs, w + top);
        for (int i = start; i < start + frames; ++i)
            kept[i] = decimatedFrame<Lanes, Factor> (x + i * Factor, w, top);
        linearToRing<Value> (w, outputs);
        restartPositions<Value>();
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
