/*
 * Sets up and switches the tone path: a zeroed parameter block, the rates of each stage, and the
 * fades that bring stages in and out. setSampleRate must come first, because setCutoff and the
 * emphasis coefficients read the rates the modules already hold. setParameter stores a block entry
 * and writes it into its module field, or sets a fade target for an on/off entry. start,
 * moveModule and switchStage then recompute coefficients and start fades from that block. A switch
 * that turns a stage on rebuilds the stage's modules from the block with cleared histories.
 */
#include "chain/OrvanePtc.h"

#include <cmath>

namespace
{

// Cutoff of the high-pass after the curve; it is set again each time the saturation modules are
// reset.
constexpr float saturationHighPassHz = 10.0f;
constexpr float emphasisQ = 0.4f;

} // namespace

OrvanePtc::OrvanePtc()
{
    name = "Orvane Pultec";
    // The () value-initialises the block, so every entry, on/off entries included, starts at 0.
    params = new float[ChainParameterBlock::size]();
    OrvanePtc::clearState();
    OrvanePtc::resetCoefficients();
}

OrvanePtc::~OrvanePtc()
{
    delete[] params;
}

void OrvanePtc::setSampleRate (float rate)
{
    // A rate that is no rate would turn every coefficient into NaN; keep the last one.
    if (! (rate > 0.0f) || ! std::isfinite (rate))
        return;

    DspBase::setSampleRate (rate);
    // At 48000 Hz the equalisers run at 96000 Hz and the saturation at 192000 Hz; at 96000 Hz they
    // run at 96000 Hz and 192000 Hz.
    eqOversampled = rate < 68100.0f;
    const float equaliserRate = eqOversampled ? 2.0f * rate : rate;
    const float saturationRate = eqOversampled ? 4.0f * rate : 2.0f * rate;

    meqLow.setSampleRate (equaliserRate);
    meqMid.setSampleRate (equaliserRate);
    meqHigh.setSampleRate (equaliserRate);
    eqp.setSampleRate (equaliserRate);

    highPass.setSampleRate (saturationRate);
    // The cutoff is set after the rate because setCutoff reads the high-pass's sampleRate to
    // compute g.
    highPass.setCutoff (saturationHighPassHz);
    lowEmphasis.setSampleRate (saturationRate);
    highEmphasis.setSampleRate (saturationRate);
    // Issued again after the rate change, so the shelves' coefficients are computed again.
    configureEmphasis();

    // The equaliser fades advance twice per host sample on the oversampled path.
    meqFade.setLengthForRate (equaliserRate);
    eqpFade.setLengthForRate (equaliserRate);
    // The saturation is mixed once per host frame, after decimation, so its fade counts host
    // samples.
    saturationFade.setLengthForRate (rate);
}

void OrvanePtc::reset()
{
    clearState();
    resetCoefficients();
    meqFade.rewind();
    eqpFade.rewind();
    saturationFade.rewind();
}

void OrvanePtc::clearState()
{
    meqLow.clearState();
    meqMid.clearState();
    meqHigh.clearState();
    eqp.clearState();
    highPass.clearState();
    lowEmphasis.clearState();
    highEmphasis.clearState();
    // The rate converters' histories are cleared here too, unlike on a saturation switch.
    satUpsampler4x.clear();
    satDownsampler4x.clear();
    satUpsampler2x.clear();
    satDownsampler2x.clear();
    eqUpsamplerLeft.clear();
    eqUpsamplerRight.clear();
}

void OrvanePtc::resetCoefficients()
{
    meqLow.resetCoefficients();
    meqMid.resetCoefficients();
    meqHigh.resetCoefficients();
    eqp.resetCoefficients();
    // The saturation modules go back to their fixed settings instead of to zero, since no block
    // entry drives them.
    resetSaturationModules();
}

void OrvanePtc::updateCoefficients()
{
    // Only the equalisers: the saturation modules keep the fixed coefficients set by setCutoff and
    // configureEmphasis.
    meqLow.updateCoefficients();
    meqMid.updateCoefficients();
    meqHigh.updateCoefficients();
    eqp.updateCoefficients();
}

void OrvanePtc::start (const Values& values)
{
    using namespace ChainParameterBlock;
    // Reset first, so that each switch below finds a rewound fade and settles its stage at the
    // target.
    reset();
    for (int index = 0; index < size; ++index)
    {
        // On/off entries are snapped to 1 or 0: 0.3 becomes 1, while 0, negative values and NaN
        // become 0.
        const bool onOff = index == meqOn || index == eqpOn || index == saturationOn;
        const float value = values[static_cast<std::size_t> (index)];
        setParameter (index, onOff ? (value > 0.0f ? 1.0f : 0.0f) : value);
    }
    updateCoefficients();
    // Right after the reset each switch puts its stage at its target at once.
    switchSaturationStage();
    switchMeqStage();
    switchEqpStage();
}

void OrvanePtc::moveModule (Module module, const Values& values)
{
    using namespace ChainParameterBlock;
    // The range is inclusive and relies on each module's entries being contiguous in the block.
    const auto handOver = [this, &values] (Index first, Index last)
    {
        for (int index = first; index <= last; ++index)
            setParameter (index, values[static_cast<std::size_t> (index)]);
    };
    switch (module)
    {
        case Module::meqLow:
            handOver (meqLowFreq, meqLowPeak);
            // For an off stage the values only sit in the block and the module field; switching
            // the stage on copies them in again.
            if (meqActive)
                meqLow.updateCoefficients();
            break;
        case Module::meqMid:
            handOver (meqMidFreq, meqMidDip);
            if (meqActive)
                meqMid.updateCoefficients();
            break;
        case Module::meqHigh:
            handOver (meqHighFreq, meqHighPeak);
            if (meqActive)
                meqHigh.updateCoefficients();
            break;
        case Module::eqp:
            handOver (eqpLowFreq, eqpHighAtten);
            if (eqpActive)
                eqp.updateCoefficients();
            break;
    }
}

void OrvanePtc::switchStage (ChainParameterBlock::Index stageSwitch, bool on)
{
    using namespace ChainParameterBlock;
    // Any index that is not one of the three on/off entries selects nothing and is ignored.
    void (OrvanePtc::*switchOperation)() = stageSwitch == meqOn          ? &OrvanePtc::switchMeqStage
                                           : stageSwitch == eqpOn        ? &OrvanePtc::switchEqpStage
                                           : stageSwitch == saturationOn ? &OrvanePtc::switchSaturationStage
                                                                         : nullptr;
    if (switchOperation == nullptr)
        return;
    // The fade target must be set before the switch operation reads it in settleFirstSwitch.
    setParameter (stageSwitch, on ? 1.0f : 0.0f);
    (this->*switchOperation)();
}

bool OrvanePtc::isActive (ChainParameterBlock::Index stageSwitch) const
{
    using namespace ChainParameterBlock;
    // Any index other than meqOn or eqpOn reports the saturation stage.
    return stageSwitch == meqOn ? meqActive : stageSwitch == eqpOn ? eqpActive
                                                                   : saturationActive;
}

const StageFade& OrvanePtc::getFade (ChainParameterBlock::Index stageSwitch) const
{
    using namespace ChainParameterBlock;
    return stageSwitch == meqOn ? meqFade : stageSwitch == eqpOn ? eqpFade
                                                                 : saturationFade;
}

void OrvanePtc::resetSaturationModules()
{
    highPass.resetCoefficients();
    // resetCoefficients has just zeroed the cutoff, which makes the high-pass a pass-through, so
    // the cutoff is set again here.
    highPass.setCutoff (saturationHighPassHz);
    lowEmphasis.resetCoefficients();
    highEmphasis.resetCoefficients();
    configureEmphasis();
}

void OrvanePtc::configureEmphasis()
{
    // Two fixed shelves, +3 dB below 100 Hz and +6 dB above 10 kHz, both at Q 0.4; saturationStage
    // runs emphasise before the curve and deemphasise after it.
    lowEmphasis.setHighShelf (false);
    lowEmphasis.setFrequency (100.0f);
    lowEmphasis.setQ (emphasisQ);
    lowEmphasis.setGainDb (3.0f);
    lowEmphasis.updateCoefficients();

    highEmphasis.setHighShelf (true);
    highEmphasis.setFrequency (10000.0f);
    highEmphasis.setQ (emphasisQ);
    highEmphasis.setGainDb (6.0f);
    highEmphasis.updateCoefficients();
}

void OrvanePtc::setParameter (int index, float value)
{
    using namespace ChainParameterBlock;
    // Out-of-range indices are ignored, and the block is left untouched.
    if (index < 0 || index >= size)
        return;
    params[index] = value;

    auto switchTo = [value] (StageFade& fade, bool& active)
    {
        if (value > 0.0f)
        {
            active = true;
            fade.target = 1.0;
        }
        else
        {
            fade.target = 0.0;
        }
    };
    switch (index)
    {
        case meqOn: switchTo (meqFade, meqActive); break;
        case eqpOn: switchTo (eqpFade, eqpActive); break;
        case saturationOn: switchTo (saturationFade, saturationActive); break;
        // Every entry other than an on/off entry goes to its module field.
        default: writeModuleField (index, value); break;
    }
}

// The models' setters clamp to 0 ... 1 (NaN to 0), which keeps every network passive.
void OrvanePtc::writeModuleField (int index, float value)
{
    using namespace ChainParameterBlock;
    switch (index)
    {
        case meqLowFreq: meqLow.setFrequency (value); break;
        case meqLowPeak: meqLow.setAmount (value); break;
        case meqMidFreq: meqMid.setFrequency (value); break;
        case meqMidDip: meqMid.setAmount (value); break;
        case meqHighFreq: meqHigh.setFrequency (value); break;
        case meqHighPeak: meqHigh.setAmount (value); break;
        case eqpLowFreq: eqp.setLowFrequency (value); break;
        case eqpLowBoost: eqp.setLowBoost (value); break;
        case eqpLowAtten: eqp.setLowAtten (value); break;
        case eqpHighBoostFreq: eqp.setHighBoostFrequency (value); break;
        case eqpHighBoost: eqp.setHighBoost (value); break;
        case eqpHighBoostBandwidth: eqp.setBandwidth (value); break;
        case eqpHighAttenFreq: eqp.setHighAttenFrequency (value); break;
        case eqpHighAtten: eqp.setHighAtten (value); break;
        default: break;
    }
}

void OrvanePtc::copyBlockToModules (int firstIndex, int lastIndex)
{
    // The stored values pass through the setters again, so they are clamped the same way as in
    // setParameter.
    for (int index = firstIndex; index <= lastIndex; ++index)
        writeModuleField (index, params[index]);
}

bool OrvanePtc::settleFirstSwitch (StageFade& fade, bool& active)
{
    // On the first call after a reset the fade jumps to its target and active follows it; later
    // calls leave the position alone, so the fade runs from wherever it stands.
    if (fade.first)
    {
        fade.first = false;
        fade.position = fade.target;
        active = fade.target > 0.5;
    }
    return fade.target > 0.5;
}

void OrvanePtc::switchMeqStage()
{
    if (settleFirstSwitch (meqFade, meqActive))
    {
        // Coefficients are zeroed and histories cleared before the block's values go in, so the
        // stage is rebuilt from the block alone.
        meqLow.resetCoefficients();
        meqMid.resetCoefficients();
        meqHigh.resetCoefficients();
        meqLow.clearState();
        meqMid.clearState();
        meqHigh.clearState();
        copyBlockToModules (ChainParameterBlock::meqLowFreq, ChainParameterBlock::meqHighPeak);
        meqLow.updateCoefficients();
        meqMid.updateCoefficients();
        meqHigh.updateCoefficients();
    }
    // Called whether the switch turns the stage on or off; the fade heads toward the target set by
    // setParameter.
    meqFade.start();
}

void OrvanePtc::switchEqpStage()
{
    if (settleFirstSwitch (eqpFade, eqpActive))
    {
        eqp.resetCoefficients();
        eqp.clearState();
        copyBlockToModules (ChainParameterBlock::eqpLowFreq, ChainParameterBlock::eqpHighAtten);
        eqp.updateCoefficients();
    }
    eqpFade.start();
}

// The oversampling filters keep their histories: they were simply not run while the
// stage was off.
void OrvanePtc::switchSaturationStage()
{
    if (settleFirstSwitch (saturationFade, saturationActive))
    {
        // Only the filters between the converters are rebuilt: the high-pass gets its cutoff back,
        // and the shelves get their fixed settings.
        resetSaturationModules();
        highPass.clearState();
        lowEmphasis.clearState();
        highEmphasis.clearState();
    }
    saturationFade.start();
}
