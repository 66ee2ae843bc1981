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

// A mid-range section: the module, its amount knob and its frequency selector.
struct SectionLink
{
    OrvanePtc::Module module;
    KnobLink amount;
    Block::Index frequency;
};

constexpr SectionLink sectionLinks[] = {
    { OrvanePtc::Module::meqLow, { Block::meqLowPeak, 0 }, Block::meqLowFreq },
    { OrvanePtc::Module::meqMid, { Block::meqMidDip, 1 }, Block::meqMidFreq },
    { OrvanePtc::Module::meqHigh, { Block::meqHighPeak, 2 }, Block::meqHighFreq },
};

constexpr KnobLink programKnobLinks[] = {
    { Block::eqpLowBoost, 3 },
    { Block::eqpLowAtten, 4 },
    { Block::eqpHighBoost, 5 },
    { Block::eqpHighBoostBandwidth, 6 },
    { Block::eqpHighAtten, 7 },
};

constexpr Block::Index programFrequencies[] = { Block::eqpLowFreq, Block::eqpHighBoostFreq, Block::eqpHighAttenFreq };

// Saturation first; each change starts the stage's 25 ms fade.
constexpr Block::Index stageSwitches[] = { Block::saturationOn, Block::meqOn, Block::eqpOn };

// The current value of the host parameter an entry carries.
float entryValue (const UMA_TQ3AudioProcessor& processor, Block::Index entry)
{
    return processor.getCurrentValue (Block::hostParameters[entry]);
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

StageMotion motionOf (const UMA_TQ3AudioProcessor& processor, const OrvanePtc& chain, Block::Index stageSwitch)
{
    if (! chain.isActive (stageSwitch))
        return StageMotion::jump;
    return entryValue (processor, stageSwitch) > 0.0f ? StageMotion::glide : StageMotion::hold;
}

// Moves a knob towards its value: one glide step when a step is due, at once when its stage is
// silent; `handed` receives the value it moved to. Notes in `gliding` whether its glide goes
// on; returns whether it moved.
bool stepKnob (LinearRamp& ramp, float target, StageMotion motion, bool glideStepDue, bool& gliding, float& handed)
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
    handed = ramp.current;
    gliding = gliding || ! ramp.isFinished();
    return true;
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
    for (int entry = 0; entry < Block::size; ++entry)
        handedOver[static_cast<size_t> (entry)] = entryValue (*this, static_cast<Block::Index> (entry));
    for (const Block::Index stageSwitch : stageSwitches)
        handedOver[stageSwitch] = handedOver[stageSwitch] > 0.0f ? 1.0f : 0.0f;
    auto holdKnob = [this] (const KnobLink& knob)
    { knobRamps[static_cast<size_t> (knob.ramp)].holdAt (handedOver[knob.entry]); };
    for (const auto& section : sectionLinks)
        holdKnob (section.amount);
    for (const auto& knob : programKnobLinks)
        holdKnob (knob);
    knobsGliding = false;
    framesToGlideStep = 0;
    chain.start (handedOver);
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
    const auto motion = motionOf (*this, chain, Block::meqOn);
    bool gliding = false;
    for (const auto& link : sectionLinks)
    {
        auto& ramp = knobRamps[static_cast<size_t> (link.amount.ramp)];
        bool moved = stepKnob (ramp, entryValue (*this, link.amount.entry), motion, glideStepDue, gliding, handedOver[link.amount.entry]);
        const float frequency = entryValue (*this, link.frequency);
        if (frequency != handedOver[link.frequency] && motion != StageMotion::hold)
        {
            handedOver[link.frequency] = frequency;
            moved = true;
        }
        if (moved)
            chain.moveModule (link.module, handedOver);
    }
    return gliding;
}

// However many values moved, one coefficient update.
bool UMA_TQ3AudioProcessor::stepProgramEqualiser (bool glideStepDue)
{
    const auto motion = motionOf (*this, chain, Block::eqpOn);
    bool gliding = false;
    bool moved = false;
    for (const auto& knob : programKnobLinks)
    {
        auto& ramp = knobRamps[static_cast<size_t> (knob.ramp)];
        moved = stepKnob (ramp, entryValue (*this, knob.entry), motion, glideStepDue, gliding, handedOver[knob.entry]) || moved;
    }

    bool frequencyMoved = false;
    for (const Block::Index entry : programFrequencies)
        frequencyMoved = frequencyMoved || entryValue (*this, entry) != handedOver[entry];
    // The three selectors go over together.
    if (frequencyMoved && motion != StageMotion::hold)
    {
        for (const Block::Index entry : programFrequencies)
            handedOver[entry] = entryValue (*this, entry);
        moved = true;
    }

    if (moved)
        chain.moveModule (OrvanePtc::Module::eqp, handedOver);
    return gliding;
}

void UMA_TQ3AudioProcessor::switchMovedStages()
{
    for (const Block::Index stageSwitch : stageSwitches)
    {
        const bool on = entryValue (*this, stageSwitch) > 0.0f;
        if (on == (handedOver[stageSwitch] > 0.0f))
            continue;
        handedOver[stageSwitch] = on ? 1.0f : 0.0f;
        chain.switchStage (stageSwitch, on);
    }
}
