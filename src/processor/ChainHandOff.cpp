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
    knobsGliding = false;
    framesToGlideStep = 0;

    // Right after the reset each switch puts its stage at its target at once.
    chain.switchSaturationStage();
    chain.switchMeqStage();
    chain.switchEqpStage();
}

// Knobs glide in steps of glideStepFrames over the same number of samples as the levels
// ramp, whatever the block size, so that every ramp of one change arrives together: knobs
// that finished early (small blocks) or late (large ones) would pass through settings louder
// than the ones before and after whenever knobs and levels move in opposite directions.
// While a glide runs the chain is therefore called once per step.
void UMA_TQ3AudioProcessor::handOffToChain (float* first, float* second, int numSamples, bool stereo)
{
    int done = 0;
    do
    {
        const bool stepDue = ! knobsGliding || framesToGlideStep == 0;
        if (stepDue)
            framesToGlideStep = glideStepFrames;
        knobsGliding = handOffSettings (stepDue);

        const int frames = knobsGliding ? std::min (numSamples - done, framesToGlideStep) : numSamples - done;
        if (stereo)
            chain.processStereoBlock (first + done, second + done, frames);
        else
            chain.processMonoBlock (first + done, frames);
        framesToGlideStep -= frames;
        done += frames;
    } while (done < numSamples);
}

bool UMA_TQ3AudioProcessor::handOffSettings (bool glideStepDue)
{
    // A stage's settings move with the sound only while the stage is on and heard. While it
    // fades out they hold, so the fade ends the sound that was playing; once it is silent
    // they take their values at once, so a stage switched on starts from the values it plays
    // instead of gliding there through settings nobody chose for it.
    enum class StageMotion { glide, hold, jump };
    auto motionOf = [this] (int stageSwitch, bool stageHeard) {
        return ! stageHeard ? StageMotion::jump : getCurrentValue (stageSwitch) > 0.0f ? StageMotion::glide : StageMotion::hold;
    };

    // One glide step of a knob when one is due; returns whether the module must be recomputed.
    bool gliding = false;
    auto stepKnob = [this, glideStepDue, &gliding] (const KnobLink& knob, StageMotion motion) {
        auto& ramp = knobRamps[static_cast<size_t> (knob.ramp)];
        ramp.setTarget (getCurrentValue (knob.parameter));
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
        chain.setParameter (knob.entry, ramp.current);
        gliding = gliding || ! ramp.isFinished();
        return motion == StageMotion::glide;
    };

    // Mid-range sections, low to high: one coefficient update per moved section
    // (a virtual call once per block at most).
    const auto meqMotion = motionOf (meqOn, chain.meqActive);
    DspBase* const sections[] = { &chain.meqLow, &chain.meqMid, &chain.meqHigh };
    for (size_t s = 0; s < 3; ++s)
    {
        const auto& link = sectionLinks[s];
        bool moved = stepKnob (link.amount, meqMotion);
        const float frequency = getCurrentValue (link.frequencyParameter);
        if (frequency != lastPushed.meqFrequencies[s] && meqMotion != StageMotion::hold)
        {
            chain.setParameter (link.frequencyEntry, frequency);
            lastPushed.meqFrequencies[s] = frequency;
            moved = true;
        }
        if (moved)
            sections[s]->updateCoefficients();
    }

    // Program equaliser: however many values moved, one coefficient update.
    const auto eqpMotion = motionOf (eqpOn, chain.eqpActive);
    bool programMoved = false;
    for (const auto& knob : programKnobLinks)
        programMoved = stepKnob (knob, eqpMotion) || programMoved;

    bool frequencyMoved = false;
    for (size_t f = 0; f < 3; ++f)
        frequencyMoved = frequencyMoved || getCurrentValue (programFrequencyParameters[f]) != lastPushed.eqpFrequencies[f];
    if (frequencyMoved && eqpMotion != StageMotion::hold)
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
    return gliding;
}
