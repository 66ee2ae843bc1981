#pragma once

#include "chain/OversamplingFilter.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

// An interpolator and a decimator of one filter design over a chunk of frames, for a
// stage that runs between them: the decimator follows LagFrames frames behind the
// interpolator, and each of its steps runs in the same instructions as a step of the
// interpolator, both filters' values side by side in the lanes of one register (four
// lanes for a left/right pair, two for one channel). Both filters have the same
// recursion, and every lane takes exactly the steps it would take alone, so running the
// two together gives the results of running them apart, bit for bit.
//
// Interpolation by Factor: frame i followed by Factor - 1 zeros is filtered into
// out[i * Factor] ... out[i * Factor + Factor - 1]. Decimation by Factor of frames of
// Factor sub-samples keeps the first output of each: the filter runs as its recursion
// followed by its numerator, so the numerator is computed for the kept output only.
// An object runs either as an interpolator or as a decimator, never as both: the two keep
// different histories.
//
// For the chunk the histories are laid out linear, newest first, in slots that hold the
// interpolator's value and then the decimator's; the decimator's history starts
// LagFrames frames further down, so that a step taken together writes one slot. Each
// filter's histories return to its rings when the chunk ends (finish).
template <int Order, int Factor, typename Value, int MaxFrames, int LagFrames>
class ConverterPair
{
public:
    using Filter = RecursiveLowPass<Order>;

    // Interpolates n frames (at most MaxFrames) of x into subSamples, hands each part of
    // LagFrames frames' sub-samples (fewer at the end) to between (part, frames) once
    // interpolated, to change in place, and decimates what between leaves into kept.
    // kept may be x: a frame is kept only after it has been interpolated. Together: the
    // two filters in the same steps, for code built for four-lane registers; apart, with
    // the same results, where a four-lane step would only cost the joining of the lanes.
    template <bool Together, typename Between>
    [[gnu::always_inline]] static void run (Filter& interpolator, Filter& decimator, const Value* x, Value* subSamples,
                                            Value* kept, int n, Between&& between)
    {
        ConverterPair pair (interpolator, decimator, n);
        if constexpr (! Together)
        {
            pair.interpolate (x, n, subSamples);
            for (int i = 0; i < n; i += LagFrames)
                between (subSamples + i * Factor, std::min (LagFrames, n - i));
            pair.decimate (subSamples, n, kept);
            pair.finish();
            return;
        }
        pair.interpolate (x, std::min (LagFrames, n), subSamples);
        for (int i = 0; i < n; i += LagFrames)
        {
            const int frames = std::min (LagFrames, n - i);
            Value* part = subSamples + i * Factor;
            between (part, frames);
            const int next = i + LagFrames;
            const int alongside = std::clamp (n - next, 0, frames);
            pair.interpolateAndDecimate (x + next, subSamples + next * Factor, part, kept + i, alongside);
            pair.decimate (part + alongside * Factor, frames - alongside, kept + i + alongside);
        }
        pair.finish();
    }

private:
    // Takes over both filters' histories for a chunk of `frames` frames.
    ConverterPair (Filter& interpolatorToUse, Filter& decimatorToUse, int frames)
        : interpolator (interpolatorToUse), decimator (decimatorToUse), interpolatorSlot (lag + frames * Factor),
          decimatorSlot (frames * Factor)
    {
        interpolator.template ringToLinear<Value, width> (interpolator.outputs, history[interpolatorSlot]);
        interpolator.template ringToLinear<Value, 2> (interpolator.inputs, inputs[interpolatorSlot]);
        decimator.template ringToLinear<Value, width> (decimator.outputs, history[decimatorSlot] + lanes);
    }

    // Hands the histories back to the filters.
    void finish()
    {
        interpolator.template linearToRing<Value, width> (history[interpolatorSlot], interpolator.outputs);
        interpolator.template linearToRing<Value, 2> (inputs[interpolatorSlot], interpolator.inputs);
        decimator.template linearToRing<Value, width> (history[decimatorSlot] + lanes, decimator.outputs);
    }

    // The interpolator alone, over its lead (or all frames, apart).
    [[gnu::always_inline]] void interpolate (const Value* x, int frames, Value* out)
    {
        int top = interpolatorSlot;
        for (int i = 0; i < frames; ++i)
            interpolatorFrame (x[i], out + i * Factor, top);
        interpolatorSlot = top;
    }

    // The decimator alone, over the frames the interpolator has gone ahead by at the end
    // (or all frames, apart).
    [[gnu::always_inline]] void decimate (const Value* x, int frames, Value* kept)
    {
        int top = decimatorSlot;
        for (int i = 0; i < frames; ++i)
            kept[i] = decimatorFrame (x + i * Factor, top);
        decimatorSlot = top;
    }

    // Both, the decimator LagFrames frames behind: interpolation of `frames` frames of x
    // into out, decimation of as many frames of subSamples into kept. Their newest slots
    // meet once the interpolator has taken its lead.
    [[gnu::always_inline]] void interpolateAndDecimate (const Value* x, Value* out, const Value* subSamples, Value* kept,
                                                        int frames)
    {
        if (frames == 0)
            return;
        int top = interpolatorSlot;
        for (int i = 0; i < frames; ++i)
            kept[i] = bothFrame (x[i], out + i * Factor, subSamples + i * Factor, top);
        interpolatorSlot = decimatorSlot = top;
    }

    using Lanes = LanesOf<Value>;
    static constexpr int lanes = std::is_same_v<Value, Double2> ? 2 : 1;
    // A slot: the interpolator's lanes, then the decimator's.
    static constexpr int width = 2 * lanes;
    using Both = std::conditional_t<lanes == 2, Double4, Double2>;
    using BothLanes = std::conditional_t<lanes == 2, QuadLanes, StereoLanes>;
    static constexpr int lag = LagFrames * Factor;
    static constexpr std::size_t slots = static_cast<std::size_t> (lag + MaxFrames * Factor + Filter::taps);

    static Both join (Value interpolated, Value decimated)
    {
        if constexpr (lanes == 2)
            return __builtin_shufflevector (interpolated, decimated, 0, 1, 2, 3);
        else
            return Both { interpolated, decimated };
    }

    static Value interpolatorPart (Both both)
    {
        if constexpr (lanes == 2)
            return __builtin_shufflevector (both, both, 0, 1);
        else
            return both[0];
    }

    // One frame's Factor steps from Phase on, moving the newest slot, top, down; the
    // callers keep it in a register over their frames.
    template <int Phase = 0>
    [[gnu::always_inline]] void interpolatorFrame (Value x, Value* out, int& top)
    {
        double* in = inputs[--top];
        double* slot = history[top];
        Lanes::store (in, Phase == 0 ? x : Value {});
        const Value y = interpolator.template recursion<Lanes, width> (
            interpolator.template stuffedNumerator<Lanes, Factor, Phase, 2> (in), slot);
        Lanes::store (slot, y);
        out[Phase] = y;
        if constexpr (Phase + 1 < Factor)
            interpolatorFrame<Phase + 1> (x, out, top);
    }

    template <int Phase = 0>
    [[gnu::always_inline]] Value decimatorFrame (const Value* x, int& top)
    {
        double* slot = history[--top] + lanes;
        Lanes::store (slot, decimator.template recursion<Lanes, width> (x[Phase], slot));
        Value kept {};
        if constexpr (Phase == 0)
            kept = decimator.template numerator<Lanes, width> (slot);
        if constexpr (Phase + 1 < Factor)
            decimatorFrame<Phase + 1> (x, top);
        return kept;
    }

    // Both filters share their denominator, so the interpolator's serves the two; they
    // share their newest slot too.
    template <int Phase = 0>
    [[gnu::always_inline]] Value bothFrame (Value x, Value* out, const Value* subSamples, int& top)
    {
        double* in = inputs[--top];
        double* slot = history[top];
        Lanes::store (in, Phase == 0 ? x : Value {});
        const Both start = join (interpolator.template stuffedNumerator<Lanes, Factor, Phase, 2> (in), subSamples[Phase]);
        const Both y = interpolator.template recursion<BothLanes, width> (start, slot);
        BothLanes::store (slot, y);
        out[Phase] = interpolatorPart (y);
        Value kept {};
        if constexpr (Phase == 0)
            kept = decimator.template numerator<Lanes, width> (slot + lanes);
        if constexpr (Phase + 1 < Factor)
            bothFrame<Phase + 1> (x, out, subSamples, top);
        return kept;
    }

    Filter& interpolator;
    Filter& decimator;
    // The slots the filters' newest values lie in.
    int interpolatorSlot;
    int decimatorSlot;
    alignas (32) double history[slots][static_cast<std::size_t> (width)];
    alignas (16) double inputs[slots][2];
};
