#include "processor/PluginProcessor.h"

using namespace uma;

void UMA_TQ3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();
    const int numBufferChannels = buffer.getNumChannels();
    if (numBufferChannels < 1)
        return;

    if (settleBeforeNextBlock.exchange (false))
        resetProcessingState();
    if (numSamples > 0)
        audibleSincePrepare.store (true, std::memory_order_relaxed);

    const bool stereo = numInputs > 1;
    const bool copyMonoToStereo = numInputs == 1 && numOutputs > 1 && numBufferChannels > 1;
    float* first = buffer.getWritePointer (0);
    float* second = (numInputs > 1 || numOutputs > 1) && numBufferChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    auto finish = [&] {
        if (copyMonoToStereo)
            buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    };

    // Power switch: off passes the block untouched, and nothing advances.
    if (! (getCurrentValue (bypass) > 0.0f))
    {
        finish();
        return;
    }

    // The level ramps move the logarithm of their gain: input, output and auto level then
    // change together as one exponential, so the overall gain stays between its values before
    // and after a change instead of overshooting both, as products of straight gain ramps do
    // when one level rises while another falls. A ramp at rest on exactly 0 (a gain of 1)
    // would multiply every sample by 1: its loop is skipped.
    auto atRest = [] (const LinearRamp& ramp, float restValue) { return ramp.isFinished() && ramp.current == restValue; };

    const float inputLogGain = levelLogGain (getCurrentValue (inputVol));
    inputGainRamp.setTarget (inputLogGain);
    const int inputFrames = atRest (inputGainRamp, 0.0f) ? 0 : numSamples;
    for (int i = 0; i < inputFrames; ++i)
    {
        inputGainRamp.advance();
        const float gain = std::exp (inputGainRamp.current);
        first[i] *= gain;
        if (second != nullptr)
            second[i] *= gain;
    }

    handOffToChain (first, stereo ? second : nullptr, numSamples, stereo && second != nullptr);

    // Auto level takes the input gain back out after the chain, so the input level
    // changes the drive without changing the loudness.
    autoLevelRamp.setTarget (getCurrentValue (saturationAutoLevelOn) > 0.0f ? inputLogGain : 0.0f);
    const int autoLevelFrames = atRest (autoLevelRamp, 0.0f) ? 0 : numSamples;
    for (int i = 0; i < autoLevelFrames; ++i)
    {
        autoLevelRamp.advance();
        const float gain = std::exp (-autoLevelRamp.current);
        first[i] *= gain;
        if (second != nullptr)
            second[i] *= gain;
    }

    phaseRamp.setTarget (getCurrentValue (phaseOn) > 0.0f ? -1.0f : 1.0f);
    outputGainRamp.setTarget (levelLogGain (getCurrentValue (outputVol)));
    const int outputFrames = atRest (outputGainRamp, 0.0f) && atRest (phaseRamp, 1.0f) ? 0 : numSamples;
    for (int i = 0; i < outputFrames; ++i)
    {
        outputGainRamp.advance();
        phaseRamp.advance();
        phaseRamp.current = juce::jlimit (-1.0f, 1.0f, phaseRamp.current);
        const float factor = phaseRamp.current * std::exp (outputGainRamp.current);
        first[i] *= factor;
        if (second != nullptr)
            second[i] *= factor;
    }

    finish();
}
