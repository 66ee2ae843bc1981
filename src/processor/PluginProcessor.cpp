#include "processor/PluginProcessor.h"

#include "processor/HostParameter.h"
#include "processor/Vst3FactoryPresets.h"
#include "state/ChunkFormat.h"
#include "state/PatchDocument.h"

using namespace uma;

namespace
{
// Set on the thread that applies a state the host asked to restore. Hosts take every value
// reported as changed for a user's edit: they would mark a session that is just opening as
// modified, or record automation. So the values of such a restore reach the host as one
// display update (audioMasterUpdateDisplay in VST 2.4), sent after the host's call has
// returned; programs and values the user picks are still reported one by one, at once.
thread_local bool restoringForHost = false;
} // namespace

UMA_TQ3AudioProcessor::UMA_TQ3AudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      hostUpdateAfterRestore (*this)
{
    for (int i = 0; i < numParameters; ++i)
    {
        currentValues[static_cast<size_t> (i)].store (parameterDefault (i));
        addParameter (new HostParameter (*this, i));
    }

    // VST3 hosts list presets from files of their own format; hosts create instances on a
    // main or scanning thread, never the audio thread.
    if (wrapperType == wrapperType_VST3)
        installVst3FactoryPresetsOnce();
}

UMA_TQ3AudioProcessor::~UMA_TQ3AudioProcessor() = default;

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

// Deliberately empty: prepareToPlay sets up again everything playback uses.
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
juce::AudioProcessorEditor* UMA_TQ3AudioProcessor::createEditor() { return createPluginEditor (*this); }

//==============================================================================================
int UMA_TQ3AudioProcessor::getNumParameters() { return numParameters; }

float UMA_TQ3AudioProcessor::getParameter (int index)
{
    return isParameterIndex (index) ? programs.liveValue (index) : 0.0f;
}

// Lock-free: host automation may arrive on the audio thread.
void UMA_TQ3AudioProcessor::setParameter (int index, float newValue)
{
    if (! isParameterIndex (index) || ! isStorableValue (newValue))
        return;
    programs.setLiveValue (index, newValue);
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

void UMA_TQ3AudioProcessor::applyLiveChannel()
{
    ProgramBank::Values values;
    {
        const juce::ScopedLock lock (stateLock);
        values = programs.liveValues();
        for (int i = 0; i < numParameters; ++i)
            currentValues[static_cast<size_t> (i)].store (values[static_cast<size_t> (i)], std::memory_order_relaxed);
    }
    parametersChanged.store (true);

    if (restoringForHost)
    {
        askHostToRereadValues (ChangeDetails().withProgramChanged (true));
        return;
    }

    for (int i = 0; i < numParameters; ++i)
        sendParamChangeMessageToListeners (i, values[static_cast<size_t> (i)]);
}

//==============================================================================================
int UMA_TQ3AudioProcessor::getNumPrograms() { return numPrograms; }

int UMA_TQ3AudioProcessor::getCurrentProgram() { return programs.currentProgram(); }

void UMA_TQ3AudioProcessor::setCurrentProgram (int index)
{
    {
        const juce::ScopedLock lock (stateLock);
        if (! programs.selectProgram (index))
            return;
    }
    applyLiveChannel();

    channelChanged.store (true);
    parametersChanged.store (true);
    presetChanged.store (true);
}

const juce::String UMA_TQ3AudioProcessor::getProgramName (int index)
{
    const juce::ScopedLock lock (stateLock);
    return programs.programName (index);
}

// Deliberately empty: program names follow the preset paths of the live channels.
void UMA_TQ3AudioProcessor::changeProgramName (int, const juce::String&) {}

juce::String UMA_TQ3AudioProcessor::getCurrentPresetName() const
{
    const juce::ScopedLock lock (stateLock);
    return programs.livePresetPath();
}

void UMA_TQ3AudioProcessor::setCurrentPresetName (const juce::String& path)
{
    const juce::ScopedLock lock (stateLock);
    programs.setLivePresetPath (path);
}

juce::String UMA_TQ3AudioProcessor::getPresetName (int channel) const
{
    const juce::ScopedLock lock (stateLock);
    return programs.presetPath (channel);
}

int UMA_TQ3AudioProcessor::getActiveChannel() const noexcept { return programs.activeChannel(); }

void UMA_TQ3AudioProcessor::copyChannel (int from, int to)
{
    const juce::ScopedLock lock (stateLock);
    programs.copyChannel (from, to);
}

void UMA_TQ3AudioProcessor::switchChannel (int channel)
{
    {
        const juce::ScopedLock lock (stateLock);
        if (! programs.selectChannel (channel))
            return;
    }
    applyLiveChannel();

    presetChanged.store (true);
    parametersChanged.store (true);
    updateHostDisplay();
}

//==============================================================================================
void UMA_TQ3AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement document (patch::rootTag);
    createPatch (document, false);
    chunk::write (document, destData);
}

void UMA_TQ3AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedValueSetter<bool> restoring (restoringForHost, true);
    auto document = chunk::read (data, sizeInBytes);
    if (document == nullptr)
        return;

    // A single preset (a .vstpreset's component state) is chosen as the preset menu chooses it.
    if (patch::isPresetFileDocument (*document))
    {
        const auto presetName = patch::presetPathOf (*document);
        choosePreset (std::move (document), presetName);
        stateRestored();
    }
    else if (loadPatch (std::move (document), false) == PatchLoadResult::hostStateLoaded)
        stateRestored();
}

void UMA_TQ3AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement document (patch::rootTag);
    createCurrentProgramPatch (document);
    chunk::write (document, destData);
}

void UMA_TQ3AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedValueSetter<bool> restoring (restoringForHost, true);
    if (auto document = chunk::read (data, sizeInBytes))
        if (loadCurrentProgramPatch (std::move (document)))
            stateRestored();
}

void UMA_TQ3AudioProcessor::stateRestored()
{
    // A session loaded before playback, or an instance that an LV2 host re-creates for a new
    // sample rate, would otherwise glide in from the defaults.
    if (! audibleSincePrepare.load())
        settleBeforeNextBlock.store (true);
}

void UMA_TQ3AudioProcessor::createPatch (juce::XmlElement& root, bool activeChannelOnly) const
{
    const juce::ScopedLock lock (stateLock);
    if (activeChannelOnly)
        programs.writeLiveChannel (root);
    else
        programs.writeBank (root);
}

void UMA_TQ3AudioProcessor::createCurrentProgramPatch (juce::XmlElement& root) const
{
    const juce::ScopedLock lock (stateLock);
    programs.writeCurrentProgram (root);
}

PatchLoadResult UMA_TQ3AudioProcessor::loadPatch (std::unique_ptr<juce::XmlElement> document, bool fromPresetFile)
{
    if (document == nullptr)
        return PatchLoadResult::notAPatch;

    if (fromPresetFile)
    {
        const auto preset = patch::readPresetDocument (*document);
        applyPresetValues (preset.values);
        return preset.result;
    }

    std::optional<int> selectedProgram;
    {
        const juce::ScopedLock lock (stateLock);
        selectedProgram = programs.readBank (*document);
    }
    if (selectedProgram)
        setCurrentProgram (*selectedProgram);
    return PatchLoadResult::hostStateLoaded;
}

PatchLoadResult UMA_TQ3AudioProcessor::choosePreset (std::unique_ptr<juce::XmlElement> document, const juce::String& presetName)
{
    if (document == nullptr)
        return PatchLoadResult::notAPatch;

    const auto preset = patch::readPresetDocument (*document);
    if (preset.result != PatchLoadResult::loaded && preset.result != PatchLoadResult::newerVersion)
        return preset.result;

    if (presetName.isNotEmpty())
        setCurrentPresetName (presetName);
    applyPresetValues (preset.values);

    presetChanged.store (true);
    parametersChanged.store (true);
    askHostToRereadValues (ChangeDetails::getDefaultFlags());
    return preset.result;
}

void UMA_TQ3AudioProcessor::applyPresetValues (const std::vector<patch::NamedValue>& values)
{
    for (const auto& value : values)
    {
        if (restoringForHost)
            setParameter (value.index, value.value);
        else
            setParameterAndNotify (value.index, value.value);
    }
}

void UMA_TQ3AudioProcessor::askHostToRereadValues (const ChangeDetails& details)
{
    if (restoringForHost)
        hostUpdateAfterRestore.post (details);
    else
        updateHostDisplay (details);
}

bool UMA_TQ3AudioProcessor::loadCurrentProgramPatch (std::unique_ptr<juce::XmlElement> document)
{
    {
        const juce::ScopedLock lock (stateLock);
        if (document == nullptr || ! programs.readCurrentProgram (*document))
            return false;
    }
    setCurrentProgram (getCurrentProgram());
    return true;
}

bool UMA_TQ3AudioProcessor::patchDiffers (std::unique_ptr<juce::XmlElement> document) const
{
    const juce::ScopedLock lock (stateLock);
    return document != nullptr && programs.differsFrom (*document);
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
