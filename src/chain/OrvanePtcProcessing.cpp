// The stages pass four-lane values (Double4) between inlined functions only, in a caller
// built for either instruction set; no such value crosses a call, so the compiler's note
// that one would be passed differently on each does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "chain/ChainFrames.h"
#include "chain/ConverterPair.h"
#include "chain/OrvanePtc.h"
#include "chain/Saturation.h"
#include "dsp/FlushToZero.h"

#include <algorithm>
#include <type_traits>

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

// n values times a gain, into `out` or in place (out == in): one pass over plain doubles,
// which the compiler runs four at a time.
// In place, the first `leading` of them take leadingGain before gain.
inline void withGain (const double* in, int n, double gain, double* out, int leading = 0, double leadingGain = 1.0)
{
    if (out == in)
    {
        for (int j = 0; j < leading; ++j)
            out[j] = out[j] * leadingGain * gain;
        for (int j = leading; j < n; ++j)
            out[j] *= gain;
    }
    else
        for (int j = 0; j < n; ++j)
            out[j] = in[j] * gain;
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

// A block runs in chunks of up to chunkFrames frames; each stage runs over the whole chunk
// before the next one starts, which keeps its state and coefficients at hand. Every
// sample still takes the same steps in the same order as it would frame by frame (the
// program equaliser's pairs on the oversampled path are a frame's own two samples), so
// neither the block sizes nor the chunk edges change the output.
struct OrvanePtc::Chunk
{
    int start;     // of the chunk within the block
    int size;      // frames in the chunk
    int lastIndex; // of the block's last frame within the chunk; size or more when it lies beyond
};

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

double OrvanePtc::midRangeShortcutGain() const
{
    if (! meqActive || meqFade.running || ! meqLow.isPureGain() || ! meqMid.isPureGain() || ! meqHigh.isPureGain())
        return 0.0;
    return meqMakeUpGain * meqLow.pureGain() * meqMid.pureGain() * meqHigh.pureGain();
}

// A settled stage gives its output alone: it then runs in place on the frames, with no
// copy of its input kept for a mix.
// The frames before `scaled` run as one gain, shortcutGain (left out when 1).
template <int EqSamples, typename Frame>
inline void OrvanePtc::midRangeStage (double* frames, const Chunk& chunk, int scaled, double shortcutGain)
{
    constexpr int lanes = Frame::lanes;
    if (shortcutGain != 1.0)
        for (int j = 0; j < scaled * EqSamples * lanes; ++j)
            frames[j] *= shortcutGain;
    if (! meqActive)
        return;
    using Value = typename Frame::Value;
    Value wet[static_cast<std::size_t> (chunkFrames * EqSamples)];
    const int first = scaled * EqSamples, count = (chunk.size - scaled) * EqSamples;
    Value* const values = meqFade.running ? wet : reinterpret_cast<Value*> (frames) + first;
    withGain (frames + first * lanes, count * lanes, meqMakeUpGain, reinterpret_cast<double*> (values));
    for (int j = 0; j < count; j += framesPerRun * EqSamples)
    {
        Value* run = values + j;
        const int length = std::min (framesPerRun * EqSamples, count - j);
        meqLow.processRun (run, length);
        meqMid.processRun (run, length);
        meqHigh.processRun (run, length);
    }
    if (values != wet)
        return;
    for (int j = 0; j < count; ++j)
    {
        double* slot = frames + (first + j) * lanes;
        Frame x = Frame::at (slot);
        mixStage (meqFade, meqActive, x, Frame::of (wet[j]), first + j == chunk.lastIndex * EqSamples + EqSamples - 1);
        x.storeAt (slot);
    }
}

// Only the first of a frame's equaliser samples is mixed and goes on; the others keep the
// filter's history and advance the fade.
// Settled, it takes the gain of the frames before `scaled` before its own (see
// chunkStagesRun).
template <int EqSamples, typename Frame>
inline void OrvanePtc::programStage (double* frames, const Chunk& chunk, int scaled, double scaledGain)
{
    using Value = typename Frame::Value;
    constexpr int lanes = Frame::lanes;
    Value wet[static_cast<std::size_t> (chunkFrames * EqSamples)];
    Value* const values = eqpFade.running ? wet : reinterpret_cast<Value*> (frames);
    withGain (frames, chunk.size * EqSamples * lanes, eqpMakeUpGain, reinterpret_cast<double*> (values),
              scaled * EqSamples * lanes, scaledGain);
    // A frame's pair of samples always makes one pair of the two-step recursion.
    if constexpr (EqSamples == 2)
        eqp.processPairsKeepingFirst (values, chunk.size);
    else
        eqp.processRun (values, chunk.size);
    if (values != wet)
        return;
    for (int i = 0; i < chunk.size; ++i)
    {
        const bool last = i == chunk.lastIndex;
        double* slot = frames + i * EqSamples * lanes;
        Frame x = Frame::at (slot);
        mixStage (eqpFade, eqpActive, x, Frame::of (wet[i * EqSamples]), last && EqSamples == 1);
        x.storeAt (slot);
        for (int k = 1; k < EqSamples; ++k)
            advanceOnly (eqpFade, eqpActive, last && k == EqSamples - 1);
    }
}

template <int EqSamples, typename Frame>
void OrvanePtc::chunkStages (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd)
{
    if (instructionSet == InstructionSet::avx)
        chunkStagesAvx<EqSamples, Frame> (buffers, frames, chunk, shortcutGain, shortcutEnd);
    else
        chunkStagesSse2<EqSamples, Frame> (buffers, frames, chunk, shortcutGain, shortcutEnd);
}

template <int EqSamples, typename Frame>
void OrvanePtc::chunkStagesSse2 (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd)
{
    chunkStagesRun<EqSamples, Frame, false> (buffers, frames, chunk, shortcutGain, shortcutEnd);
}

template <int EqSamples, typename Frame>
void OrvanePtc::chunkStagesAvx (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd)
{
    chunkStagesRun<EqSamples, Frame, true> (buffers, frames, chunk, shortcutGain, shortcutEnd);
}

template <int EqSamples, typename Frame, bool FourLanes>
inline void OrvanePtc::chunkStagesRun (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd)
{
    // The frames that the mid-range stage runs as one gain; a program stage that runs in
    // place takes that gain in the same pass as its own make-up gain.
    const int scaled = std::clamp (shortcutEnd - chunk.start, 0, chunk.size);
    const bool gainWithProgram = eqpActive && ! eqpFade.running && scaled > 0;
    midRangeStage<EqSamples, Frame> (frames, chunk, scaled, gainWithProgram ? 1.0 : shortcutGain);
    if (eqpActive)
        programStage<EqSamples, Frame> (frames, chunk, gainWithProgram ? scaled : 0, shortcutGain);
    if (saturationActive)
        saturationStage<2 * EqSamples, Frame, FourLanes> (frames, chunk);
    buffers.writeRun (chunk.start, chunk.size, frames, EqSamples * Frame::lanes);
}

// Zero-stuffing to Factor times the rate, the curve between emphasis and de-emphasis,
// the high-pass, and decimation back by keeping the first sub-sample.
template <int Factor, typename Frame, bool FourLanes>
inline void OrvanePtc::saturationStage (double* frames, const Chunk& chunk)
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
    // A frame's first sample, of the equalisers' Factor / 2.
    constexpr int stride = Factor / 2 * Frame::lanes;
    const int n = chunk.size;
    Value values[chunkFrames];
    Value subSamples[static_cast<std::size_t> (chunkFrames * Factor)];
    for (int i = 0; i < n; ++i)
        values[i] = LanesOf<Value>::load (frames + i * stride) * static_cast<double> (Factor);
    // The stages between the rate converters are short recursions, each waiting on its
    // last output: taken a few sub-samples at a time, they run side by side. The
    // decimator follows one such part behind the interpolator, in the same steps.
    constexpr int subSamplesPerPart = 8;
    constexpr int framesPerPart = subSamplesPerPart / Factor;
    const auto innerStages = [this] (Value* part, int length)
    {
        lowEmphasis.emphasise (part, length);
        highEmphasis.emphasise (part, length);
        saturate (part, length);
        lowEmphasis.deemphasise (part, length);
        highEmphasis.deemphasise (part, length);
        highPass.filter (part, length);
    };
    constexpr int order = std::decay_t<decltype (upsampler)>::order;
    ConverterPair<order, Factor, Value, chunkFrames, framesPerPart>::template run<FourLanes> (
        upsampler, downsampler, values, subSamples, values, n, [&innerStages] (Value* part, int partFrames)
        {
            // A full part with its length fixed here, so that each stage's loop unrolls.
            if (partFrames == framesPerPart)
                innerStages (part, subSamplesPerPart);
            else
                innerStages (part, partFrames * Factor); });
    for (int i = 0; i < n; ++i)
    {
        Frame x = Frame::at (frames + i * stride);
        mixStage (saturationFade, saturationActive, x, Frame::of (values[i]), i == chunk.lastIndex);
        x.storeAt (frames + i * stride);
    }
}

template <typename Frame>
void OrvanePtc::processBaseRate (const typename Frame::Buffers& buffers, int numSamples)
{
    // The last two samples of a block always pass through the sections, to keep their
    // histories.
    const double midRangeGain = midRangeShortcutGain();
    const int midRangeGainEnd = midRangeGain != 0.0 ? numSamples - 2 : 0;
    for (int start = 0; start < numSamples; start += chunkFrames)
    {
        const Chunk chunk { start, std::min (chunkFrames, numSamples - start), numSamples - 1 - start };
        alignas (16) double frames[chunkFrames * Frame::lanes];
        buffers.readRun (start, chunk.size, frames);
        chunkStages<1, Frame> (buffers, frames, chunk, midRangeGain, midRangeGainEnd);
    }
}

// The equalisers run on the interpolated pair u0, u1 of each frame at twice the rate; only
// u0 goes on to the saturation and the output.
template <typename Frame>
void OrvanePtc::processOversampled (const typename Frame::Buffers& buffers, int numSamples)
{
    // The last pair of a block always passes through the sections, to keep their
    // histories.
    const double midRangeGain = midRangeShortcutGain();
    const int midRangeGainEnd = midRangeGain != 0.0 ? numSamples - 1 : 0;
    for (int start = 0; start < numSamples; start += chunkFrames)
    {
        const Chunk chunk { start, std::min (chunkFrames, numSamples - start), numSamples - 1 - start };
        alignas (16) double frames[chunkFrames * 2 * Frame::lanes];
        buffers.interpolateRun (instructionSet, start, chunk.size, eqUpsamplerLeft, eqUpsamplerRight, frames);
        chunkStages<2, Frame> (buffers, frames, chunk, midRangeGain, midRangeGainEnd);
    }
}
