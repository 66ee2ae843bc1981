// A small LV2 host on lilv, independent of JUCE: it finds the built plug-in in the
// build's LV2 folder, maps URIDs, connects every port, sends patch messages and reads
// the patch:Set messages the plug-in sends back.
#pragma once

#include <lilv/lilv.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uma::lv2test
{
// URIDs numbered from 1 in the order they are first asked for.
class UridMap
{
public:
    UridMap();
    LV2_URID map (const std::string& uri);
    std::string unmap (LV2_URID urid) const;

    LV2_URID_Map mapFeatureData;
    LV2_URID_Unmap unmapFeatureData;

private:
    std::vector<std::string> uris;
};

// One lilv world that sees the build's LV2 folder (as LV2_PATH) and the plug-in in it.
class PluginWorld
{
public:
    PluginWorld();
    ~PluginWorld();

    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr; // nullptr when the plug-in is not found

    // The presets that apply to the plug-in, as URIs in sorted order.
    std::vector<std::string> presetUris() const;
    std::string presetLabel (const std::string& presetUri) const;
};

// The host features the plug-in requires: URID map and unmap, bounded block length
// and options with the block length, as atom:Int four bytes long or, as some hosts
// (Audacity) pass them, eight.
class HostFeatures
{
public:
    enum class IntegerOptions
    {
        fourBytes,
        eightBytes
    };

    HostFeatures (UridMap& urids, int maxBlockSize, IntegerOptions integerOptions = IntegerOptions::fourBytes);
    const LV2_Feature* const* get() const { return list.data(); }

private:
    int32_t minBlock = 0, maxBlock;
    int64_t wideMinBlock = 0, wideMaxBlock;
    std::vector<LV2_Options_Option> options;
    LV2_Feature map, unmap, bounded, optionsFeature;
    std::vector<const LV2_Feature*> list;
};

// Parameter values by identifier (the part of the URI after "<plug-in URI>:").
using ReportedValues = std::map<std::string, float>;

// An instance with every port connected, run one block at a time.
class RunningPlugin
{
public:
    static constexpr int blockSize = 64;

    RunningPlugin (PluginWorld& world, UridMap& urids,
                   HostFeatures::IntegerOptions integerOptions = HostFeatures::IntegerOptions::fourBytes);
    ~RunningPlugin();

    bool isValid() const { return instance != nullptr; }
    // What instance-access hands a plug-in's editor.
    void* handle() const { return lilv_instance_get_handle (instance); }

    // Runs one block with the messages queued since the last run, and returns the
    // values of the patch:Set messages the plug-in sent in it.
    ReportedValues run();

    void queuePatchGet();
    void queuePatchSet (const std::string& identifier, float value);
    // Any atom, as a host may send it.
    void queueMessage (std::vector<uint8_t> atom);

    // The index of the port with a symbol; the host's value of a control port, and the
    // buffer of an audio port.
    uint32_t portIndex (const std::string& symbol) const;
    float& controlPort (const std::string& symbol);
    std::vector<float>& audioPort (const std::string& symbol);

    // Applies a preset of the bundle as lilv hosts do: its port values to the host's control
    // ports, its state (if any) to the plug-in. False when there is no such preset.
    bool applyPreset (const std::string& presetUri);

    // The plug-in's state as a host saves it, and a restore of such a state.
    std::unique_ptr<LilvState, void (*) (LilvState*)> saveState();
    void restoreState (const LilvState& state);

    // The text stored under the plug-in's state key "<plug-in URI>:StateString".
    std::string savedStateText();
    // A restore through the plug-in's state interface with `text` (any bytes) under that key.
    void restoreStateText (const std::string& text);

private:
    void connectPorts();

    PluginWorld& world;
    UridMap& urids;
    HostFeatures features;
    LilvInstance* instance = nullptr;

    std::vector<std::vector<float>> audioBuffers;
    std::vector<float> controlValues;
    std::vector<uint64_t> inputBuffer, outputBuffer;  // 64-bit aligned atom sequences
    std::vector<std::vector<uint8_t>> queuedMessages; // atom objects for the next run
};
} // namespace uma::lv2test
