// The plug-in's LV2 entry points. JUCE's LV2 client is compiled with its entry points
// renamed (see cmake/Lv2Bundle.cmake); these wrap them: each instance becomes a
// ReportingInstance, a host that lacks a feature the plug-in needs gets a refusal, options
// reach JUCE's client in the sizes it reads, and each open editor has an EditorPortWriter.

#include "lv2/CreatedProcessor.h"
#include "lv2/EditorPortWriter.h"
#include "lv2/NormalisedOptions.h"
#include "lv2/ReportingInstance.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

// JUCE's renamed entry points. Declared hidden here, so the library exports only ours:
// the linker gives a symbol the narrowest visibility any object declares for it.
extern "C"
{
    __attribute__ ((visibility ("hidden"))) const LV2_Descriptor* juceLv2Descriptor (uint32_t index);
    __attribute__ ((visibility ("hidden"))) const LV2UI_Descriptor* juceLv2uiDescriptor (uint32_t index);
}

namespace uma::lv2
{
namespace
{
const LV2_Descriptor& juceDescriptor() { return *juceLv2Descriptor (0); }
const LV2UI_Descriptor& juceUiDescriptor() { return *juceLv2uiDescriptor (0); }

ReportingInstance& instanceOf (LV2_Handle handle) { return *static_cast<ReportingInstance*> (handle); }

const void* findFeature (const LV2_Feature* const* features, const char* uri)
{
    for (auto feature = features; *feature != nullptr; ++feature)
        if (std::strcmp ((*feature)->URI, uri) == 0)
            return (*feature)->data;

    return nullptr;
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char* bundlePath,
                        const LV2_Feature* const* features)
{
    // JUCE's client refuses other missing features itself, but reads the list unchecked.
    const auto* map = features != nullptr ? static_cast<const LV2_URID_Map*> (findFeature (features, LV2_URID__map))
                                          : nullptr;
    if (map == nullptr)
        return nullptr;

    LV2_Handle handle = nullptr;
    juce::AudioProcessor* processor = nullptr;

    try
    {
        const NormalisedOptions normalised (features, *map);
        const CreatedProcessor created;
        handle = juceDescriptor().instantiate (&juceDescriptor(), sampleRate, bundlePath, normalised.features());
        processor = created.get();
    }
    catch (...)
    {
        return nullptr;
    }

    if (handle == nullptr)
        return nullptr;

    ReportingInstance* instance = nullptr;

    try
    {
        if (processor != nullptr)
            instance = new ReportingInstance (juceDescriptor(), handle, *processor, *map);
    }
    catch (...)
    {
        // Out of memory: refused below like a missing processor.
    }

    if (instance == nullptr)
    {
        juceDescriptor().cleanup (handle);
        return nullptr;
    }

    instance->reportAllValues();
    return instance;
}

LV2_State_Status saveState (LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                            uint32_t flags, const LV2_Feature* const* features)
{
    const auto& inner = *static_cast<const LV2_State_Interface*> (juceDescriptor().extension_data (LV2_STATE__interface));
    return inner.save (instanceOf (handle).juceHandle(), store, state, flags, features);
}

LV2_State_Status restoreState (LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state,
                               uint32_t flags, const LV2_Feature* const* features)
{
    const auto& inner = *static_cast<const LV2_State_Interface*> (juceDescriptor().extension_data (LV2_STATE__interface));
    auto& instance = instanceOf (handle);
    const auto status = inner.restore (instance.juceHandle(), retrieve, state, flags, features);
    instance.reportAllValues();
    return status;
}

// JUCE's other extension data (the Turtle writer the build runs) takes no instance handle.
const void* extensionData (const char* uri)
{
    static const LV2_State_Interface state { saveState, restoreState };

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &state;

    return juceDescriptor().extension_data (uri);
}

// The port writer of each open editor, by the handle of JUCE's editor instance. UI calls
// come on the host's UI thread only.
std::map<LV2UI_Handle, std::unique_ptr<EditorPortWriter>>& portWriters()
{
    static std::map<LV2UI_Handle, std::unique_ptr<EditorPortWriter>> writers;
    return writers;
}

// JUCE's editor reaches its instance through instance-access: hand it JUCE's handle.
LV2UI_Handle instantiateUi (const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                            LV2UI_Write_Function writeFunction, LV2UI_Controller controller,
                            LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    if (features == nullptr)
        return nullptr;

    LV2UI_Handle ui = nullptr;

    try
    {
        LV2_Feature access { LV2_INSTANCE_ACCESS_URI, nullptr };
        const ReportingInstance* instance = nullptr;
        std::vector<const LV2_Feature*> translated;

        for (auto feature = features; *feature != nullptr; ++feature)
        {
            if (std::strcmp ((*feature)->URI, LV2_INSTANCE_ACCESS_URI) != 0)
                translated.push_back (*feature);
            else if ((*feature)->data != nullptr)
            {
                instance = &instanceOf ((*feature)->data);
                access.data = instance->juceHandle();
                translated.push_back (&access);
            }
        }

        translated.push_back (nullptr);
        ui = juceUiDescriptor().instantiate (&juceUiDescriptor(), pluginUri, bundlePath, writeFunction, controller,
                                             widget, translated.data());

        if (ui != nullptr && instance != nullptr)
            portWriters()[ui] = std::make_unique<EditorPortWriter> (*instance, writeFunction, controller);

        return ui;
    }
    catch (...)
    {
        // Out of memory: an editor without its port writer would leave the host's ports behind.
        if (ui != nullptr)
            juceUiDescriptor().cleanup (ui);

        return nullptr;
    }
}

void cleanupUi (LV2UI_Handle ui)
{
    // The writer's timer stops before JUCE's editor, and with it the message loop, goes.
    portWriters().erase (ui);
    juceUiDescriptor().cleanup (ui);
}

void uiPortEvent (LV2UI_Handle ui, uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    // JUCE's editor follows the processor itself; the writer only learns what the host holds.
    if (format == 0 && bufferSize == sizeof (float) && buffer != nullptr)
        if (const auto writer = portWriters().find (ui); writer != portWriters().end())
            writer->second->hostHolds (port, *static_cast<const float*> (buffer));

    juceUiDescriptor().port_event (ui, port, bufferSize, format, buffer);
}
} // namespace
} // namespace uma::lv2

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    using namespace uma::lv2;

    if (index != 0)
        return nullptr;

    static const LV2_Descriptor descriptor {
        juceDescriptor().URI,
        instantiate,
        [] (LV2_Handle handle, uint32_t port, void* data)
        { instanceOf (handle).connectPort (port, data); },
        [] (LV2_Handle handle)
        { instanceOf (handle).activate(); },
        [] (LV2_Handle handle, uint32_t sampleCount)
        { instanceOf (handle).run (sampleCount); },
        [] (LV2_Handle handle)
        { juceDescriptor().deactivate (instanceOf (handle).juceHandle()); },
        [] (LV2_Handle handle)
        { delete &instanceOf (handle); },
        extensionData
    };
    return &descriptor;
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    using namespace uma::lv2;

    if (index != 0)
        return nullptr;

    const auto& inner = juceUiDescriptor();
    static const LV2UI_Descriptor descriptor { inner.URI, instantiateUi, cleanupUi, uiPortEvent, inner.extension_data };
    return &descriptor;
}
