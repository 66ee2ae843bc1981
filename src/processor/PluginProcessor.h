#pragma once

#include "chain/OrvanePtc.h"
#include "parameters/ParameterTable.h"
#include "processor/DeferredHostUpdate.h"
#include "processor/LinearRamp.h"
#include "state/PatchFormat.h"
#include "state/PresetFile.h"
#include "state/ProgramBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The object the host talks to: the program bank behind the host's program and state calls,
// the per-block level path and the hand-off of equaliser settings to the processing chain.
class UMA_TQ3AudioProcessor : public juce::AudioProcessor,
                              public uma::PresetTarget
{
public:
    static constexpr int numPrograms = uma::ProgramBank::numPrograms;

    UMA_TQ3AudioProcessor();
    ~UMA_TQ3AudioProcessor() override;

    //==========================================================================================
    // Identity and set-up
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool silenceInProducesSilenceOut() const override;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;

    //==========================================================================================
    // Parameters: the index-based store and texts. The plug-in clients reach them through one
    // uma::HostParameter object per index, which forwards here.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    using AudioProcessor::getParameterName;
    using AudioProcessor::getParameterText;
    int getNumParameters() override;
    float getParameter (int index) override;
    void setParameter (int index, float newValue) override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    juce::String getParameterName (int index, int maximumStringLength) override;
    juce::String getParameterLabel (int index) const override;
    float getParameterDefaultValue (int index) override;
    juce::String getParameterID (int index) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    // setParameter followed by a notification to the host and other listeners.
    void setParameterAndNotify (int index, float newValue);

    // Brings every ramp (and the chain) to the current values at once.
    void resetProcessingState();

    //==========================================================================================
    // Programs and the preset library
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    //==========================================================================================
    // Host state, A/B channels and patch documents
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    void createPatch (juce::XmlElement& root, bool activeChannelOnly) const override;
    void createCurrentProgramPatch (juce::XmlElement& root) const;
    // A preset file applies to the live channel of the current program, telling the host of
    // each value; a host state replaces the bank and selects its stored program.
    PatchLoadResult loadPatch (std::unique_ptr<juce::XmlElement> document, bool fromPresetFile) override;
    bool loadCurrentProgramPatch (std::unique_ptr<juce::XmlElement> document);
    // A preset chosen outside the editor (a host's preset browser, a .vstpreset): named and
    // applied as the preset menu names and applies a preset file, and shown by an open editor.
    // A document that is no preset of this product changes nothing, the name included; an
    // empty name leaves the current one.
    PatchLoadResult choosePreset (std::unique_ptr<juce::XmlElement> document, const juce::String& presetName);
    bool patchDiffers (std::unique_ptr<juce::XmlElement> document) const override;

    juce::String getCurrentPresetName() const;
    void setCurrentPresetName (const juce::String& path);
    juce::String getPresetName (int channel) const;
    int getActiveChannel() const noexcept;
    void copyChannel (int from, int to);
    // The A/B switch: makes `channel` live and tells the host of every value.
    void switchChannel (int channel);

    //==========================================================================================
    // What the editor's timer refreshes; set by the processor and the editor, cleared by the timer.
    std::atomic<bool> presetChanged { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> channelChanged { false };

    float getCurrentValue (int index) const noexcept;

    // Read-only view of the processing chain, for inspection and tests.
    const OrvanePtc& getChain() const noexcept { return chain; }

private:
    // Makes the live channel of the current program the current values, then tells the host
    // and the editor of each value, outside the state lock: a host that answers on another
    // thread which then asks for a program name must not find the lock taken.
    void applyLiveChannel();
    // A preset file's values into the live channel, telling the host of each, except in a
    // restore the host asked for.
    void applyPresetValues (const std::vector<uma::patch::NamedValue>& values);
    // A display update: at once, or after the host's call during a restore the host asked for.
    void askHostToRereadValues (const ChangeDetails& details);
    // After a restored state: settles the sound at once when nothing has been heard since
    // prepareToPlay.
    void stateRestored();

    // The link to the processing chain: rate, knob-ramp lengths, reset, and the per-block
    // hand-off that runs between the input gain and the auto level.
    void prepareChain (float sampleRate);
    void prepareKnobRamps();
    void resetChain();
    void handOffToChain (float* first, float* second, int numSamples, bool stereo);
    // The hand-off's steps: each passes on what moved; the knob steps advance the glides when
    // a glide step is due and return whether a glide is still running.
    bool stepMidRangeSections (bool glideStepDue);
    bool stepProgramEqualiser (bool glideStepDue);
    void switchMovedStages();

    // A block with the power on: input gain, the chain, auto level, output gain and polarity.
    void processSwitchedOn (float* first, float* second, int numSamples, bool stereo);

    // Hosts restore state on a loader thread while reading program names on a GUI thread.
    // The lock guards the bank's preset paths and keeps whole-state operations (restoring,
    // saving, switching programs and channels, copying) from interleaving. The audio thread
    // never takes it: what it reads (currentValues) and what setParameter writes are atomics.
    mutable juce::CriticalSection stateLock;
    uma::ProgramBank programs;
    std::array<std::atomic<float>, uma::numParameters> currentValues;

    uma::LinearRamp inputGainRamp, autoLevelRamp, outputGainRamp, phaseRamp;

    // Whether a block with samples has been processed since prepareToPlay, and whether the
    // next block must first bring every ramp to its target.
    std::atomic<bool> audibleSincePrepare { false };
    std::atomic<bool> settleBeforeNextBlock { false };

    static constexpr int numKnobRamps = 8;
    // A knob glide takes as long as a level ramp, in this many steps.
    static constexpr int knobGlideSteps = 32;

    OrvanePtc chain;
    std::array<uma::LinearRamp, numKnobRamps> knobRamps;
    // What was last handed to the chain (on/off entries as 1 or 0), so unchanged selectors
    // and switches cost nothing.
    ChainParameterBlock::Values handedOver {};
    int32_t glideStepFrames = 64;
    int32_t framesToGlideStep = 0;
    bool knobsGliding = false;

    // Last, so that it goes first: no update posted by a restore outlives the processor.
    DeferredHostUpdate hostUpdateAfterRestore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UMA_TQ3AudioProcessor)
};

// The processor's editor. Defined beside the editor, which builds on the processor, so that
// the processor's code does not depend on the editor's.
juce::AudioProcessorEditor* createPluginEditor (UMA_TQ3AudioProcessor& processor);
