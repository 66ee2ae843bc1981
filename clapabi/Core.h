// The CLAP 1.x plug-in interface as this project uses it: the entry point, the plug-in
// factory, the plug-in and host objects, processing and events. Written from the format's
// public definition; every structure's layout is checked below against the C ABI's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace clapabi
{
// The interface version both sides declare; any 1.x works with any other 1.x.
struct Version
{
    uint32_t major, minor, revision;
};
inline constexpr Version interfaceVersion { 1, 2, 0 };
// Only major is tested: {1,0,0}, {1,2,0} and {2,0,0} all pass, {0,9,0} fails, and minor and
// revision never matter.
constexpr bool isCompatible (const Version& v) noexcept { return v.major >= 1; }

using Id = uint32_t;
inline constexpr Id invalidId = UINT32_MAX;
// Lengths of the fixed char arrays in ParamInfo, AudioPortInfo and AudioPortsConfig, so any text
// copied there must fit with its terminating zero.
inline constexpr size_t nameSize = 256;
inline constexpr size_t pathSize = 1024;

struct Host;
struct Plugin;

struct PluginDescriptor
{
    Version version;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* pluginVersion;
    const char* description;
    const char* const* features; // ends with nullptr
};

// The library's one exported object, named "clap_entry".
struct PluginEntry
{
    Version version;
    bool (*init) (const char* pluginPath);
    void (*deinit)();
    // Returns an untyped table that the caller casts according to the id it asked for; asked with
    // pluginFactoryId, the result is read as a PluginFactory.
    const void* (*getFactory) (const char* factoryId);
};

inline constexpr const char* pluginFactoryId = "clap.plugin-factory";

struct PluginFactory
{
    uint32_t (*getPluginCount) (const PluginFactory*);
    const PluginDescriptor* (*getPluginDescriptor) (const PluginFactory*, uint32_t index);
    // Each function takes the factory itself as its first argument, since a C function table has
    // no this; createPlugin also takes the Host the new plug-in will call back through.
    const Plugin* (*createPlugin) (const PluginFactory*, const Host*, const char* pluginId);
};

struct Host
{
    Version version;
    void* hostData;
    const char* name;
    const char* vendor;
    const char* url;
    const char* hostVersion;
    // Returns an untyped table named by an id string; the same strings in Extensions.h name both
    // sides, so paramsId yields HostParams here and PluginParams from Plugin::getExtension.
    const void* (*getExtension) (const Host*, const char* extensionId);
    void (*requestRestart) (const Host*);
    void (*requestProcess) (const Host*);
    void (*requestCallback) (const Host*);
};

//==============================================================================================
// Events

inline constexpr uint16_t coreEventSpace = 0;

// The uint16_t underlying type lets a value go into EventHeader::type unchanged; the numbers mean
// these kinds only when spaceId is coreEventSpace.
enum EventType : uint16_t
{
    eventParamValue = 5,
    eventParamMod = 6,
    eventParamGestureBegin = 7,
    eventParamGestureEnd = 8,
};

// Begins every event: a reader checks spaceId and type, then casts the header pointer to the
// matching structure, such as eventParamValue to ParamValueEvent.
struct EventHeader
{
    uint32_t size; // of the whole event
    uint32_t time; // frame offset in the block
    uint16_t spaceId;
    uint16_t type;
    uint32_t flags;
};

struct ParamValueEvent
{
    EventHeader header;
    Id paramId;
    void* cookie;
    int32_t noteId;
    int16_t portIndex, channel, key; // -1: every one
    // The three int16_t end at byte 42, so six bytes of padding put this double at 48.
    double value;
};

struct ParamGestureEvent
{
    EventHeader header;
    Id paramId;
};

struct InputEvents
{
    void* context;
    uint32_t (*size) (const InputEvents*);
    const EventHeader* (*get) (const InputEvents*, uint32_t index);
};

struct OutputEvents
{
    void* context;
    bool (*tryPush) (const OutputEvents*, const EventHeader*);
};

//==============================================================================================
// Processing

struct AudioBuffer
{
    float** data32;
    double** data64;
    uint32_t channelCount;
    uint32_t latency;
    uint64_t constantMask;
};

struct Process
{
    int64_t steadyTime;
    uint32_t framesCount;
    const void* transport;
    const AudioBuffer* audioInputs;
    AudioBuffer* audioOutputs;
    uint32_t audioInputsCount;
    uint32_t audioOutputsCount;
    const InputEvents* inEvents;
    const OutputEvents* outEvents;
};

enum ProcessStatus : int32_t
{
    processError = 0,
    processContinue = 1,
    processContinueIfNotQuiet = 2,
    processTail = 3,
    processSleep = 4,
};

struct Plugin
{
    const PluginDescriptor* descriptor;
    void* pluginData;
    bool (*init) (const Plugin*);
    void (*destroy) (const Plugin*);
    // In the format's lifecycle a host calls init once, then activate with the rate and the
    // block-size bounds, then startProcessing before any process call.
    bool (*activate) (const Plugin*, double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void (*deactivate) (const Plugin*);
    bool (*startProcessing) (const Plugin*);
    void (*stopProcessing) (const Plugin*);
    void (*reset) (const Plugin*);
    int32_t (*process) (const Plugin*, const Process*);
    const void* (*getExtension) (const Plugin*, const char* id);
    void (*onMainThread) (const Plugin*);
};

//==============================================================================================
// The C ABI's layout on 64-bit Linux: a host built against another declaration of the format
// reads the same bytes.
static_assert (sizeof (Version) == 12);
// Version's 12 bytes are padded to 16 before id; nine 8-byte pointers follow, with features last
// at 16 + 8 * 8 = 80, for 88 in all.
static_assert (sizeof (PluginDescriptor) == 88 && offsetof (PluginDescriptor, id) == 16
               && offsetof (PluginDescriptor, features) == 80);
static_assert (sizeof (PluginEntry) == 40 && offsetof (PluginEntry, init) == 16);
static_assert (sizeof (PluginFactory) == 24);
static_assert (sizeof (Host) == 88 && offsetof (Host, hostData) == 16 && offsetof (Host, getExtension) == 56);
static_assert (sizeof (EventHeader) == 16);
// Header 16 bytes, paramId 4 at 16, then padding so cookie is aligned at 24; noteId at 32, the
// int16_t trio at 36 to 41, and value at 48, for 56 in all.
static_assert (sizeof (ParamValueEvent) == 56 && offsetof (ParamValueEvent, cookie) == 24
               && offsetof (ParamValueEvent, noteId) == 32 && offsetof (ParamValueEvent, value) == 48);
static_assert (sizeof (ParamGestureEvent) == 20);
static_assert (sizeof (InputEvents) == 24 && sizeof (OutputEvents) == 16);
static_assert (sizeof (AudioBuffer) == 32 && offsetof (AudioBuffer, channelCount) == 16
               && offsetof (AudioBuffer, constantMask) == 24);
// steadyTime (8) and framesCount (4) pad out to 16; three pointers reach 40, the two counts fill
// 40 to 47, and the two event pointers 48 to 63.
static_assert (sizeof (Process) == 64 && offsetof (Process, audioInputs) == 24
               && offsetof (Process, audioInputsCount) == 40 && offsetof (Process, inEvents) == 48);
// Two data pointers and then ten function pointers of 8 bytes each: process is the eighth
// function, at 16 + 7 * 8 = 72, and the total is 96.
static_assert (sizeof (Plugin) == 96 && offsetof (Plugin, init) == 16 && offsetof (Plugin, process) == 72
               && offsetof (Plugin, onMainThread) == 88);
} // namespace clapabi
