// What an LV2 host hands the plug-in: a state restore (the first byte even; the rest is the
// stored text) or patch:Set messages (the first byte odd; then ten bytes a message: the
// property, the value's type and eight bytes of value). The built LV2 bundle is loaded by the
// tests' own LV2 host on lilv, as a host loads it. Whatever arrives, the output stays finite,
// every value the plug-in reports is finite (a value outside 0 to 1 is kept as the host sent it,
// as through every other format), and a state it saves restores unchanged once a restore has
// limited its values.

#include "Lv2TestHost.h"
#include "parameters/ParameterTable.h"

#include <lv2/atom/forge.h>
#include <lv2/patch/patch.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
using namespace uma::lv2test;

void check (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "Invariant broken: %s\n", what);
        std::abort();
    }
}

struct Host
{
    UridMap urids;
    PluginWorld world;
    RunningPlugin plugin { world, urids };
};

// The properties a message may name: every parameter, and URIs that name none.
std::string propertyUri (uint8_t choice)
{
    const int index = choice % (uma::numParameters + 2);
    if (index < uma::numParameters)
        return std::string (UMA_LV2_URI) + ":" + uma::parameterIdentifier (index);
    return index == uma::numParameters ? std::string (UMA_LV2_URI) + ":StateString" : std::string (LV2_PATCH__wildcard);
}

std::vector<uint8_t> patchSet (Host& host, const uint8_t* message)
{
    auto& urids = host.urids;
    std::vector<uint8_t> atom (256);
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &urids.mapFeatureData);
    lv2_atom_forge_set_buffer (&forge, atom.data(), atom.size());
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_object (&forge, &frame, 0, urids.map (LV2_PATCH__Set));
    if ((message[1] & 0x80) == 0) // sometimes no property
    {
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, urids.map (propertyUri (message[0])));
    }
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
    const uint8_t* bytes = message + 2;
    float f;
    double d;
    int32_t i;
    int64_t l;
    std::memcpy (&f, bytes, sizeof (f));
    std::memcpy (&d, bytes, sizeof (d));
    std::memcpy (&i, bytes, sizeof (i));
    std::memcpy (&l, bytes, sizeof (l));
    switch (message[1] % 6)
    {
        case 0: lv2_atom_forge_float (&forge, f); break;
        case 1: lv2_atom_forge_double (&forge, d); break;
        case 2: lv2_atom_forge_int (&forge, i); break;
        case 3: lv2_atom_forge_long (&forge, l); break;
        case 4: lv2_atom_forge_bool (&forge, i != 0); break;
        default: lv2_atom_forge_string (&forge, reinterpret_cast<const char*> (bytes), static_cast<uint32_t> (strnlen (reinterpret_cast<const char*> (bytes), 8)));
    }
    lv2_atom_forge_pop (&forge, &frame);
    atom.resize (lv2_atom_total_size (reinterpret_cast<const LV2_Atom*> (atom.data())));
    return atom;
}

void checkRun (RunningPlugin& plugin)
{
    plugin.queuePatchGet();
    const auto values = plugin.run();
    check (values.size() >= static_cast<size_t> (uma::numParameters), "patch:Get is not answered with every value");
    for (const auto& [identifier, value] : values)
        check (std::isfinite (value), "a reported value is not finite");
    for (const auto* symbol : { "audio_out_1", "audio_out_2" })
        for (const float sample : plugin.audioPort (symbol))
            check (std::isfinite (sample), "output not finite");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Host host;
    auto& plugin = host.plugin;
    check (plugin.isValid(), "the built LV2 plug-in does not instantiate");
    if (size == 0)
        return 0;

    for (const auto* symbol : { "audio_in_1", "audio_in_2" })
    {
        auto& channel = plugin.audioPort (symbol);
        for (size_t i = 0; i < channel.size(); ++i)
            channel[i] = (i % 2 == 0 ? 0.5f : -0.5f);
    }

    if (data[0] % 2 == 0)
    {
        plugin.restoreStateText (std::string (reinterpret_cast<const char*> (data + 1), size - 1));
        checkRun (plugin);
        // What it now holds saves and restores unchanged, once limited: a value outside 0 to 1
        // that a patch:Set left is saved as it is, and a restore limits it, as in every format.
        plugin.restoreStateText (plugin.savedStateText());
        const auto saved = plugin.savedStateText();
        plugin.restoreStateText (saved);
        check (plugin.savedStateText() == saved, "a saved state restores differently");
    }
    else
    {
        for (size_t at = 1; at + 10 <= size; at += 10)
            plugin.queueMessage (patchSet (host, data + at));
    }
    checkRun (plugin);
    return 0;
}
