#include "processor/PluginProcessor.h"

#include <algorithm>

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

// A stage's settings move with the sound only while the stage is on and heard. While it fades
// out they hold, so the fade ends the sound that was playing; once it is silent they take
// their values at once, so a stage switched on starts from the values it plays instead of
// gliding there through settings nobody chose for it.
enum class StageMotion
{
    glide,
    hold,
    jump
};

StageMotion motionOf (const UMA_TQ3AudioProcessor& processor, Block::Index stageSwitch, bool stageHeard)
{
    if (! stageHeard)
        return StageMotion::jump;
    return entryValue (processor, stageSwitch) > 0.0f ? StageMotion::glide : StageMotion::hold;
}

// Moves a knob towards its value: one glide step when a step is due, at once when its stage is
// silent. Notes in `gliding` whether its glide goes on; returns whether the module must be
// recomputed.
bool stepKnob (OrvanePtc& chain, LinearRamp& ramp, Block::Index entry, float target, StageMotion motion,
               bool glideStepDue, bool& gliding)
{
    ramp.setTarget (target);
    if (ramp.isFinished() || motion == StageMotion::hold)
        return false;
    if (motion == StageMotion::jump)
        ramp.jumpTo (ramp.target);
    else if (glideStepDue)
        ramp.advance();
    else
    {
        gliding = true;
        return false;
    }
    chain.setParameter (entry, ramp.current);
    gliding = gliding || ! ramp.isFinished();
    return motion == StageMotion::glide;
}
} // namespace

void UMA_TQ3AudioProcessor::prepareChain (float sampleRate)
{
    chain.setSampleRate (sampleRate);
    glideStepFrames = gainRampLengthFor (sampleRate) / knobGlideSteps;
}

void UMA_TQ3AudioProcessor::prepareKnobRamps()
{
    for (auto& ramp : knobRamps)
        ramp.setLength (knobGlideSteps);
}

void UMA_TQ3AudioProcessor::resetChain()
{
    chain.reset();

    auto pushSwitch = [this] (Block::Index entry, bool& pushed)
    {
        pushed = entryValue (*this, entry) > 0.0f;
        // The chain sets the fade target and, when on, the stage's active flag.
        chain.setParameter (entry, pushed ? 1.0f : 0.0f);
    };
    auto pushKnob = [this] (const KnobLink& knob)
    {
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
    knobsGliding = false;
    framesToGlideStep = 0;

    // Right after the reset each switch puts its stage at its target at once.
    chain.switchSaturationStage();
    chain.switchMeqStage();
    chain.switchEqpStage();
}

// Knobs glide in steps of glideStepFrames over the same number of samples as the levels ramp,
// whatever the block size, so that every ramp of one change arrives together: knobs that
// finished early (small blocks) or late (large ones) would pass through settings louder than
// the ones before and after whenever knobs and levels move in opposite directions. While a
// glide runs the chain is therefore called once per step.
void UMA_TQ3AudioProcessor::handOffToChain (float* first, float* second, int numSamples, bool stereo)
{
    int done = 0;
    do
    {
        const bool stepDue = ! knobsGliding || framesToGlideStep == 0;
        if (stepDue)
            framesToGlideStep = glideStepFrames;
        const bool midRangeGliding = stepMidRangeSections (stepDue);
        const bool programGliding = stepProgramEqualiser (stepDue);
        knobsGliding = midRangeGliding || programGliding;
        switchMovedStages();

        const int frames = knobsGliding ? std::min (numSamples - done, framesToGlideStep) : numSamples - done;
        if (stereo)
            chain.processStereoBlock (first + done, second + done, frames);
        else
            chain.processMonoBlock (first + done, frames);
        framesToGlideStep -= frames;
        done += frames;
    } while (done < numSamples);
}

// Low to high: one coefficient update per moved section (a virtual call once per step at most).
bool UMA_TQ3AudioProcessor::stepMidRangeSections (bool glideStepDue)
{
    const auto motion = motionOf (*this, Block::meqOn, chain.meqActive);
    bool gliding = false;
    DspBase* const sections[] = { &chain.meqLow, &chain.meqMid, &chain.meqHigh };
    for (size_t s = 0; s < 3; ++s)
    {
        const auto& link = sectionLinks[s];
        auto& ramp = knobRamps[static_cast<size_t> (link.amount.ramp)];
        bool moved = stepKnob (chain, ramp, link.amount.entry, entryValue (*this, link.amount.entry), motion, glideStepDue, gliding);
        const float frequency = entryValue (*this, link.frequency);
        if (frequency != lastPushed.meqFrequencies[s] && motion != StageMotion::hold)
        {
            pushFrequency (chain, link.frequency, frequency, lastPushed.meqFrequencies[s]);
            moved = true;
        }
        if (moved)
            sections[s]->updateCoefficients();
    }
    return gliding;
}

// However many values moved, one coefficient update.
bool UMA_TQ3AudioProcessor::stepProgramEqualiser (bool glideStepDue)
{
    const auto motion = motionOf (*this, Block::eqpOn, chain.eqpActive);
    bool gliding = false;
    bool moved = false;
    for (const auto& knob : programKnobLinks)
    {
        auto& ramp = knobRamps[static_cast<size_t> (knob.ramp)];
        moved = stepKnob (chain, ramp, knob.entry, entryValue (*this, knob.entry), motion, glideStepDue, gliding) || moved;
    }

    bool frequencyMoved = false;
    for (size_t f = 0; f < 3; ++f)
        frequencyMoved = frequencyMoved || entryValue (*this, programFrequencies[f]) != lastPushed.eqpFrequencies[f];
    if (frequencyMoved && motion != StageMotion::hold)
    {
        pushProgramFrequencies();
        moved = true;
    }

    if (moved)
        chain.eqp.updateCoefficients();
    return gliding;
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
    auto switchStage = [this] (Block::Index entry, bool& pushed, void (OrvanePtc::*switchOperation)())
    {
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
