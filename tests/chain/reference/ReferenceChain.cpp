/*
 * Runs the chain frame by frame as a double-precision reference. setSampleRate picks the rates:
 * below 68100 Hz the equalisers run at twice the host rate and the saturation at four times,
 * otherwise at the host rate and twice it. start clears every state, loads the parameter block and
 * rebuilds the three stages; moveModule and switchStage then follow parameter changes.
 * processBlock sends each frame through the mid-range, program and saturation stages in turn, each
 * mixed against its input by its own fade, and writes the first sample of the equaliser-rate frame
 * out.
 */
#include "reference/ReferenceChain.h"

#include "dsp/ControlValue.h"
#include "dsp/RampLength.h"

#include <cmath>

namespace
{
using namespace ChainParameterBlock;

// Written again here from the equalisers' published make-up gains.
constexpr double midRangeMakeUp = 12.475;
constexpr double programMakeUp = 13.1;

// The fade lasts 25 ms of the rate it advances at, truncated and at least one sample: 44100 gives
// 1102.
int fadeLengthFor (float rate)
{
    return std::max (1, static_cast<int> (std::floor (rate * 0.025f)));
}

// The three indices that switch whole stages; their values are read only as on (above zero) or
// off.
bool isStageSwitch (int index)
{
    return index == meqOn || index == eqpOn || index == saturationOn;
}
} // namespace

ReferenceChain::ReferenceChain()
{
    setSampleRate (44100.0f);
}

void ReferenceChain::setSampleRate (float hostRate)
{
    rate = hostRate;
    // For example 48000 Hz gives equalisers at 96000 and saturation at 192000, while 96000 Hz
    // gives equalisers at 96000 and saturation at 192000 too.
    eqOversampled = hostRate < 68100.0f;
    const float eqRate = eqOversampled ? 2.0f * hostRate : hostRate;
    const float satRate = eqOversampled ? 4.0f * hostRate : 2.0f * hostRate;
    equaliserRate = eqRate;
    saturationRate = satRate;
    for (DspBase* design : { static_cast<DspBase*> (&lowDesign), static_cast<DspBase*> (&midDesign),
                             static_cast<DspBase*> (&highDesign), static_cast<DspBase*> (&programDesign) })
        design->setSampleRate (eqRate);
    // The mid-range sections and the program cascade share one ramp length, taken at the equaliser
    // rate.
    for (reference::RampedBiquad* section : { &low, &mid, &high })
        section->setRampLength (rampLengthForRate (eqRate, 32));
    programCascade.setRampLength (rampLengthForRate (eqRate, 32));
    for (int channel = 0; channel < 2; ++channel)
    {
        // The emphasis shelves and the 10 Hz high-pass run inside the saturation's oversampled
        // loop, so they are designed at the saturation rate.
        lowShelf[channel].design (false, 100.0, 0.4, 3.0, saturationRate);
        highShelf[channel].design (true, 10000.0, 0.4, 6.0, saturationRate);
        highPass[channel].design (10.0, saturationRate);
    }
    // Mid-range and program fades advance once per equaliser-rate sample, which is twice per frame
    // when oversampled; the saturation fade advances once per frame, so its length is taken at the
    // host rate.
    midRangeStage.fade.length = fadeLengthFor (eqRate);
    programStage.fade.length = fadeLengthFor (eqRate);
    saturationStage.fade.length = fadeLengthFor (hostRate);
}

void ReferenceChain::start (const Values& values)
{
    for (reference::RampedBiquad* section : { &low, &mid, &high })
    {
        section->clear();
        section->resetCoefficients();
    }
    programCascade.clear();
    programCascade.resetCoefficients();
    for (int channel = 0; channel < 2; ++channel)
    {
        // Value-initialising replaces the half-band's sections and delayed branch output with
        // zeros.
        upsampler[channel] = {};
        saturationUp4x[channel].clear();
        saturationDown4x[channel].clear();
        saturationUp2x[channel].clear();
        saturationDown2x[channel].clear();
        lowShelf[channel].clear();
        highShelf[channel].clear();
        highPass[channel].clear();
    }
    // Rewinding sets first, so the rebuild below lands each fade on its target at once instead of
    // fading in.
    for (Stage* stage : { &midRangeStage, &programStage, &saturationStage })
        stage->fade.rewind();

    for (int index = 0; index < size; ++index)
    {
        const float value = values[static_cast<std::size_t> (index)];
        // Switch values are snapped to 0 or 1 so that any positive value counts as on.
        setParameter (index, isStageSwitch (index) ? (value > 0.0f ? 1.0f : 0.0f) : value);
    }
    // resetCoefficients above set first on every section, so these designs jump straight to their
    // targets.
    for (OrvanePtc::Module module : { OrvanePtc::Module::meqLow, OrvanePtc::Module::meqMid, OrvanePtc::Module::meqHigh,
                                      OrvanePtc::Module::eqp })
        updateModule (module);
    // Runs after every parameter is set, because rebuild re-reads the block for each stage it
    // switches on.
    for (Index stageSwitch : { saturationOn, meqOn, eqpOn })
        rebuild (stageSwitch);
}

void ReferenceChain::setParameter (int index, float value)
{
    // The block keeps every value, so a stage switched on later is rebuilt from the latest
    // settings.
    block[static_cast<std::size_t> (index)] = value;
    if (isStageSwitch (index))
    {
        Stage& stage = stageOf (static_cast<Index> (index));
        stage.fade.target = value > 0.0f ? 1.0 : 0.0;
        // Switching on makes the stage run at once; switching off leaves it active until its fade
        // reaches zero at the end of a block, where mixStage drops it.
        if (value > 0.0f)
            stage.active = true;
        return;
    }
    // These calls only change the design objects; the coefficients move only when updateModule
    // runs.
    switch (index)
    {
        case meqLowFreq: lowDesign.setFrequency (value); break;
        case meqLowPeak: lowDesign.setAmount (value); break;
        case meqMidFreq: midDesign.setFrequency (value); break;
        case meqMidDip: midDesign.setAmount (value); break;
        case meqHighFreq: highDesign.setFrequency (value); break;
        case meqHighPeak: highDesign.setAmount (value); break;
        case eqpLowFreq: programDesign.setLowFrequency (value); break;
        case eqpLowBoost: programDesign.setLowBoost (value); break;
        case eqpLowAtten: programDesign.setLowAtten (value); break;
        case eqpHighBoostFreq: programDesign.setHighBoostFrequency (value); break;
        case eqpHighBoost: programDesign.setHighBoost (value); break;
        case eqpHighBoostBandwidth: programDesign.setBandwidth (value); break;
        case eqpHighAttenFreq: programDesign.setHighAttenFrequency (value); break;
        case eqpHighAtten: programDesign.setHighAtten (value); break;
        default: break;
    }
}

// The design objects compute the target coefficients; the reference runs them.
void ReferenceChain::updateModule (OrvanePtc::Module module)
{
    const auto moveSection = [] (MidRangeSection& design, reference::RampedBiquad& section)
    {
        design.updateCoefficients();
        // With an amount at or below 1e-7 the section is marked flat, so at the end of its ramp
        // only b0 remains and it acts as a pure gain.
        section.moveTo (design.targetCoeffs, design.amount <= 1e-7f);
    };
    switch (module)
    {
        case OrvanePtc::Module::meqLow: moveSection (lowDesign, low); break;
        case OrvanePtc::Module::meqMid: moveSection (midDesign, mid); break;
        case OrvanePtc::Module::meqHigh: moveSection (highDesign, high); break;
        case OrvanePtc::Module::eqp: programCascade.moveTo (programDesign.analogPrototype(), equaliserRate); break;
    }
}

void ReferenceChain::moveModule (OrvanePtc::Module module, const Values& values)
{
    const bool midRange = module != OrvanePtc::Module::eqp;
    // Relies on the parameter indices of each module being contiguous: a mid-range module owns its
    // frequency and the next index, the program equaliser everything from eqpLowFreq to
    // eqpHighAtten.
    const int first = module == OrvanePtc::Module::meqLow    ? meqLowFreq
                      : module == OrvanePtc::Module::meqMid  ? meqMidFreq
                      : module == OrvanePtc::Module::meqHigh ? meqHighFreq
                                                             : eqpLowFreq;
    const int last = midRange ? first + 1 : eqpHighAtten;
    for (int index = first; index <= last; ++index)
        setParameter (index, values[static_cast<std::size_t> (index)]);
    // An inactive stage only records the values; rebuild applies them when the stage is switched
    // on.
    if ((midRange ? midRangeStage : programStage).active)
        updateModule (module);
}

void ReferenceChain::switchStage (Index stageSwitch, bool on)
{
    setParameter (stageSwitch, on ? 1.0f : 0.0f);
    rebuild (stageSwitch);
}

ReferenceChain::Stage& ReferenceChain::stageOf (Index stageSwitch)
{
    // Any index other than meqOn and eqpOn maps to the saturation stage.
    return stageSwitch == meqOn ? midRangeStage : stageSwitch == eqpOn ? programStage
                                                                       : saturationStage;
}

// After a reset a stage lands on its target at once; switching on builds its modules
// afresh from the block.
void ReferenceChain::rebuild (Index stageSwitch)
{
    Stage& stage = stageOf (stageSwitch);
    reference::Fade& fade = stage.fade;
    if (fade.first)
    {
        fade.first = false;
        fade.position = fade.target;
        stage.active = fade.target > 0.5;
    }
    // Switching on resets coefficients and state, so the sections jump to the current design
    // instead of ramping from stale coefficients; switching off touches no module and only starts
    // the fade toward zero.
    if (fade.target > 0.5)
    {
        if (stageSwitch == meqOn)
        {
            for (reference::RampedBiquad* section : { &low, &mid, &high })
            {
                section->resetCoefficients();
                section->clear();
            }
            for (int index = meqLowFreq; index <= meqHighPeak; ++index)
                setParameter (index, block[static_cast<std::size_t> (index)]);
            for (OrvanePtc::Module module : { OrvanePtc::Module::meqLow, OrvanePtc::Module::meqMid, OrvanePtc::Module::meqHigh })
                updateModule (module);
        }
        else if (stageSwitch == eqpOn)
        {
            programCascade.resetCoefficients();
            programCascade.clear();
            for (int index = eqpLowFreq; index <= eqpHighAtten; ++index)
                setParameter (index, block[static_cast<std::size_t> (index)]);
            updateModule (OrvanePtc::Module::eqp);
        }
        else
        {
            for (int channel = 0; channel < 2; ++channel)
            {
                lowShelf[channel].clear();
                highShelf[channel].clear();
                highPass[channel].clear();
            }
        }
    }
    // Starts the fade from the current position toward the target; after the jump above the step
    // is zero.
    fade.start();
}

void ReferenceChain::midRange (double* wet, int channels)
{
    // The make-up gain is applied before the three sections, which run in series on every channel.
    for (int channel = 0; channel < channels; ++channel)
        wet[channel] *= midRangeMakeUp;
    low.process (wet, channels);
    mid.process (wet, channels);
    high.process (wet, channels);
}

void ReferenceChain::program (double* wet, int channels)
{
    for (int channel = 0; channel < channels; ++channel)
        wet[channel] *= programMakeUp;
    programCascade.process (wet, channels);
}

// Zero-stuffing by the factor, every sub-sample through the whole stage, the first kept.
double ReferenceChain::saturation (double x, int channel)
{
    // The factor gives the saturation rate from the host rate: u0 arrives once per frame, so 4
    // sub-samples make four times the host rate and 2 make twice it.
    const int factor = eqOversampled ? 4 : 2;
    double kept = 0.0;
    for (int k = 0; k < factor; ++k)
    {
        // The one non-zero sub-sample is scaled by the factor so the zero-stuffed stream keeps its
        // level after the anti-imaging filter.
        double s = k == 0 ? factor * x : 0.0;
        s = eqOversampled ? saturationUp4x[channel].process (s) : saturationUp2x[channel].process (s);
        s = lowShelf[channel].emphasise (s);
        s = highShelf[channel].emphasise (s);
        s = reference::saturate (s);
        s = lowShelf[channel].deemphasise (s);
        s = highShelf[channel].deemphasise (s);
        s = highPass[channel].process (s);
        s = eqOversampled ? saturationDown4x[channel].process (s) : saturationDown2x[channel].process (s);
        // Only the first filtered sub-sample is kept; the others still run so that every filter
        // state advances at the full rate.
        if (k == 0)
            kept = s;
    }
    return kept;
}

void ReferenceChain::mixStage (Stage& stage, double* dry, const double* wet, int channels, bool lastOfBlock)
{
    // Read before advancing, so the frame on which the fade ends is still mixed rather than taken
    // fully wet.
    const bool fading = stage.fade.running;
    // advance returns true only when the position reaches zero on the last frame of a block; from
    // the next frame the stage is skipped.
    if (fading && stage.fade.advance (lastOfBlock))
        stage.active = false;
    for (int channel = 0; channel < channels; ++channel)
        dry[channel] = fading ? stage.fade.mix (dry[channel], wet[channel]) : wet[channel];
}

void ReferenceChain::processBlock (const float* const* in, double* const* out, int channels, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        // When oversampled, only the second sample of the pair counts as the last of the block,
        // which is why the first mixStage below is passed last && ! eqOversampled.
        const bool last = i == numSamples - 1;
        // The frame at the equalisers' rate: one sample, or the interpolated pair u0, u1.
        double u0[2] = {}, u1[2] = {};
        for (int channel = 0; channel < channels; ++channel)
        {
            const float x = in[channel][i];
            if (eqOversampled)
            {
                // The input is doubled before the half-band so the zero-stuffed pair keeps unity
                // gain.
                u0[channel] = upsampler[channel].process (2.0f * x);
                u1[channel] = upsampler[channel].process (0.0);
            }
            else
                u0[channel] = x;
        }

        if (midRangeStage.active)
        {
            // Each stage works on copies, so u0 and u1 still hold the dry input when mixStage
            // blends them.
            double wet0[2] = { u0[0], u0[1] }, wet1[2] = { u1[0], u1[1] };
            midRange (wet0, channels);
            if (eqOversampled)
                midRange (wet1, channels);
            mixStage (midRangeStage, u0, wet0, channels, last && ! eqOversampled);
            if (eqOversampled)
                mixStage (midRangeStage, u1, wet1, channels, last);
        }
        if (programStage.active)
        {
            double wet0[2] = { u0[0], u0[1] }, wet1[2] = { u1[0], u1[1] };
            program (wet0, channels);
            if (eqOversampled)
                program (wet1, channels);
            mixStage (programStage, u0, wet0, channels, last && ! eqOversampled);
            // The second sample of the pair only advances the fade.
            if (eqOversampled && programStage.fade.running && programStage.fade.advance (last))
                programStage.active = false;
        }
        if (saturationStage.active)
        {
            // Saturation reads only u0, once per frame, and mixes only into u0, which is the
            // sample written out.
            double wet[2] = {};
            for (int channel = 0; channel < channels; ++channel)
                wet[channel] = saturation (u0[channel], channel);
            mixStage (saturationStage, u0, wet, channels, last);
        }
        for (int channel = 0; channel < channels; ++channel)
            out[channel][i] = u0[channel];
    }
}
