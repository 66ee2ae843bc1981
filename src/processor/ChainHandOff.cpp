#include "processor/PluginProcessor.h"

using namespace uma;
namespace Block = ChainParameterBlock;

namespace
{
// A continuous equaliser knob: its parameter, its block entry and its knob ramp.
struct KnobLink
{
    int parameter;
    int entry;
    int ramp;
};

// A mid-range section: its amount knob and its frequency selector.
struct SectionLink
{
    KnobLink amount;
    int frequencyParameter;
    int frequencyEntry;
};

constexpr SectionLink sectionLinks[] = {
    { { meqLowPeak, Block::meqLowPeak, 0 }, meqLowFreq, Block::meqLowFreq },
    { { meqMidDip, Block::meqMidDip, 1 }, meqMidFreq, Block::meqMidFreq },
    { { meqHighPeak, Block::meqHighPeak, 2 }, meqHighFreq, Block::meqHighFreq },
};

constexpr KnobLink programKnobLinks[] = {
    { eqpLowBoost, Block::eqpLowBoost, 3 },
    { eqpLowAtten, Block::eqpLowAtten, 4 },
    { eqpHighBoost, Block::eqpHighBoost, 5 },
    { eqpHighBoostBandwidth, Block::eqpHighBoostBandwidth, 6 },
    { eqpHighAtten, Block::eqpHighAtten, 7 },
};

constexpr int programFrequencyParameters[] = { eqpLowFreq, eqpHighBoostFreq, eqpHighAttenFreq };
constexpr int programFrequencyEntries[] = { Block::eqpLowFreq, Block::eqpHighBoostFreq, Block::eqpHighAttenFreq };
} // namespace

void UMA_TQ3AudioProcessor::prepareChain (float sampleRate)
{
    chain.setSampleRate (sampleRate);
}

void UMA_TQ3AudioProcessor::prepareKnobRamps()
{
    for (auto& ramp : knobRamps)
        ramp.setLength (knobRampBlocks);
}

void UMA_TQ3AudioProcessor::resetChain()
{
    chain.reset();

    auto pushSwitch = [this] (int parameter, int entry, bool& pushed) {
        pushed = getCurrentValue (parameter) > 0.0f;
        // The chain sets the fade target and, when on, the stage's active flag.
        chain.setParameter (entry, pushed ? 1.0f : 0.0f);
    };
    auto pushKnob = [this] (const KnobLink& knob) {
        const float v = getCurrentValue (knob.parameter);
        chain.setParameter (knob.entry, v);
        knobRamps[static_cast<size_t> (knob.ramp)].holdAt (v);
    };

    pushSwitch (meqOn, Block::meqOn, lastPushed.meqOn);
    DspBase* const sections[] = { &chain.meqLow, &chain.meqMid, &chain.meqHigh };
    for (size_t s = 0; s < 3; ++s)
    {
        const auto& link = sectionLinks[s];
        const float frequency = getCurrentValue (link.frequencyParameter);
        chain.setParameter (link.frequencyEntry, frequency);
        lastPushed.meqFrequencies[s] = frequency;
        pushKnob (link.amount);
        sections[s]->updateCoefficients();
    }

    pushSwitch (eqpOn, Block::eqpOn, lastPushed.eqpOn);
    for (size_t f = 0; f < 3; ++f)
    {
        const float frequency = getCurrentValue (programFrequencyParameters[f]);
        chain.setParameter (programFrequencyEntries[f], frequency);
        lastPushed.eqpFrequencies[f] = frequency;
    }
    for (const auto& knob : programKnobLinks)
        pushKnob (knob);
    chain.eqp.updateCoefficients();

    pushSwitch (saturationOn, Block::saturationOn, lastPushed.saturationOn);

    // Right after the reset each switch puts its stage at its target at once.
    chain.switchSaturationStage();
    chain.switchMeqStage();
    chain.switchEqpStage();
}

void UMA_TQ3AudioProcessor::handOffToChain (float* first, float* second, int numSamples, bool stereo)
{
    // Knob moves glide over eight blocks; returns whether the module must be recomputed.
    auto stepKnob = [this] (const KnobLink& knob) {
        auto& ramp = knobRamps[static_cast<size_t> (knob.ramp)];
        ramp.setTarget (getCurrentValue (knob.parameter));
        if (ramp.isFinished())
            return false;
        ramp.advance();
        chain.setParameter (knob.entry, ramp.current);
        return true;
    };

    // Mid-range sections, low to high: one coefficient update per moved section
    // (a virtual call once per block at most).
    DspBase* const sections[] = { &chain.meqLow, &chain.meqMid, &chain.meqHigh };
    for (size_t s = 0; s < 3; ++s)
    {
        const auto& link = sectionLinks[s];
        bool moved = stepKnob (link.amount);
        const float frequency = getCurrentValue (link.frequencyParameter);
        if (frequency != lastPushed.meqFrequencies[s])
        {
            chain.setParameter (link.frequencyEntry, frequency);
            lastPushed.meqFrequencies[s] = frequency;
            moved = true;
        }
        if (moved)
            sections[s]->updateCoefficients();
    }

    // Program equaliser: however many values moved, one coefficient update.
    bool programMoved = false;
    for (const auto& knob : programKnobLinks)
        programMoved = stepKnob (knob) || programMoved;

    bool frequencyMoved = false;
    for (size_t f = 0; f < 3; ++f)
        frequencyMoved = frequencyMoved || getCurrentValue (programFrequencyParameters[f]) != lastPushed.eqpFrequencies[f];
    if (frequencyMoved)
    {
        for (size_t f = 0; f < 3; ++f)
        {
            const float frequency = getCurrentValue (programFrequencyParameters[f]);
            chain.setParameter (programFrequencyEntries[f], frequency);
            lastPushed.eqpFrequencies[f] = frequency;
        }
        programMoved = true;
    }
    if (programMoved)
        chain.eqp.updateCoefficients();

    // Stage switches, saturation first; each change starts the stage's 25 ms fade.
    auto switchStage = [this] (int parameter, int entry, bool& pushed, void (OrvanePtc::*switchOperation)()) {
        const bool on = getCurrentValue (parameter) > 0.0f;
        if (on == pushed)
            return;
        chain.setParameter (entry, on ? 1.0f : 0.0f);
        (chain.*switchOperation)();
        pushed = on;
    };
    switchStage (saturationOn, Block::saturationOn, lastPushed.saturationOn, &OrvanePtc::switchSaturationStage);
    switchStage (meqOn, Block::meqOn, lastPushed.meqOn, &OrvanePtc::switchMeqStage);
    switchStage (eqpOn, Block::eqpOn, lastPushed.eqpOn, &OrvanePtc::switchEqpStage);

    if (stereo)
        chain.processStereoBlock (first, second, numSamples);
    else
        chain.processMonoBlock (first, numSamples);
}
