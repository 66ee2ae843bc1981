#include "processor/PluginProcessor.h"

using namespace uma;
namespace Block = ChainParameterBlock;

namespace
{
// A continuous equaliser knob: its block entry and its knob ramp.
struct KnobLink
{
    Block::Index entry;
    int ramp;
};

// A mid-range section: its amount knob and its frequency selector.
struct SectionLink
{
    KnobLink amount;
    Block::Index frequency;
};

constexpr SectionLink sectionLinks[] = {
    { { Block::meqLowPeak, 0 }, Block::meqLowFreq },
    { { Block::meqMidDip, 1 }, Block::meqMidFreq },
    { { Block::meqHighPeak, 2 }, Block::meqHighFreq },
};

constexpr KnobLink programKnobLinks[] = {
    { Block::eqpLowBoost, 3 },
    { Block::eqpLowAtten, 4 },
    { Block::eqpHighBoost, 5 },
    { Block::eqpHighBoostBandwidth, 6 },
    { Block::eqpHighAtten, 7 },
};

constexpr Block::Index programFrequencies[] = { Block::eqpLowFreq, Block::eqpHighBoostFreq, Block::eqpHighAttenFreq };

// The current value of the host parameter an entry carries.
float entryValue (const UMA_TQ3AudioProcessor& processor, Block::Index entry)
{
    return processor.getCurrentValue (Block::hostParameters[entry]);
}

// Hands a selector's position to the chain and remembers it as the one last pushed.
void pushFrequency (OrvanePtc& chain, Block::Index entry, float position, float& pushed)
{
    chain.setParameter (entry, position);
    pushed = position;
}

// Moves a knob one block along its ramp (knob moves glide over eight blocks); returns whether
// the module must be recomputed.
bool stepKnob (OrvanePtc& chain, LinearRamp& ramp, Block::Index entry, float target)
{
    ramp.setTarget (target);
    if (ramp.isFinished())
        return false;
    ramp.advance();
    chain.setParameter (entry, ramp.current);
    return true;
}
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

    auto pushSwitch = [this] (Block::Index entry, bool& pushed) {
        pushed = entryValue (*this, entry) > 0.0f;
        // The chain sets the fade target and, when on, the stage's active flag.
        chain.setParameter (entry, pushed ? 1.0f : 0.0f);
    };
    auto pushKnob = [this] (const KnobLink& knob) {
        const float v = entryValue (*this, knob.entry);
        chain.setParameter (knob.entry, v);
        knobRamps[static_cast<size_t> (knob.ramp)].holdAt (v);
    };

    pushSwitch (Block::meqOn, lastPushed.meqOn);
    DspBase* const sections[] = { &chain.meqLow, &chain.meqMid, &chain.meqHigh };
    for (size_t s = 0; s < 3; ++s)
    {
        const auto& link = sectionLinks[s];
        pushFrequency (chain, link.frequency, entryValue (*this, link.frequency), lastPushed.meqFrequencies[s]);
        pushKnob (link.amount);
        sections[s]->updateCoefficients();
    }

    pushSwitch (Block::eqpOn, lastPushed.eqpOn);
    pushProgramFrequencies();
    for (const auto& knob : programKnobLinks)
        pushKnob (knob);
    chain.eqp.updateCoefficients();

    pushSwitch (Block::saturationOn, lastPushed.saturationOn);

    // Right after the reset each switch puts its stage at its target at once.
    chain.switchSaturationStage();
    chain.switchMeqStage();
    chain.switchEqpStage();
}

void UMA_TQ3AudioProcessor::handOffToChain (float* first, float* second, int numSamples, bool stereo)
{
    stepMidRangeSections();
    stepProgramEqualiser();
    switchMovedStages();

    if (stereo)
        chain.processStereoBlock (first, second, numSamples);
    else
        chain.processMonoBlock (first, numSamples);
}

// Low to high: one coefficient update per moved section (a virtual call once per block at most).
void UMA_TQ3AudioProcessor::stepMidRangeSections()
{
    DspBase* const sections[] = { &chain.meqLow, &chain.meqMid, &chain.meqHigh };
    for (size_t s = 0; s < 3; ++s)
    {
        const auto& link = sectionLinks[s];
        auto& ramp = knobRamps[static_cast<size_t> (link.amount.ramp)];
        bool moved = stepKnob (chain, ramp, link.amount.entry, entryValue (*this, link.amount.entry));
        const float frequency = entryValue (*this, link.frequency);
        if (frequency != lastPushed.meqFrequencies[s])
        {
            pushFrequency (chain, link.frequency, frequency, lastPushed.meqFrequencies[s]);
            moved = true;
        }
        if (moved)
            sections[s]->updateCoefficients();
    }
}

// However many values moved, one coefficient update.
void UMA_TQ3AudioProcessor::stepProgramEqualiser()
{
    bool moved = false;
    for (const auto& knob : programKnobLinks)
    {
        auto& ramp = knobRamps[static_cast<size_t> (knob.ramp)];
        moved = stepKnob (chain, ramp, knob.entry, entryValue (*this, knob.entry)) || moved;
    }

    for (size_t f = 0; f < 3; ++f)
        if (entryValue (*this, programFrequencies[f]) != lastPushed.eqpFrequencies[f])
        {
            pushProgramFrequencies();
            moved = true;
            break;
        }

    if (moved)
        chain.eqp.updateCoefficients();
}

void UMA_TQ3AudioProcessor::pushProgramFrequencies()
{
    for (size_t f = 0; f < 3; ++f)
        pushFrequency (chain, programFrequencies[f], entryValue (*this, programFrequencies[f]),
                       lastPushed.eqpFrequencies[f]);
}

// Saturation first; each change starts the stage's 25 ms fade.
void UMA_TQ3AudioProcessor::switchMovedStages()
{
    auto switchStage = [this] (Block::Index entry, bool& pushed, void (OrvanePtc::*switchOperation)()) {
        const bool on = entryValue (*this, entry) > 0.0f;
        if (on == pushed)
            return;
        chain.setParameter (entry, on ? 1.0f : 0.0f);
        (chain.*switchOperation)();
        pushed = on;
    };
    switchStage (Block::saturationOn, lastPushed.saturationOn, &OrvanePtc::switchSaturationStage);
    switchStage (Block::meqOn, lastPushed.meqOn, &OrvanePtc::switchMeqStage);
    switchStage (Block::eqpOn, lastPushed.eqpOn, &OrvanePtc::switchEqpStage);
}
