#pragma once

#include "parameters/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <array>
#include <atomic>
#include <memory>

namespace uma::lv2
{
// One plug-in instance as the host sees it: JUCE's LV2 instance, plus the reports that
// JUCE's client leaves out. Hosts such as Ardour learn parameter values only from the
// patch:Set messages on the plug-in's output, and JUCE's client sends those only for
// changes. So every value is reported after instantiation, after each state restore and
// when the host asks with patch:Get; JUCE's client then sends patch:Set for each one.
// The parameters are also control input ports after JUCE's own (see ControlPorts.h): a
// port the host changes sets its parameter. What the host sets before the first block after
// instantiation or activation is where the sound starts, as after a state restore, and
// activation starts from silence as LV2 asks; later changes glide.
class ReportingInstance
{
public:
    ReportingInstance (const LV2_Descriptor& juceDescriptor, LV2_Handle juceHandle,
                       juce::AudioProcessor& processor, const LV2_URID_Map& map);
    ~ReportingInstance();

    // The handle JUCE's client and its editor work with.
    LV2_Handle juceHandle() const noexcept { return handle; }

    void connectPort (uint32_t port, void* data);
    void activate();
    void run (uint32_t sampleCount);

    // Makes JUCE's client see every parameter as changed, so that its next run sends a
    // patch:Set for each. Goes through the processor's generic parameter list, so it
    // serves index-based and object parameters alike.
    void reportAllValues();

    // The port of a parameter, and its value as the plug-in last read it from the host (the
    // default until then). Any thread.
    uint32_t parameterPort (int parameterIndex) const noexcept;
    float portValueSeen (int parameterIndex) const noexcept;
    float parameterValue (int parameterIndex) const noexcept;

    ReportingInstance (const ReportingInstance&) = delete;
    ReportingInstance& operator= (const ReportingInstance&) = delete;

private:
    bool inputAsksForValues() const noexcept;
    void applyChangedPorts() noexcept;

    const LV2_Descriptor& juce;
    const LV2_Handle handle;
    juce::AudioProcessor& processor;
    // Until the first block with samples after instantiation or activation.
    bool startPending = true;
    struct Parameters;
    std::unique_ptr<Parameters> parameters;

    // JUCE's client numbers its control input port right after the audio ports.
    const uint32_t controlInputPort;
    const LV2_Atom_Sequence* controlInput = nullptr;

    // JUCE's five ports that follow (control input and output, latency, free-wheeling,
    // enabled) come before the parameters' ports.
    const uint32_t firstParameterPort;
    std::array<const float*, numParameters> parameterPorts {};
    // Written on the audio thread, read by the editor's port writer.
    std::array<std::atomic<float>, numParameters> portValuesSeen;

    const LV2_URID sequenceType, objectType, blankType, getType;
};
} // namespace uma::lv2
