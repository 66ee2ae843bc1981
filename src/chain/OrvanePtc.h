#pragma once

#include "chain/ChainParameterBlock.h"
#include "chain/EmphasisFilter.h"
#include "chain/HalfBandFilter.h"
#include "chain/OrvaneHighPass.h"
#include "chain/OversamplingFilter.h"
#include "chain/StageFade.h"
#include "dsp/FxBase.h"
#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

// The whole tone path: the mid-range equaliser (three sections), the program equaliser
// and the saturation stage, in that order, each crossfaded in and out over 25 ms, run in
// double precision over the host's float buffers. Below 68100 Hz the equalisers run at
// twice and the saturation at four times the host rate, from 68100 Hz on at the host rate
// and twice it.
//
// How the owner drives it (all on the audio thread; nothing here allocates or locks):
//  - setSampleRate (host rate), then start (values) with a complete setting: every
//    signal history cleared, every value handed over, every stage at its switch at once.
//  - While it runs: moveModule (module, values) hands a module its values from a complete
//    setting, which it glides to over its own ramp; switchStage (stage, on) fades a stage
//    in or out over 25 ms from wherever it stands.
//  - Per block: processStereoBlock (left, right, n) or processMonoBlock (samples, n).
// Every block runs with flush-to-zero and denormals-are-zero set (ScopedFlushToZero), so
// decaying recursions reach exact zero without a flush of their own.
// A block whose output turns out non-finite (NaN or infinity in the input or in the
// filters) is replaced by silence and all signal history is cleared, so the next block
// of normal input is processed normally.
class OrvanePtc final : public FxBase
{
public:
    using Values = ChainParameterBlock::Values;
    // The modules whose coefficients follow the parameter block.
    enum class Module
    {
        meqLow,
        meqMid,
        meqHigh,
        eqp
    };

    OrvanePtc();
    ~OrvanePtc() override;
    OrvanePtc (const OrvanePtc&) = delete;
    OrvanePtc& operator= (const OrvanePtc&) = delete;

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    // Every equaliser module recomputes its coefficients from the values it holds.
    void updateCoefficients() override;

    // Stores the value in the parameter block and the clamped value in the module field
    // behind it; an on/off entry sets its stage's fade target (and, when on, marks the
    // stage active). Neither recomputes coefficients nor starts a fade.
    void setParameter (int index, float value) override;

    // A complete setting at once, as after prepare-to-play: reset, every value handed
    // over, every coefficient computed, each stage at its switch (above 0 is on) without
    // a fade.
    void start (const Values& values);
    // Hands a module its entries of a complete setting. A module of a running stage
    // recomputes its coefficients and glides to them over its own ramp; one of a stage
    // that is off only keeps the values, from which switching the stage on rebuilds it.
    void moveModule (Module module, const Values& values);
    // Switches the stage of an on/off entry (meqOn, eqpOn, saturationOn): a 25 ms fade
    // from wherever the stage stands; switching on rebuilds the stage's modules from the
    // parameter block with cleared state.
    void switchStage (ChainParameterBlock::Index stageSwitch, bool on);

    void processStereoBlock (float* left, float* right, int numSamples) override;
    void processMonoBlock (float* samples, int numSamples) override;

    // Read-only views, for inspection and tests.
    bool isActive (ChainParameterBlock::Index stageSwitch) const;
    const StageFade& getFade (ChainParameterBlock::Index stageSwitch) const;
    bool isEqOversampled() const { return eqOversampled; }
    float getSaturationRate() const { return highPass.sampleRate; }
    const PultecMeq5Low& getMeqLow() const { return meqLow; }
    const PultecMeq5Mid& getMeqMid() const { return meqMid; }
    const PultecMeq5High& getMeqHigh() const { return meqHigh; }
    const PultecEqp1a& getEqp() const { return eqp; }
    const HalfBandFilter& getEqUpsamplerLeft() const { return eqUpsamplerLeft; }

    // The instruction set of the interpolation and the saturation: AVX where the processor
    // has it. Both give the same output; a test may choose SSE2 to compare.
    InstructionSet instructionSet = bestInstructionSet();

    // Make-up gains for the flat loss of the two passive equalisers.
    static constexpr double meqMakeUpGain = 12.475;
    static constexpr double eqpMakeUpGain = 13.1;

private:
    // Start the stage's crossfade toward its fade target; switching on rebuilds the
    // stage's modules from the parameter block with cleared state.
    void switchMeqStage();
    void switchEqpStage();
    void switchSaturationStage();

    // Coefficients of the high-pass and both emphasis filters back to their fixed
    // settings at the rates they already have.
    void resetSaturationModules();

    bool meqActive = false;
    bool eqpActive = false;
    bool saturationActive = false;
    PultecMeq5Low meqLow;
    PultecMeq5Mid meqMid;
    PultecMeq5High meqHigh;
    StageFade meqFade;
    PultecEqp1a eqp;
    StageFade eqpFade;
    OrvaneHighPass highPass;
    EmphasisFilter lowEmphasis;
    EmphasisFilter highEmphasis;
    StageFade saturationFade;
    bool eqOversampled = true;
    OversamplingFilter4x satUpsampler4x;
    OversamplingFilter4x satDownsampler4x;
    OversamplingFilter2x satUpsampler2x;
    OversamplingFilter2x satDownsampler2x;
    HalfBandFilter eqUpsamplerLeft;
    HalfBandFilter eqUpsamplerRight;

    // The clamped value of a block entry into the module field behind it.
    void writeModuleField (int index, float value);
    void copyBlockToModules (int firstIndex, int lastIndex);
    void configureEmphasis();

    // Step 1 of every switch: after a reset the stage lands on its target at once.
    // Returns whether the stage is being switched on.
    static bool settleFirstSwitch (StageFade& fade, bool& active);

    template <typename Frame>
    void processBlock (const typename Frame::Buffers& buffers, int numSamples);
    template <typename Frame>
    void processBaseRate (const typename Frame::Buffers& buffers, int numSamples);
    template <typename Frame>
    void processOversampled (const typename Frame::Buffers& buffers, int numSamples);

    static constexpr int chunkFrames = 64;
    // The equalisers' sections take this many frames at a time: each section's
    // recursion waits on its last output, and short runs let the sections' recursions
    // run side by side.
    static constexpr int framesPerRun = 4;
    struct Chunk;
    // The stages over one chunk of frames, in place on its run of frames (see
    // ChainFrames.h): each frame holds EqSamples samples, the equalisers running at that
    // many times the rate, and only a frame's first sample goes on to the saturation and
    // the output; the saturation runs at twice the equalisers' rate. All of them are built
    // for each instruction set around one body, flattened so that the filters' loops are
    // built for it too.
    template <int EqSamples, typename Frame>
    void chunkStages (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd);
    // FourLanes: built for four-lane registers.
    template <int EqSamples, typename Frame, bool FourLanes>
    [[gnu::always_inline]] void chunkStagesRun (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd);
    template <int EqSamples, typename Frame>
    [[gnu::flatten]] void chunkStagesSse2 (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk, double shortcutGain, int shortcutEnd);
    template <int EqSamples, typename Frame>
    [[gnu::target ("avx"), gnu::flatten]] void chunkStagesAvx (const typename Frame::Buffers& buffers, double* frames, const Chunk& chunk,
                                                               double shortcutGain, int shortcutEnd);
    template <int EqSamples, typename Frame>
    [[gnu::always_inline]] void midRangeStage (double* frames, const Chunk& chunk, int scaled, double shortcutGain);
    template <int EqSamples, typename Frame>
    [[gnu::always_inline]] void programStage (double* frames, const Chunk& chunk, int scaled, double scaledGain);
    template <int Factor, typename Frame, bool FourLanes>
    [[gnu::always_inline]] void saturationStage (double* frames, const Chunk& chunk);

    // The mid-range stage's gain when it may run as one gain this block (on and settled,
    // all three sections flat); 0 when its sections must run.
    double midRangeShortcutGain() const;
};
