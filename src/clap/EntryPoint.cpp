// The library's one exported symbol, clap_entry, and the factories behind it: the plug-in
// factory (one plug-in, named, versioned and described from the same facts as the other
// formats) and the preset discovery factory.

#include "clap/Instance.h"
#include "clap/PresetDiscovery.h"

#include <cstring>

namespace uma::clap
{
namespace
{
const char* const features[] { "audio-effect", "equalizer", "stereo", "mono", nullptr };

const clapabi::PluginDescriptor descriptor {
    clapabi::interfaceVersion,
    UMA_CLAP_ID,
    JucePlugin_Name,
    JucePlugin_Manufacturer,
    JucePlugin_ManufacturerWebsite,
    "",
    "",
    JucePlugin_VersionString,
    JucePlugin_Desc,
    features
};

const clapabi::Plugin* createPlugin (const clapabi::PluginFactory*, const clapabi::Host* host, const char* id)
{
    if (host == nullptr || id == nullptr || std::strcmp (id, descriptor.id) != 0 || ! clapabi::isCompatible (host->version))
        return nullptr;

    try
    {
        return (new Instance (*host, descriptor))->plugin();
    }
    catch (...)
    {
        return nullptr;
    }
}

const clapabi::PluginFactory factory {
    [] (const clapabi::PluginFactory*) -> uint32_t
    { return 1; },
    [] (const clapabi::PluginFactory*, uint32_t index)
    { return index == 0 ? &descriptor : nullptr; },
    createPlugin
};
} // namespace
} // namespace uma::clap

extern "C" __attribute__ ((visibility ("default"))) const clapabi::PluginEntry clap_entry {
    clapabi::interfaceVersion,
    [] (const char*)
    { return true; },
    [] {},
    [] (const char* id) -> const void*
    {
        if (id == nullptr)
            return nullptr;
        if (std::strcmp (id, clapabi::pluginFactoryId) == 0)
            return &uma::clap::factory;
        if (std::strcmp (id, clapabi::presetDiscoveryFactoryId) == 0 || std::strcmp (id, clapabi::presetDiscoveryFactoryDraftId) == 0)
            return &uma::clap::presetDiscoveryFactory();
        return nullptr;
    }
};
