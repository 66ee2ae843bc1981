/*
 * Hosts the LV2 plug-in through lilv for the tests. UridMap hands out the URIDs that HostFeatures,
 * the atom forges and the state calls all share. PluginWorld loads the build's LV2 folder and
 * finds the plug-in and its presets. RunningPlugin instantiates the plug-in with those features,
 * connects every port to buffers it owns and activates it. Messages queued before a run are
 * written into the input sequence at that run, and the patch:Set objects in the output sequence
 * come back as values by identifier. The UridMap and PluginWorld must outlive every RunningPlugin
 * that refers to them.
 */
#include "Lv2TestHost.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace uma::lv2test
{
namespace
{
// Every instance is instantiated at this rate.
constexpr double sampleRate = 48000.0;
// Size in bytes of each atom sequence buffer; the buffers hold this divided by 8 uint64_t words,
// so it must stay a multiple of 8.
constexpr std::size_t sequenceCapacity = 65536;

// Strips "<plug-in URI>:" from the front; rfind at position 0 matches only a prefix at the very
// start, and a URI without it comes back whole.
std::string identifierOf (const std::string& uri)
{
    const std::string prefix = std::string (UMA_LV2_URI) + ":";
    return uri.rfind (prefix, 0) == 0 ? uri.substr (prefix.size()) : uri;
}

// Sets an atom sequence's header: empty for an input, the capacity for an output.
void resetSequence (std::vector<uint64_t>& buffer, LV2_URID type, uint32_t size)
{
    // The uint64_t storage gives the 8-byte alignment that atoms need.
    auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (buffer.data());
    sequence->atom.type = type;
    sequence->atom.size = size;
    sequence->body.unit = 0;
    sequence->body.pad = 0;
}
} // namespace

//==============================================================================================
UridMap::UridMap()
{
    // The handle is this object, so a copied or moved UridMap would still hand plug-ins a pointer
    // to the original.
    mapFeatureData = { this, [] (LV2_URID_Map_Handle handle, const char* uri)
                       {
                           return static_cast<UridMap*> (handle)->map (uri);
                       } };
    unmapFeatureData = { this, [] (LV2_URID_Unmap_Handle handle, LV2_URID urid) -> const char*
                         {
                             auto& self = *static_cast<UridMap*> (handle);
                             // URID 0 and numbers past the table give nullptr.
                             return urid >= 1 && urid <= self.uris.size() ? self.uris[urid - 1].c_str() : nullptr;
                         } };
}

LV2_URID UridMap::map (const std::string& uri)
{
    // Linear search: URID n is uris[n - 1], so a repeated URI gets its old number and 0, which LV2
    // reserves, is never handed out.
    const auto found = std::find (uris.begin(), uris.end(), uri);
    if (found != uris.end())
        return static_cast<LV2_URID> (found - uris.begin() + 1);
    uris.push_back (uri);
    // After push_back the size is the new URI's 1-based number; the third distinct URI gets 3.
    return static_cast<LV2_URID> (uris.size());
}

std::string UridMap::unmap (LV2_URID urid) const
{
    // Unknown URIDs give an empty string, which identifierOf then returns unchanged.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1] : std::string();
}

//==============================================================================================
PluginWorld::PluginWorld() : world (lilv_world_new())
{
    auto* path = lilv_new_string (world, UMA_LV2_FOLDER);
    // LV2_PATH is set to the build's folder only, so load_all sees the plug-in built here rather
    // than installed bundles.
    lilv_world_set_option (world, LILV_OPTION_LV2_PATH, path);
    lilv_node_free (path);
    lilv_world_load_all (world);

    auto* uri = lilv_new_uri (world, UMA_LV2_URI);
    // nullptr when the URI is not among the loaded plug-ins; RunningPlugin and the test fixtures
    // check for it.
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
    lilv_node_free (uri);
}

// plugin belongs to the world and is invalid once it is freed.
PluginWorld::~PluginWorld() { lilv_world_free (world); }

std::vector<std::string> PluginWorld::presetUris() const
{
    std::vector<std::string> uris;
    auto* presetClass = lilv_new_uri (world, LV2_PRESETS__Preset);
    // The resources related to the plug-in that are of the preset class.
    auto* presets = lilv_plugin_get_related (plugin, presetClass);

    LILV_FOREACH (nodes, i, presets)
    uris.emplace_back (lilv_node_as_uri (lilv_nodes_get (presets, i)));

    lilv_nodes_free (presets);
    lilv_node_free (presetClass);
    // Sorted so that the order does not depend on how lilv loaded the bundle.
    std::sort (uris.begin(), uris.end());
    return uris;
}

std::string PluginWorld::presetLabel (const std::string& presetUri) const
{
    auto* preset = lilv_new_uri (world, presetUri.c_str());
    // The preset's own data has to be loaded before its rdfs:label can be queried.
    lilv_world_load_resource (world, preset);
    auto* labelKey = lilv_new_uri (world, LILV_NS_RDFS "label");
    auto* label = lilv_world_get (world, preset, labelKey, nullptr);
    // A preset without a label gives an empty string.
    std::string text = label != nullptr ? lilv_node_as_string (label) : "";
    lilv_node_free (label);
    lilv_node_free (labelKey);
    lilv_node_free (preset);
    return text;
}

//==============================================================================================
HostFeatures::HostFeatures (UridMap& urids, int maxBlockSize, IntegerOptions integerOptions)
    : maxBlock (maxBlockSize),
      wideMaxBlock (maxBlockSize),
      map { LV2_URID__map, &urids.mapFeatureData },
      unmap { LV2_URID__unmap, &urids.unmapFeatureData },
      bounded { LV2_BUF_SIZE__boundedBlockLength, nullptr },
      optionsFeature { LV2_OPTIONS__options, nullptr }
{
    const auto intType = urids.map (LV2_ATOM__Int);
    const auto minKey = urids.map (LV2_BUF_SIZE__minBlockLength);
    const auto maxKey = urids.map (LV2_BUF_SIZE__maxBlockLength);
    // Both variants give min 0 and max the block size typed as atom:Int; the eight-byte one points
    // at int64_t copies and declares size 8, so the plug-in sees a size other than an int32's.
    if (integerOptions == IntegerOptions::eightBytes)
        options = { { LV2_OPTIONS_INSTANCE, 0, minKey, sizeof (int64_t), intType, &wideMinBlock },
                    { LV2_OPTIONS_INSTANCE, 0, maxKey, sizeof (int64_t), intType, &wideMaxBlock },
                    { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
    else
        options = { { LV2_OPTIONS_INSTANCE, 0, minKey, sizeof (int32_t), intType, &minBlock },
                    { LV2_OPTIONS_INSTANCE, 0, maxKey, sizeof (int32_t), intType, &maxBlock },
                    { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
    // options has its final size here, so its data pointer stays valid as long as the vector is
    // not resized.
    optionsFeature.data = options.data();
    // The list ends with nullptr, and the options array with its all-zero entry. bounded carries
    // no data; it only announces that runs never exceed the maximum.
    list = { &map, &unmap, &bounded, &optionsFeature, nullptr };
}

//==============================================================================================
RunningPlugin::RunningPlugin (PluginWorld& w, UridMap& u, HostFeatures::IntegerOptions integerOptions)
    : world (w), urids (u), features (u, blockSize, integerOptions)
{
    // Without a plug-in or after a refused instantiation, instance stays nullptr: isValid reports
    // false and the destructor does nothing.
    if (world.plugin == nullptr)
        return;

    // features was built with blockSize, so maxBlockLength matches the 64 frames that each run
    // passes.
    instance = lilv_plugin_instantiate (world.plugin, sampleRate, features.get());
    if (instance == nullptr)
        return;

    // Ports are connected before activation, so the plug-in never runs with a port left
    // unconnected.
    connectPorts();
    lilv_instance_activate (instance);
}

RunningPlugin::~RunningPlugin()
{
    if (instance == nullptr)
        return;
    // Deactivated before it is freed, matching the activate in the constructor.
    lilv_instance_deactivate (instance);
    lilv_instance_free (instance);
}

void RunningPlugin::connectPorts()
{
    auto* w = world.world;
    auto* audioClass = lilv_new_uri (w, LV2_CORE__AudioPort);
    auto* controlClass = lilv_new_uri (w, LV2_CORE__ControlPort);
    auto* atomClass = lilv_new_uri (w, LV2_ATOM__AtomPort);
    auto* inputClass = lilv_new_uri (w, LV2_CORE__InputPort);

    const auto numPorts = lilv_plugin_get_num_ports (world.plugin);
    // Both tables are indexed by port index, so each port has a slot of either kind; only the slot
    // matching the port's class is connected.
    controlValues.assign (numPorts, 0.0f);
    audioBuffers.assign (numPorts, std::vector<float> (blockSize, 0.0f));
    // Every atom input shares inputBuffer and every atom output shares outputBuffer.
    inputBuffer.assign (sequenceCapacity / sizeof (uint64_t), 0);
    outputBuffer.assign (sequenceCapacity / sizeof (uint64_t), 0);

    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (world.plugin, index);
        void* data = nullptr;

        if (lilv_port_is_a (world.plugin, port, audioClass))
            data = audioBuffers[index].data();
        else if (lilv_port_is_a (world.plugin, port, atomClass))
            data = lilv_port_is_a (world.plugin, port, inputClass) ? inputBuffer.data() : outputBuffer.data();
        else if (lilv_port_is_a (world.plugin, port, controlClass))
        {
            LilvNode* defaultValue = nullptr;
            lilv_port_get_range (world.plugin, port, &defaultValue, nullptr, nullptr);
            // A control port starts at its declared default, or 0 without one.
            controlValues[index] = defaultValue != nullptr ? lilv_node_as_float (defaultValue) : 0.0f;
            lilv_node_free (defaultValue);
            data = &controlValues[index];
        }

        // Ports of any other class are connected to nullptr.
        lilv_instance_connect_port (instance, index, data);
    }

    for (auto* node : { audioClass, controlClass, atomClass, inputClass })
        lilv_node_free (node);
}

ReportedValues RunningPlugin::run()
{
    // The queued messages as one input sequence, all at frame 0.
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &urids.mapFeatureData);
    // The capacity is in bytes; the forge writes nothing beyond it.
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (inputBuffer.data()), sequenceCapacity);
    LV2_Atom_Forge_Frame sequenceFrame;
    lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);

    for (const auto& message : queuedMessages)
    {
        lv2_atom_forge_frame_time (&forge, 0);
        // Each message is a whole atom, header included, so its bytes follow the time stamp as
        // they are.
        lv2_atom_forge_write (&forge, message.data(), static_cast<uint32_t> (message.size()));
    }

    // Popping fixes the sequence's size to what was written.
    lv2_atom_forge_pop (&forge, &sequenceFrame);
    // Cleared so that each message reaches exactly one run.
    queuedMessages.clear();

    // The output port gets a Chunk sized to the room after its atom header, which the plug-in
    // overwrites with its own sequence.
    resetSequence (outputBuffer, urids.map (LV2_ATOM__Chunk),
                   static_cast<uint32_t> (sequenceCapacity - sizeof (LV2_Atom)));
    lilv_instance_run (instance, blockSize);

    ReportedValues values;
    const auto* output = reinterpret_cast<const LV2_Atom_Sequence*> (outputBuffer.data());
    const auto objectType = urids.map (LV2_ATOM__Object);
    const auto setType = urids.map (LV2_PATCH__Set);
    const auto propertyKey = urids.map (LV2_PATCH__property);
    const auto valueKey = urids.map (LV2_PATCH__value);

    // Events other than objects, and objects other than patch:Set, are skipped.
    LV2_ATOM_SEQUENCE_FOREACH (output, event)
    {
        if (event->body.type != objectType)
            continue;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != setType)
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // Properties that are absent stay nullptr.
        lv2_atom_object_get (object, propertyKey, &property, valueKey, &value, 0);

        // Only a URID property with a Float value is kept; a later Set for the same identifier
        // overwrites an earlier one.
        if (property != nullptr && property->type == urids.map (LV2_ATOM__URID) && value != nullptr
            && value->type == urids.map (LV2_ATOM__Float))
            values[identifierOf (urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body))] =
                reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    }

    return values;
}

void RunningPlugin::queuePatchGet()
{
    // 256 bytes is the forge's room; the vector is cut down to the object afterwards.
    std::vector<uint8_t> message (256);
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &urids.mapFeatureData);
    lv2_atom_forge_set_buffer (&forge, message.data(), message.size());
    LV2_Atom_Forge_Frame frame;
    // An empty patch:Get object with id 0.
    lv2_atom_forge_object (&forge, &frame, 0, urids.map (LV2_PATCH__Get));
    lv2_atom_forge_pop (&forge, &frame);
    // Cut to the atom header plus its body, so run copies only the written object.
    message.resize (lv2_atom_total_size (reinterpret_cast<const LV2_Atom*> (message.data())));
    queuedMessages.push_back (message);
}

// The atom must be whole, header included, since run copies its bytes unchanged.
void RunningPlugin::queueMessage (std::vector<uint8_t> atom) { queuedMessages.push_back (std::move (atom)); }

void RunningPlugin::queuePatchSet (const std::string& identifier, float value)
{
    std::vector<uint8_t> message (256);
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &urids.mapFeatureData);
    lv2_atom_forge_set_buffer (&forge, message.data(), message.size());
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_object (&forge, &frame, 0, urids.map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
    // The property is the URID of "<plug-in URI>:identifier", the form that identifierOf strips
    // back off in run.
    lv2_atom_forge_urid (&forge, urids.map (std::string (UMA_LV2_URI) + ":" + identifier));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &frame);
    message.resize (lv2_atom_total_size (reinterpret_cast<const LV2_Atom*> (message.data())));
    queuedMessages.push_back (message);
}

uint32_t RunningPlugin::portIndex (const std::string& symbol) const
{
    auto* symbolNode = lilv_new_string (world.world, symbol.c_str());
    const auto* port = lilv_plugin_get_port_by_symbol (world.plugin, symbolNode);
    lilv_node_free (symbolNode);
    // An unknown symbol throws rather than giving an index, so controlPort and audioPort never
    // index by a bad value.
    if (port == nullptr)
        throw std::invalid_argument ("no port " + symbol);
    return lilv_port_get_index (world.plugin, port);
}

// at() checks the range, but an audio port's symbol returns a slot the plug-in never reads.
float& RunningPlugin::controlPort (const std::string& symbol) { return controlValues.at (portIndex (symbol)); }

std::vector<float>& RunningPlugin::audioPort (const std::string& symbol) { return audioBuffers.at (portIndex (symbol)); }

std::unique_ptr<LilvState, void (*) (LilvState*)> RunningPlugin::saveState()
{
    // The state is taken from the running instance as plain, portable data, without file
    // directories, and with the same features, so the plug-in maps through the same URIDs.
    auto* state = lilv_state_new_from_instance (world.plugin, instance, &urids.mapFeatureData, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr,
                                                LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.get());
    // The deleter frees the state when the pointer is destroyed.
    return { state, lilv_state_free };
}

bool RunningPlugin::applyPreset (const std::string& presetUri)
{
    auto* uri = lilv_new_uri (world.world, presetUri.c_str());
    // Loads the preset's data into the world so that lilv can build a state from it.
    lilv_world_load_resource (world.world, uri);
    auto* state = lilv_state_new_from_world (world.world, &urids.mapFeatureData, uri);
    lilv_node_free (uri);
    // No state means that no loaded bundle has such a preset.
    if (state == nullptr)
        return false;

    // A lambda without captures converts to lilv's C callback; the RunningPlugin arrives through
    // the host argument.
    const auto setPortValue = [] (const char* symbol, void* host, const void* value, uint32_t size, uint32_t type)
    {
        auto& self = *static_cast<RunningPlugin*> (host);
        // Only values stored as 4-byte atom:Float reach the control port of that symbol; others
        // are ignored.
        if (size == sizeof (float) && type == self.urids.map (LV2_ATOM__Float))
            self.controlPort (symbol) = *static_cast<const float*> (value);
    };
    lilv_state_restore (state, instance, setPortValue, this, 0, features.get());
    lilv_state_free (state);
    return true;
}

void RunningPlugin::restoreState (const LilvState& state)
{
    // Without a port callback, only the plug-in's own state is restored, and the control ports
    // keep their values.
    lilv_state_restore (&state, instance, nullptr, nullptr, 0, features.get());
}

std::string RunningPlugin::savedStateText()
{
    const auto* stateInterface = static_cast<const LV2_State_Interface*> (
        lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    // A plug-in without the state interface gives an empty string, as does one that stores nothing
    // under the key.
    if (stateInterface == nullptr)
        return {};

    struct Stored
    {
        LV2_URID key;
        std::string text;
    } stored { urids.map (std::string (UMA_LV2_URI) + ":StateString"), {} };

    stateInterface->save (
        lilv_instance_get_handle (instance),
        [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t, uint32_t)
        {
            auto& target = *static_cast<Stored*> (handle);
            // Other keys are accepted and dropped; strnlen stops at the first zero byte or at
            // size, so the string's terminator is not kept.
            if (key == target.key)
                target.text.assign (static_cast<const char*> (value), strnlen (static_cast<const char*> (value), size));
            return LV2_STATE_SUCCESS;
        },
        &stored, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.get());
    return stored.text;
}

void RunningPlugin::restoreStateText (const std::string& text)
{
    const auto* stateInterface = static_cast<const LV2_State_Interface*> (
        lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    if (stateInterface == nullptr)
        return;

    struct Stored
    {
        LV2_URID key, type;
        // A reference to text, which lives until restore returns.
        const std::string& text;
    } stored { urids.map (std::string (UMA_LV2_URI) + ":StateString"), urids.map (LV2_ATOM__String), text };

    stateInterface->restore (
        lilv_instance_get_handle (instance),
        [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
        {
            const auto& source = *static_cast<const Stored*> (handle);
            // Any other key is reported as missing.
            if (key != source.key)
                return nullptr;
            *size = source.text.size() + 1; // an atom:String ends with its zero byte
            *type = source.type;
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return source.text.data();
        },
        &stored, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.get());
}
} // namespace uma::lv2test
