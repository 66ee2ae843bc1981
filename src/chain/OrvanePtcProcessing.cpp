#include "chain/ChainFrames.h"
#include "chain/OrvanePtc.h"
#include "chain/Saturation.h"
#include "dsp/FlushToZero.h"

#include <type_traits>
#include <utility>

namespace
{

// Mixes a stage's output into the signal while its fade runs; a settled stage gives
// its output alone. Returns with `active` cleared when the stage has faded out.
template <typename Frame>
inline void mixStage (StageFade& fade, bool& active, Frame& signal, const Frame& wet, bool lastOfBlock)
{
    if (! fade.running)
    {
        signal = wet;
        return;
    }
    if (fade.advance (lastOfBlock))
        active = false;
    signal = Frame::mix (fade, signal, wet);
}

// Calls f with std::integral_constant<int, k> for k = 0 ... Count - 1, so that each
// call can take k as a template argument.
template <typename F, int... K>
inline void forEachIndex (F&& f, std::integer_sequence<int, K...>)
{
    (f (std::integral_constant<int, K> {}), ...);
}

template <int Count, typename F>
inline void forEachPhase (F&& f)
{
    forEachIndex (f, std::make_integer_sequence<int, Count> {});
}

// An advance without a mix, for the dropped second sample of a pair.
inline void advanceOnly (StageFade& fade, bool& active, bool lastOfBlock)
{
    if (fade.running && fade.advance (lastOfBlock))
        active = false;
}

} // namespace

void OrvanePtc::processStereoBlock (float* left, float* right, int numSamples)
{
    processBlock<StereoFrame> (StereoFrame::Buffers { left, right }, numSamples);
}

void OrvanePtc::processMonoBlock (float* samples, int numSamples)
{
    processBlock<MonoFrame> (MonoFrame::Buffers { samples }, numSamples);
}

template <typename Frame>
void OrvanePtc::processBlock (const typename Frame::Buffers& buffers, int numSamples)
{
    if (numSamples <= 0)
        return;
    const ScopedFlushToZero flushToZero;
    if (eqOversampled)
        processOversampled<Frame> (buffers, numSamples);
    else
        processBaseRate<Frame> (buffers, numSamples);

    // Every recursion here feeds a non-finite value straight through to the output, so
    // checking the output is enough to catch a poisoned state.
    if (! buffers.allFinite (numSamples))
    {
        clearState();
        buffers.silence (numSamples);
    }
}

template <typename Frame>
Frame OrvanePtc::midRangeWet (const Frame& dry)
{
    Frame wet = dry.scaled (meqMakeUpGain);
    wet.through (meqLow);
    wet.through (meqMid);
    wet.through (meqHigh);
    return wet;
}

double OrvanePtc::midRangeShortcutGain() const
{
    if (! meqActive || meqFade.running || ! meqLow.isPureGain() || ! meqMid.isPureGain() || ! meqHigh.isPureGain())
        return 0.0;
    return meqMakeUpGain * meqLow.pureGain() * meqMid.pureGain() * meqHigh.pureGain();
}

// Zero-stuffing to Factor times the rate, the curve between emphasis and de-emphasis,
// the high-pass, and decimation back by keeping the first sub-sample.
template <int Factor, typename Frame>
Frame OrvanePtc::saturationWet (const Frame& dry)
{
    static_assert (Factor == 2 || Factor == 4, "the saturation runs at two or four times the rate");
    auto& upsampler = [this]() -> auto&
    {
        if constexpr (Factor == 4)
            return satUpsampler4x;
        else
            return satUpsampler2x;
    }
    ();
    auto& downsampler = [this]() -> auto&
    {
        if constexpr (Factor == 4)
            return satDownsampler4x;
        else
            return satDownsampler2x;
    }
    ();

    using Value = typename Frame::Value;
    Value subSamples[static_cast<std::size_t> (Factor)];
    const Value x = dry.value() * static_cast<double> (Factor);
    forEachPhase<Factor> ([&] (auto phase)
                          {
        constexpr int k = decltype (phase)::value;
        subSamples[k] = upsampler.template zeroStuffedStep<Factor, k> (k == 0 ? x : Value {}); });
    // Each stage between the rate converters runs over all sub-samples at once, its
    // state held in registers.
    lowEmphasis.emphasise (subSamples);
    highEmphasis.emphasise (subSamples);
    for (Value& s : subSamples)
        saturate (s);
    lowEmphasis.deemphasise (subSamples);
    highEmphasis.deemphasise (subSamples);
    highPass.filter (subSamples);
    return Frame::of (downsampler.decimate (subSamples));
}

template <typename Frame>
void OrvanePtc::processBaseRate (const typename Frame::Buffers& buffers, int numSamples)
{
    // The last two samples of a block always pass through the sections, to keep their
    // histories.
    const double midRangeGain = midRangeShortcutGain();
    const int midRangeGainEnd = midRangeGain != 0.0 ? numSamples - 2 : 0;
    for (int i = 0; i < numSamples; ++i)
    {
        const bool last = i == numSamples - 1;
        Frame x = buffers.read (i);
        if (i < midRangeGainEnd)
            x = x.scaled (midRangeGain);
        else if (meqActive)
            mixStage (meqFade, meqActive, x, midRangeWet (x), last);
        if (eqpActive)
        {
            Frame wet = x.scaled (eqpMakeUpGain);
            wet.through (eqp);
            mixStage (eqpFade, eqpActive, x, wet, last);
        }
        if (saturationActive)
            mixStage (saturationFade, saturationActive, x, saturationWet<2> (x), last);
        buffers.write (i, x);
    }
}

// The equalisers run on the interpolated pair u0, u1 at twice the rate; only u0 goes on
// to the saturation and the output.
template <typename Frame>
void OrvanePtc::processOversampled (const typename Frame::Buffers& buffers, int numSamples)
{
    // The last pair of a block always passes through the sections, to keep their
    // histories.
    const double midRangeGain = midRangeShortcutGain();
    const int midRangeGainEnd = midRangeGain != 0.0 ? numSamples - 1 : 0;
    for (int i = 0; i < numSamples; ++i)
    {
        const bool last = i == numSamples - 1;
        Frame u0, u1;
        buffers.interpolate (i, eqUpsamplerLeft, eqUpsamplerRight, u0, u1);
        if (i < midRangeGainEnd)
        {
            u0 = u0.scaled (midRangeGain);
            u1 = u1.scaled (midRangeGain);
        }
        else if (meqActive)
        {
            Frame wet0 = u0.scaled (meqMakeUpGain), wet1 = u1.scaled (meqMakeUpGain);
            wet0.through (meqLow);
            wet1.through (meqLow);
            wet0.through (meqMid);
            wet1.through (meqMid);
            wet0.through (meqHigh);
            wet1.through (meqHigh);
            mixStage (meqFade, meqActive, u0, wet0, false);
            mixStage (meqFade, meqActive, u1, wet1, last);
        }
        if (eqpActive)
        {
            Frame wet0 = u0.scaled (eqpMakeUpGain), wet1 = u1.scaled (eqpMakeUpGain);
            throughInTurn (eqp, wet0, wet1);
            mixStage (eqpFade, eqpActive, u0, wet0, false);
            advanceOnly (eqpFade, eqpActive, last);
        }
        if (saturationActive)
            mixStage (saturationFade, saturationActive, u0, saturationWet<4> (u0), last);
        buffers.write (i, u0);
    }
}
