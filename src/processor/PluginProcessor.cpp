#include "processor/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "processor/HostParameter.h"

using namespace uma;

UMA_TQ3AudioProcessor::UMA_TQ3AudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    initialisePrograms();
    for (int i = 0; i < numParameters; ++i)
        addParameter (new HostParameter (*this, i));
}

UMA_TQ3AudioProcessor::~UMA_TQ3AudioProcessor() = default;

void UMA_TQ3AudioProcessor::initialisePrograms()
{
    currentProgram.store (0);
    for (auto& slot : programSlots)
    {
        slot.activeChannel.store (0);
        for (int channel = 0; channel < ProgramSlot::numChannels; ++channel)
        {
            slot.presetPath[static_cast<size_t> (channel)] = "Init.ut3p";
            for (int i = 0; i < numParameters; ++i)
                slot.setValue (channel, i, parameterDefault (i));
        }
    }
    for (int i = 0; i < numParameters; ++i)
        currentValues[static_cast<size_t> (i)].store (parameterDefault (i));
}

//==============================================================================================
const juce::String UMA_TQ3AudioProcessor::getName() const { return "Orvane UMA-TQ3"; }

void UMA_TQ3AudioProcessor::prepareToPlay (double sampleRate, int)
{
    prepareChain (static_cast<float> (sampleRate));

    const int gainLength = gainRampLengthFor (static_cast<float> (sampleRate));

    inputGainRamp.setLength (gainLength);
    autoLevelRamp.setLength (gainLength);
    outputGainRamp.setLength (gainLength);
    phaseRamp.setLength (gainLength / 2);

    prepareKnobRamps();
    resetProcessingState();
    audibleSincePrepare.store (false);
    settleBeforeNextBlock.store (false);
}

void UMA_TQ3AudioProcessor::releaseResources() {}

bool UMA_TQ3AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const bool inOk = in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo();
    const bool outOk = out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
    // Mono in, stereo out is served by copying; stereo in, mono out has no meaning here.
    return inOk && outOk && in.size() <= out.size();
}

const juce::String UMA_TQ3AudioProcessor::getInputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
const juce::String UMA_TQ3AudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool UMA_TQ3AudioProcessor::isInputChannelStereoPair (int) const { return true; }
bool UMA_TQ3AudioProcessor::isOutputChannelStereoPair (int) const { return true; }

double UMA_TQ3AudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool UMA_TQ3AudioProcessor::acceptsMidi() const { return false; }
bool UMA_TQ3AudioProcessor::producesMidi() const { return false; }
bool UMA_TQ3AudioProcessor::silenceInProducesSilenceOut() const { return false; }

bool UMA_TQ3AudioProcessor::hasEditor() const { return true; }
juce::AudioProcessorEditor* UMA_TQ3AudioProcessor::createEditor() { return new UMA_TQ3AudioProcessorEditor (*this); }

//==============================================================================================
int UMA_TQ3AudioProcessor::getNumParameters() { return numParameters; }

float UMA_TQ3AudioProcessor::getParameter (int index)
{
    if (! isParameterIndex (index))
        return 0.0f;
    const auto& slot = currentSlot();
    return slot.value (slot.active(), index);
}

// Lock-free: host automation may arrive on the audio thread.
void UMA_TQ3AudioProcessor::setParameter (int index, float newValue)
{
    if (! isParameterIndex (index) || ! isStorableValue (newValue))
        return;
    auto& slot = currentSlot();
    slot.setValue (slot.active(), index, newValue);
    currentValues[static_cast<size_t> (index)].store (newValue, std::memory_order_relaxed);
    parametersChanged.store (true);
}

void UMA_TQ3AudioProcessor::setParameterAndNotify (int index, float newValue)
{
    // A refused value is not announced: the parameter kept its value.
    if (! isStorableValue (newValue))
        return;
    setParameter (index, newValue);
    sendParamChangeMessageToListeners (index, newValue);
}

const juce::String UMA_TQ3AudioProcessor::getParameterName (int index) { return parameterIdentifier (index); }

// Cut to the 23 characters (plus terminator) that a host's 24-byte text field holds;
// only absurd values such as 1e30 come near it.
const juce::String UMA_TQ3AudioProcessor::getParameterText (int index)
{
    return juce::String (parameterDisplayText (index, getCurrentValue (index))).substring (0, 23);
}

// VST 2.4 hosts keep parameter names in 16-byte fields; the other formats take them whole.
juce::String UMA_TQ3AudioProcessor::getParameterName (int index, int maximumStringLength)
{
    const int length = wrapperType == wrapperType_VST ? juce::jmin (maximumStringLength, 15) : maximumStringLength;
    return getParameterName (index).substring (0, length);
}

// VST3 parameter ids and LV2 parameter URIs are made from this, so they stay the same
// whatever order the parameters are listed in.
juce::String UMA_TQ3AudioProcessor::getParameterID (int index) { return parameterIdentifier (index); }

juce::String UMA_TQ3AudioProcessor::getParameterLabel (int) const { return {}; }

float UMA_TQ3AudioProcessor::getParameterDefaultValue (int index) { return parameterDefault (index); }

float UMA_TQ3AudioProcessor::getCurrentValue (int index) const noexcept
{
    return isParameterIndex (index) ? currentValues[static_cast<size_t> (index)].load (std::memory_order_relaxed) : 0.0f;
}

ProgramSlot& UMA_TQ3AudioProcessor::currentSlot() noexcept
{
    return programSlots[static_cast<size_t> (currentProgram.load (std::memory_order_relaxed))];
}

const ProgramSlot& UMA_TQ3AudioProcessor::currentSlot() const noexcept
{
    return programSlots[static_cast<size_t> (currentProgram.load (std::memory_order_relaxed))];
}

void UMA_TQ3AudioProcessor::applyLiveChannel()
{
    std::array<float, numParameters> values;
    {
        const juce::ScopedLock lock (stateLock);
        const auto& slot = currentSlot();
        for (int i = 0; i < numParameters; ++i)
        {
            values[static_cast<size_t> (i)] = slot.value (slot.active(), i);
            currentValues[static_cast<size_t> (i)].store (values[static_cast<size_t> (i)], std::memory_order_relaxed);
        }
    }
    parametersChanged.store (true);

    for (int i = 0; i < numParameters; ++i)
        sendParamChangeMessageToListeners (i, values[static_cast<size_t> (i)]);
}

//==============================================================================================
void UMA_TQ3AudioProcessor::resetProcessingState()
{
    const float inputLogGain = levelLogGain (getCurrentValue (inputVol));
    inputGainRamp.jumpTo (inputLogGain);
    autoLevelRamp.jumpTo (getCurrentValue (saturationAutoLevelOn) > 0.0f ? inputLogGain : 0.0f);

    resetChain();

    outputGainRamp.jumpTo (levelLogGain (getCurrentValue (outputVol)));
    phaseRamp.jumpTo (getCurrentValue (phaseOn) > 0.0f ? -1.0f : 1.0f);
}

// The factory the plug-in client calls.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new UMA_TQ3AudioProcessor();
}
