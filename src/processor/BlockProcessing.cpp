#include "processor/PluginProcessor.h"

using namespace uma;

namespace
{
// The channels a block is processed in: the first always, the second when the layout has one.
struct BlockChannels
{
    float* first;
    float* second;
    bool stereo;           // two inputs: the chain processes both channels
    bool copyMonoToStereo; // one input, two outputs: the second output copies the first
};

BlockChannels channelsOf (juce::AudioBuffer<float>& buffer, int numInputs, int numOutputs)
{
    const int numBufferChannels = buffer.getNumChannels();
    const bool hasSecond = (numInputs > 1 || numOutputs > 1) && numBufferChannels > 1;
    return { buffer.getWritePointer (0), hasSecond ? buffer.getWritePointer (1) : nullptr, numInputs > 1,
             numInputs == 1 && numOutputs > 1 && numBufferChannels > 1 };
}

// A ramp at rest on exactly its neutral value (a gain of 1) would multiply every sample by 1.
bool atRest (const LinearRamp& ramp, float neutralValue)
{
    return ramp.isFinished() && ramp.current == neutralValue;
}

// Multiplies the first numFrames frames, frame by frame, by the factors nextFactor gives.
// While none of the ramps behind the factors moves (`moving` false), every factor is the
// first one: it is worked out once.
template <typename NextFactor>
void scaleFrames (float* first, float* second, int numFrames, bool moving, NextFactor nextFactor)
{
    if (! moving && numFrames > 0)
    {
        const float factor = nextFactor();
        for (int i = 0; i < numFrames; ++i)
            first[i] *= factor;
        if (second != nullptr)
            for (int i = 0; i < numFrames; ++i)
                second[i] *= factor;
        return;
    }
    for (int i = 0; i < numFrames; ++i)
    {
        const float factor = nextFactor();
        first[i] *= factor;
        if (second != nullptr)
            second[i] *= factor;
    }
}
} // namespace

void UMA_TQ3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    if (buffer.getNumChannels() < 1)
        return;

    if (settleBeforeNextBlock.exchange (false))
        resetProcessingState();
    if (numSamples > 0)
        audibleSincePrepare.store (true, std::memory_order_relaxed);

    const auto channels = channelsOf (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());

    // Power switch: off passes the block untouched, and nothing advances.
    if (getCurrentValue (bypass) > 0.0f)
        processSwitchedOn (channels.first, channels.second, numSamples, channels.stereo);

    if (channels.copyMonoToStereo)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}

// The level ramps move the logarithm of their gain: input, output and auto level then change
// together as one exponential, so the overall gain stays between its values before and after
// a change instead of overshooting both, as products of straight gain ramps do when one level
// rises while another falls. A ramp at rest on a gain of 1 skips its loop.
void UMA_TQ3AudioProcessor::processSwitchedOn (float* first, float* second, int numSamples, bool stereo)
{
    const float inputLogGain = levelLogGain (getCurrentValue (inputVol));
    inputGainRamp.setTarget (inputLogGain);
    const LinearRamp inputGainFromBlockStart = inputGainRamp;
    scaleFrames (first, second, atRest (inputGainRamp, 0.0f) ? 0 : numSamples, ! inputGainRamp.isFinished(), [this]
                 {
        inputGainRamp.advance();
        return std::exp (inputGainRamp.current); });

    handOffToChain (first, stereo ? second : nullptr, numSamples, stereo && second != nullptr);

    // Auto level takes the input gain back out after the chain, so the input level
    // changes the drive without changing the loudness. Its own ramp keeps the overall gain
    // between its values before and after a change. Each frame its make-up is also kept
    // within what the gain that frame went in with calls for, so a switch while the input
    // level moves never leaves the old level's make-up behind a drive already at the new
    // level (through the saturation that is louder than before or after).
    autoLevelRamp.setTarget (getCurrentValue (saturationAutoLevelOn) > 0.0f ? inputLogGain : 0.0f);
    auto inputGain = inputGainFromBlockStart;
    scaleFrames (first, second, atRest (autoLevelRamp, 0.0f) ? 0 : numSamples,
                 ! autoLevelRamp.isFinished() || ! inputGain.isFinished(), [this, &inputGain]
                 {
        autoLevelRamp.advance();
        inputGain.advance();
        return std::exp (-std::max (autoLevelRamp.current, std::min (0.0f, inputGain.current))); });

    phaseRamp.setTarget (getCurrentValue (phaseOn) > 0.0f ? -1.0f : 1.0f);
    outputGainRamp.setTarget (levelLogGain (getCurrentValue (outputVol)));
    const bool outputAtRest = atRest (outputGainRamp, 0.0f) && atRest (phaseRamp, 1.0f);
    scaleFrames (first, second, outputAtRest ? 0 : numSamples, ! outputGainRamp.isFinished() || ! phaseRamp.isFinished(), [this]
                 {
        outputGainRamp.advance();
        phaseRamp.advance();
        phaseRamp.current = juce::jlimit (-1.0f, 1.0f, phaseRamp.current);
        return phaseRamp.current * std::exp (outputGainRamp.current); });
}
