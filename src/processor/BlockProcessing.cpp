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

    // A ramp at rest on exactly 1 would multiply every sample by 1: its loop is skipped.
    auto atUnity = [] (const LinearRamp& ramp) { return ramp.isFinished() && ramp.current == 1.0f; };

    const float inputGain = levelGainFactor (getCurrentValue (inputVol));
    inputGainRamp.setTarget (inputGain);
    const int inputFrames = atUnity (inputGainRamp) ? 0 : numSamples;
    for (int i = 0; i < inputFrames; ++i)
    {
        inputGainRamp.advance();
        first[i] *= inputGainRamp.current;
        if (second != nullptr)
            second[i] *= inputGainRamp.current;
    }

    handOffToChain (first, stereo ? second : nullptr, numSamples, stereo && second != nullptr);

    // Auto level takes the input gain back out after the chain, so the input level
    // changes the drive without changing the loudness.
    autoLevelRamp.setTarget (getCurrentValue (saturationAutoLevelOn) > 0.0f ? inputGain : 1.0f);
    const int autoLevelFrames = atUnity (autoLevelRamp) ? 0 : numSamples;
    for (int i = 0; i < autoLevelFrames; ++i)
    {
        autoLevelRamp.advance();
        const float reciprocal = 1.0f / autoLevelRamp.current;
        first[i] *= reciprocal;
        if (second != nullptr)
            second[i] *= reciprocal;
    }

    phaseRamp.setTarget (getCurrentValue (phaseOn) > 0.0f ? -1.0f : 1.0f);
    outputGainRamp.setTarget (levelGainFactor (getCurrentValue (outputVol)));
    const int outputFrames = atUnity (outputGainRamp) && atUnity (phaseRamp) ? 0 : numSamples;
    for (int i = 0; i < outputFrames; ++i)
    {
        outputGainRamp.advance();
        phaseRamp.advance();
        phaseRamp.current = juce::jlimit (-1.0f, 1.0f, phaseRamp.current);
        const float factor = phaseRamp.current * outputGainRamp.current;
        first[i] *= factor;
        if (second != nullptr)
            second[i] *= factor;
    }

    finish();
}
