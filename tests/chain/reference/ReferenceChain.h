#pragma once

#include "chain/OrvanePtc.h"
#include "reference/ReferenceFilters.h"

// The chain written plainly, for tests only: frame by frame in double precision, each
// stage in the order of its equations, every module run on every sample it sees. It
// takes the same entries as OrvanePtc, so one sequence of calls drives both; its
// output is left in double precision.
class ReferenceChain
{
public:
    using Values = ChainParameterBlock::Values;

    ReferenceChain();

    void setSampleRate (float rate);
    void start (const Values& values);
    void moveModule (OrvanePtc::Module module, const Values& values);
    void switchStage (ChainParameterBlock::Index stageSwitch, bool on);

    // One block of `channels` (1 or 2) channels; out receives each channel's output.
    void processBlock (const float* const* in, double* const* out, int channels, int numSamples);

private:
    struct Stage
    {
        reference::Fade fade;
        bool active = false;
    };

    void setParameter (int index, float value);
    void updateModule (OrvanePtc::Module module);
    void updateMidRange();
    void rebuild (ChainParameterBlock::Index stageSwitch);
    Stage& stageOf (ChainParameterBlock::Index stageSwitch);

    // Runs one stage's modules over a frame's channels (wet, in place).
    void midRange (double* wet, int channels);
    void program (double* wet, int channels);
    double saturation (double x, int channel);
    // A stage's advance and mix of one frame; returns the mixed frame in dry.
    static void mixStage (Stage& stage, double* dry, const double* wet, int channels, bool lastOfBlock);

    Values block {};
    float rate = 44100.0f;
    bool eqOversampled = true;
    double equaliserRate = 88200.0;
    double saturationRate = 176400.0;

    // The models serve for the design of the coefficients only.
    PultecMeq5Low lowDesign;
    PultecMeq5Mid midDesign;
    PultecMeq5High highDesign;
    PultecEqp1a programDesign;

    reference::RampedBiquad low, mid, high;
    reference::FadingCascade programCascade;
    Stage midRangeStage, programStage, saturationStage;
    reference::HalfBand upsampler[2];
    reference::DirectForm<15> saturationUp4x[2] = { reference::upsampler4x(), reference::upsampler4x() };
    reference::DirectForm<15> saturationDown4x[2] = { reference::upsampler4x(), reference::upsampler4x() };
    reference::DirectForm<14> saturationUp2x[2] = { reference::upsampler2x(), reference::upsampler2x() };
    reference::DirectForm<14> saturationDown2x[2] = { reference::upsampler2x(), reference::upsampler2x() };
    reference::Shelf lowShelf[2], highShelf[2];
    reference::OnePoleHighPass highPass[2];
};
