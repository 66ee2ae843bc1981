#include "lv2/ReportingInstance.h"

#include "lv2/ControlPorts.h"

#include <juce_audio_processors/format_types/juce_LegacyAudioParameter.cpp>

// JUCE's copy of the LV2 headers comes first on the include path, without the quiet of
// system headers.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wparentheses")
#include <lv2/atom/util.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
#include <lv2/patch/patch.h>

namespace uma::lv2
{
namespace
{
LV2_URID mapUri (const LV2_URID_Map& map, const char* uri) { return map.map (map.handle, uri); }
} // namespace

// The same view of the parameters that JUCE's client builds, so indexes agree.
struct ReportingInstance::Parameters
{
    explicit Parameters (juce::AudioProcessor& processor) : list (processor, false) {}
    juce::LegacyAudioParametersWrapper list;
};

ReportingInstance::ReportingInstance (const LV2_Descriptor& juceDescriptor, LV2_Handle juceHandle,
                                      juce::AudioProcessor& processorOfInstance, const LV2_URID_Map& map)
    : juce (juceDescriptor),
      handle (juceHandle),
      processor (processorOfInstance),
      parameters (std::make_unique<Parameters> (processorOfInstance)),
      controlInputPort (static_cast<uint32_t> (processorOfInstance.getTotalNumInputChannels()
                                               + processorOfInstance.getTotalNumOutputChannels())),
      firstParameterPort (controlInputPort + 5),
      sequenceType (mapUri (map, LV2_ATOM__Sequence)),
      objectType (mapUri (map, LV2_ATOM__Object)),
      blankType (mapUri (map, LV2_ATOM__Blank)),
      getType (mapUri (map, LV2_PATCH__Get))
{
    // Hosts start the ports at the bundle's defaults: a port the host leaves there does not
    // override a value a state restore or patch:Set sets before the first run.
    for (int i = 0; i < numParameters; ++i)
        portValuesSeen[static_cast<size_t> (i)].store (portValueOf (i, parameterDefault (i)));
}

ReportingInstance::~ReportingInstance()
{
    // The parameter list refers to the processor, which JUCE's instance owns.
    parameters.reset();
    juce.cleanup (handle);
}

void ReportingInstance::connectPort (uint32_t port, void* data)
{
    if (port >= firstParameterPort && port - firstParameterPort < static_cast<uint32_t> (numParameters))
    {
        parameterPorts[port - firstParameterPort] = static_cast<const float*> (data);
        return;
    }

    if (port == controlInputPort)
        controlInput = static_cast<const LV2_Atom_Sequence*> (data);

    juce.connect_port (handle, port, data);
}

void ReportingInstance::activate()
{
    juce.activate (handle);
    startPending = true;
}

void ReportingInstance::run (uint32_t sampleCount)
{
    applyChangedPorts();

    // JUCE's client prepares the processor once, when it is created, and its activation does
    // nothing. Prepared again here, the processor starts from silence at the values it holds
    // now (prepareToPlay allocates nothing).
    if (startPending && sampleCount > 0)
    {
        processor.prepareToPlay (processor.getSampleRate(), processor.getBlockSize());
        startPending = false;
    }

    // Reported before JUCE's run, which writes the patch:Set messages at its end.
    if (inputAsksForValues())
        reportAllValues();

    juce.run (handle, sampleCount);
}

void ReportingInstance::reportAllValues()
{
    for (auto* parameter : parameters->list)
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

uint32_t ReportingInstance::parameterPort (int parameterIndex) const noexcept
{
    return firstParameterPort + static_cast<uint32_t> (parameterIndex);
}

float ReportingInstance::portValueSeen (int parameterIndex) const noexcept
{
    return portValuesSeen[static_cast<size_t> (parameterIndex)].load (std::memory_order_relaxed);
}

float ReportingInstance::parameterValue (int parameterIndex) const noexcept
{
    return parameters->list.getParamForIndex (parameterIndex)->getValue();
}

// A port the host changed sets its parameter, unless the parameter already shows that port
// value (the host echoing what the editor's port writer sent, say). Set as JUCE's client sets
// a patch:Set's value, but notifying JUCE's client too, which then reports the new value.
void ReportingInstance::applyChangedPorts() noexcept
{
    for (int i = 0; i < numParameters; ++i)
    {
        const float* port = parameterPorts[static_cast<size_t> (i)];
        if (port == nullptr)
            continue;

        auto& seen = portValuesSeen[static_cast<size_t> (i)];
        const float portValue = *port;
        if (samePortValue (portValue, seen.load (std::memory_order_relaxed)))
            continue;

        seen.store (portValue, std::memory_order_relaxed);
        auto* parameter = parameters->list.getParamForIndex (i);
        const auto value = normalisedValueOfPort (i, portValue);

        if (value.has_value() && portValueOf (i, *value) != portValueOf (i, parameter->getValue()))
            parameter->setValueNotifyingHost (*value);
    }
}

// Any patch:Get is answered with every value: a superset of one property's answer.
bool ReportingInstance::inputAsksForValues() const noexcept
{
    if (controlInput == nullptr || controlInput->atom.type != sequenceType)
        return false;

    for (const auto* event = lv2_atom_sequence_begin (&controlInput->body);
         ! lv2_atom_sequence_is_end (&controlInput->body, controlInput->atom.size, event);
         event = lv2_atom_sequence_next (event))
    {
        if ((event->body.type != objectType && event->body.type != blankType)
            || event->body.size < sizeof (LV2_Atom_Object_Body))
            continue;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype == getType)
            return true;
    }

    return false;
}
} // namespace uma::lv2
