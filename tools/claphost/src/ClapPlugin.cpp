/*
 * A CLAP host for tests that loads a plug-in library and drives one plug-in through plain C++
 * calls. HostSide holds the library, entry, factory, plug-in and everything the host tracks, and
 * its address is the host object's hostData, so every callback of the static extension tables
 * finds its instance through HostSide::of. Calls follow load, create, activate, process,
 * deactivate and unload; extension-based wrappers look the extension up on each call and return
 * false or nullopt when it is missing. Requests are guarded by a mutex as the plug-in may report
 * from any thread, while timers and descriptors are served only by runMainLoop on the caller's
 * thread.
 */
#include "claphost/ClapPlugin.h"

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace uma::claphost
{
namespace
{
// Per thread, so marking a call as the audio thread's never changes what another thread reports.
thread_local bool onAudioThread = false;

// Marks the current thread as the audio thread for one scope; the flag is cleared on exit rather
// than restored, so these scopes are not nested.
struct AudioThreadScope
{
    AudioThreadScope() { onAudioThread = true; }
    ~AudioThreadScope() { onAudioThread = false; }
};

// Turns a possibly null C string from the plug-in into an empty std::string, so descriptor fields
// and errors never take a null pointer.
std::string textOf (const char* text) { return text != nullptr ? text : ""; }

using Clock = std::chrono::steady_clock;
} // namespace

// The host's state, reached both through ClapPlugin and through the host object's hostData
// pointer.
struct ClapPlugin::HostSide
{
    void* library = nullptr;
    const clapabi::PluginEntry* entry = nullptr;
    const clapabi::PluginFactory* factory = nullptr;
    std::vector<Descriptor> descriptors;
    const clapabi::Plugin* plugin = nullptr;
    bool active = false;
    std::string error;
    // Reset by create() to the creating thread; the thread check and mainThreadCall compare
    // against it.
    std::thread::id mainThread = std::this_thread::get_id();

    // Only requests is under this lock; timers, fds and outputEvents are touched without it.
    mutable std::mutex lock; // guards requests: some come from any thread
    Requests requests;

    // A timer's period in milliseconds and the time of its next firing, advanced by runMainLoop.
    struct Timer
    {
        uint32_t periodMs;
        Clock::time_point due;
    };
    std::map<clapabi::Id, Timer> timers;
    // Ids start at 1 and are never reused while the plug-in object lives.
    clapabi::Id nextTimerId = 1;
    // Each registered descriptor with the CLAP fd flags it was registered or last modified with.
    std::map<int, uint32_t> fds;

    // Output events of process and flush accumulate here until takeOutputEvents empties it.
    std::vector<ParameterEvent> outputEvents;

    // Filled in by the ClapPlugin constructor; the plug-in receives its address at creation.
    clapabi::Host object {};

    static HostSide& of (const clapabi::Host* host) { return *static_cast<HostSide*> (host->hostData); }

    // Takes a function pointer, so only capture-free lambdas convert to it; the change is applied
    // under the lock.
    void record (void (*change) (Requests&))
    {
        const std::lock_guard<std::mutex> guard (lock);
        change (requests);
    }

    // A call the format allows on the main thread only.
    void mainThreadCall()
    {
        // A call from another thread, or from the main thread inside an AudioThreadScope, is
        // counted in wrongThreadCalls and still carried out.
        if (std::this_thread::get_id() != mainThread || onAudioThread)
            record ([] (Requests& r)
                    { ++r.wrongThreadCalls; });
    }

    static const void* hostExtension (const clapabi::Host*, const char* id);
};

namespace
{
using Side = ClapPlugin::HostSide;

// Host params: rescan, clear and request_flush, in the order of the CLAP table.
const clapabi::HostParams hostParams {
    [] (const clapabi::Host* host, uint32_t flags)
    {
        auto& side = Side::of (host);
        side.mainThreadCall();
        const std::lock_guard<std::mutex> guard (side.lock);
        ++side.requests.rescans;
        // Flags from several rescans are OR-ed together, so the tests see every kind of rescan
        // asked for since the last clear.
        side.requests.rescanFlags |= flags;
    },
    [] (const clapabi::Host* host, clapabi::Id, uint32_t)
    { Side::of (host).mainThreadCall(); },
    [] (const clapabi::Host* host)
    {
        auto& side = Side::of (host);
        // A flush request is allowed from any thread except the audio thread, so only calls inside
        // an AudioThreadScope count as wrong.
        if (onAudioThread)
            side.record ([] (Requests& r)
                         { ++r.wrongThreadCalls; });
        side.record ([] (Requests& r)
                     { ++r.flushes; });
    }
};

// Each mark-dirty call checks the thread and adds one to the dirty count.
const clapabi::HostState hostState { [] (const clapabi::Host* host)
                                     {
                                         Side::of (host).mainThreadCall();
                                         Side::of (host).record ([] (Requests& r)
                                                                 { ++r.dirty; });
                                     } };

// Both preset-load reports check the thread; an error report counts in presetLoadErrors and a load
// report in presetsLoaded, and their arguments are dropped.
const clapabi::HostPresetLoad hostPresetLoad {
    [] (const clapabi::Host* host, uint32_t, const char*, const char*, int32_t, const char*)
    {
        Side::of (host).mainThreadCall();
        Side::of (host).record ([] (Requests& r)
                                { ++r.presetLoadErrors; });
    },
    [] (const clapabi::Host* host, uint32_t, const char*, const char*)
    {
        Side::of (host).mainThreadCall();
        Side::of (host).record ([] (Requests& r)
                                { ++r.presetsLoaded; });
    }
};

// The main thread is the creating thread outside any AudioThreadScope; the audio thread is
// whichever thread is inside one.
const clapabi::HostThreadCheck threadCheck {
    [] (const clapabi::Host* host)
    { return std::this_thread::get_id() == Side::of (host).mainThread && ! onAudioThread; },
    [] (const clapabi::Host*)
    { return onAudioThread; }
};

// The GUI host table accepts every request; only resize requests are recorded, with their sizes,
// under the lock.
const clapabi::HostGui hostGui {
    [] (const clapabi::Host*) {},
    [] (const clapabi::Host* host, uint32_t width, uint32_t height)
    {
        auto& side = Side::of (host);
        const std::lock_guard<std::mutex> guard (side.lock);
        side.requests.resizes.emplace_back (width, height);
        return true;
    },
    [] (const clapabi::Host*)
    { return true; },
    [] (const clapabi::Host*)
    { return true; },
    [] (const clapabi::Host*, bool) {}
};

// Timer registration needs a place to write the id: a null pointer gives false and registers
// nothing.
const clapabi::HostTimerSupport hostTimers {
    [] (const clapabi::Host* host, uint32_t periodMs, clapabi::Id* id)
    {
        auto& side = Side::of (host);
        side.mainThreadCall();
        if (id == nullptr)
            return false;
        *id = side.nextTimerId++;
        // A zero period becomes 1 ms, and the due time is now, so the timer fires on the first
        // pass of runMainLoop.
        side.timers[*id] = { std::max<uint32_t> (periodMs, 1), Clock::now() };
        return true;
    },
    [] (const clapabi::Host* host, clapabi::Id id)
    {
        auto& side = Side::of (host);
        side.mainThreadCall();
        // Unregistering an unknown id gives false, as erase then removes nothing.
        return side.timers.erase (id) == 1;
    }
};

// The fd table refuses duplicates: emplace keeps the first entry and returns false for an fd
// already present.
const clapabi::HostPosixFdSupport hostFds {
    [] (const clapabi::Host* host, int fd, uint32_t flags)
    {
        auto& side = Side::of (host);
        side.mainThreadCall();
        return side.fds.emplace (fd, flags).second;
    },
    [] (const clapabi::Host* host, int fd, uint32_t flags)
    {
        auto& side = Side::of (host);
        side.mainThreadCall();
        const auto found = side.fds.find (fd);
        if (found == side.fds.end())
            return false;
        // Only a registered fd can be modified; an unknown one gives false.
        found->second = flags;
        return true;
    },
    [] (const clapabi::Host* host, int fd)
    {
        auto& side = Side::of (host);
        side.mainThreadCall();
        return side.fds.erase (fd) == 1;
    }
};

// Events the host sends: kept in the events' own layouts, one after another.
struct EventList
{
    // Every event is stored in the value-event layout whatever its type, and the list hands out
    // pointers to their headers.
    std::vector<clapabi::ParamValueEvent> values;
    clapabi::InputEvents list;

    explicit EventList (const std::vector<ParameterEvent>& events)
    {
        for (const auto& event : events)
        {
            clapabi::ParamValueEvent value {};
            // The header holds the record's size, its frame offset, the core event space, the
            // event's type and zero flags.
            value.header = { sizeof (value), event.time, clapabi::coreEventSpace, event.type, 0 };
            value.paramId = event.id;
            // In CLAP, -1 for note id, port, channel and key means "any", so each value applies to
            // the whole parameter.
            value.noteId = value.portIndex = value.channel = value.key = -1;
            value.value = event.value;
            values.push_back (value);
        }
        // The list's context is this EventList's address, so the object must stay in place while
        // the plug-in reads the list.
        list = { this,
                 [] (const clapabi::InputEvents* l)
                 { return static_cast<uint32_t> (static_cast<EventList*> (l->context)->values.size()); },
                 [] (const clapabi::InputEvents* l, uint32_t index) -> const clapabi::EventHeader*
                 {
                     auto& all = static_cast<EventList*> (l->context)->values;
                     // An index past the end gives null instead of reading out of range.
                     return index < all.size() ? &all[index].header : nullptr;
                 } };
    }
};

// Collects the plug-in's output events into `collected`: parameter values with their value,
// gesture begin and end with value 0.0.
clapabi::OutputEvents outputListFor (std::vector<ParameterEvent>& collected)
{
    return { &collected, [] (const clapabi::OutputEvents* l, const clapabi::EventHeader* header)
             {
                 auto& out = *static_cast<std::vector<ParameterEvent>*> (l->context);
                 // A null header or one outside the core event space is refused with false.
                 if (header == nullptr || header->spaceId != clapabi::coreEventSpace)
                     return false;
                 if (header->type == clapabi::eventParamValue && header->size >= sizeof (clapabi::ParamValueEvent))
                 {
                     const auto& event = *reinterpret_cast<const clapabi::ParamValueEvent*> (header);
                     out.push_back ({ header->type, header->time, event.paramId, event.value });
                 }
                 else if ((header->type == clapabi::eventParamGestureBegin || header->type == clapabi::eventParamGestureEnd)
                          && header->size >= sizeof (clapabi::ParamGestureEvent))
                 {
                     const auto& event = *reinterpret_cast<const clapabi::ParamGestureEvent*> (header);
                     out.push_back ({ header->type, header->time, event.paramId, 0.0 });
                 }
                 // Other core events are accepted and dropped, so the plug-in sees its push
                 // succeed.
                 return true;
             } };
}
} // namespace

// The host offers seven extensions; an id not in the table, or a null id, gives nullptr.
const void* ClapPlugin::HostSide::hostExtension (const clapabi::Host*, const char* id)
{
    const std::pair<const char*, const void*> offered[] {
        { clapabi::paramsId, &hostParams },
        { clapabi::stateId, &hostState },
        { clapabi::threadCheckId, &threadCheck },
        { clapabi::guiId, &hostGui },
        { clapabi::timerSupportId, &hostTimers },
        { clapabi::posixFdSupportId, &hostFds },
        { clapabi::presetLoadId, &hostPresetLoad },
    };
    for (const auto& [name, table] : offered)
        if (id != nullptr && std::strcmp (id, name) == 0)
            return table;
    return nullptr;
}

//==============================================================================================
ClapPlugin::ClapPlugin() : host (std::make_unique<HostSide>())
{
    // The fields follow the CLAP host table: version, host data, name, vendor, url, version,
    // get_extension, then request_restart, request_process and request_callback, each of which
    // only adds to its count.
    host->object = { clapabi::interfaceVersion,
                     host.get(),
                     "UMA-TQ3 test host",
                     "Orvane",
                     "https://www.example.com",
                     "1.0",
                     HostSide::hostExtension,
                     [] (const clapabi::Host* h)
                     { Side::of (h).record ([] (Requests& r)
                                            { ++r.restarts; }); },
                     [] (const clapabi::Host* h)
                     { Side::of (h).record ([] (Requests& r)
                                            { ++r.processes; }); },
                     [] (const clapabi::Host* h)
                     { Side::of (h).record ([] (Requests& r)
                                            { ++r.callbacks; }); } };
}

// Destruction unloads, so an active plug-in is deactivated and destroyed before its library
// closes.
ClapPlugin::~ClapPlugin() { unload(); }

const std::string& ClapPlugin::error() const { return host->error; }
const std::vector<Descriptor>& ClapPlugin::descriptors() const { return host->descriptors; }
const clapabi::Plugin* ClapPlugin::raw() const { return host->plugin; }
bool ClapPlugin::isActive() const { return host->active; }

// Unloads any earlier library first, so each load starts without descriptors, timers or fds.
bool ClapPlugin::load (const std::string& path)
{
    unload();
    // RTLD_NOW resolves every symbol at once, so a missing one fails here with dlerror's text and
    // not later during a call.
    host->library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (host->library == nullptr)
    {
        host->error = "dlopen failed: " + textOf (dlerror());
        return false;
    }

    host->entry = static_cast<const clapabi::PluginEntry*> (dlsym (host->library, "clap_entry"));
    if (host->entry == nullptr || ! clapabi::isCompatible (host->entry->version))
    {
        host->error = "no compatible clap_entry";
        unload();
        return false;
    }
    if (! host->entry->init (path.c_str()))
    {
        host->error = "clap_entry init refused";
        // After a refused init the entry is cleared, so unload skips deinit and only closes the
        // library.
        host->entry = nullptr;
        unload();
        return false;
    }

    host->factory = static_cast<const clapabi::PluginFactory*> (host->entry->getFactory (clapabi::pluginFactoryId));
    if (host->factory == nullptr)
    {
        host->error = "no plug-in factory";
        unload();
        return false;
    }

    // Null descriptors are skipped, so descriptors() may hold fewer entries than the factory's
    // count.
    for (uint32_t i = 0; i < host->factory->getPluginCount (host->factory); ++i)
        if (const auto* d = host->factory->getPluginDescriptor (host->factory, i))
        {
            Descriptor descriptor { textOf (d->id), textOf (d->name), textOf (d->vendor), textOf (d->url), textOf (d->pluginVersion), textOf (d->description), {} };
            // features is a null-terminated array, itself possibly null; both ends stop the loop.
            for (auto feature = d->features; feature != nullptr && *feature != nullptr; ++feature)
                descriptor.features.push_back (*feature);
            host->descriptors.push_back (descriptor);
        }
    return true;
}

bool ClapPlugin::create (const std::string& id)
{
    if (host->factory == nullptr || host->plugin != nullptr)
        return false;
    // The thread that creates the plug-in becomes the main thread for every later thread check.
    host->mainThread = std::this_thread::get_id();
    host->plugin = host->factory->createPlugin (host->factory, &host->object, id.c_str());
    if (host->plugin == nullptr)
    {
        host->error = "the factory created no plug-in " + id;
        return false;
    }
    if (! host->plugin->init (host->plugin))
    {
        host->error = "the plug-in refused init";
        // A plug-in that refuses init is destroyed at once, and create can then be tried again.
        host->plugin->destroy (host->plugin);
        host->plugin = nullptr;
        return false;
    }
    return true;
}

// Order: the plug-in is stopped, deactivated and destroyed, the entry is deinitialised, then the
// library is closed; a second call finds everything null and only clears empty containers.
// Requests are kept.
void ClapPlugin::unload()
{
    if (host->plugin != nullptr)
    {
        deactivate();
        host->plugin->destroy (host->plugin);
        host->plugin = nullptr;
    }
    if (host->entry != nullptr)
        host->entry->deinit();
    host->entry = nullptr;
    host->factory = nullptr;
    host->descriptors.clear();
    // Timers and fds belong to the plug-in, so they are dropped with it and runMainLoop serves
    // none afterwards.
    host->timers.clear();
    host->fds.clear();
    if (host->library != nullptr)
        dlclose (host->library);
    host->library = nullptr;
}

template <typename Extension>
const Extension* ClapPlugin::extension (const char* id) const
{
    // Without a plug-in every extension is absent.
    return host->plugin != nullptr ? static_cast<const Extension*> (host->plugin->getExtension (host->plugin, id)) : nullptr;
}

bool ClapPlugin::hasExtension (const char* id) const { return extension<void> (id) != nullptr; }

const void* ClapPlugin::factory (const char* id) const
{
    // Ask the entry for other factories, such as preset discovery, with no plug-in created.
    return host->entry != nullptr && id != nullptr ? host->entry->getFactory (id) : nullptr;
}

bool ClapPlugin::loadPreset (uint32_t locationKind, const char* location, const char* loadKey)
{
    // The final preset-load id is tried first, then the draft id.
    const auto* presetLoad = extension<clapabi::PluginPresetLoad> (clapabi::presetLoadId);
    if (presetLoad == nullptr)
        presetLoad = extension<clapabi::PluginPresetLoad> (clapabi::presetLoadDraftId);
    if (presetLoad == nullptr)
        return false;
    return presetLoad->fromLocation (host->plugin, locationKind, location, loadKey);
}

bool ClapPlugin::activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames)
{
    // Refused without a plug-in or while active, so activate never runs twice in a row.
    if (host->plugin == nullptr || host->active)
        return false;
    host->active = host->plugin->activate (host->plugin, sampleRate, minFrames, maxFrames);
    if (host->active)
    {
        // startProcessing belongs to the audio thread, so it runs inside an AudioThreadScope and
        // passes the thread check.
        const AudioThreadScope audio;
        host->plugin->startProcessing (host->plugin);
    }
    return host->active;
}

void ClapPlugin::deactivate()
{
    // Does nothing without a plug-in or when inactive.
    if (host->plugin == nullptr || ! host->active)
        return;
    {
        const AudioThreadScope audio;
        host->plugin->stopProcessing (host->plugin);
    }
    host->plugin->deactivate (host->plugin);
    host->active = false;
}

int32_t ClapPlugin::process (const Channels& input, Channels& output, uint32_t frames,
                             const std::vector<ParameterEvent>& events)
{
    if (host->plugin == nullptr || ! host->active)
        return clapabi::processError;

    std::vector<float*> inputs, outputs;
    // The plug-in's audio buffer takes non-const channel pointers.
    for (auto& channel : const_cast<Channels&> (input))
        inputs.push_back (channel.data());
    for (auto& channel : output)
        outputs.push_back (channel.data());

    clapabi::AudioBuffer in { inputs.data(), nullptr, static_cast<uint32_t> (inputs.size()), 0, 0 };
    clapabi::AudioBuffer out { outputs.data(), nullptr, static_cast<uint32_t> (outputs.size()), 0, 0 };
    EventList list (events);
    // Output events are appended to those of earlier calls, not replacing them.
    auto outEvents = outputListFor (host->outputEvents);

    // Steady time -1 marks it as unknown; there is no transport, one input and one output buffer,
    // each holding every given channel with zero latency and constant mask.
    const clapabi::Process call { -1, frames, nullptr, &in, &out, 1, 1, &list.list, &outEvents };
    const AudioThreadScope audio;
    return host->plugin->process (host->plugin, &call);
}

int32_t ClapPlugin::processInPlace (Channels& buffers, uint32_t frames, const std::vector<ParameterEvent>& events)
{
    return process (buffers, buffers, frames, events);
}

// Hands over all collected output events and leaves the store empty.
std::vector<ParameterEvent> ClapPlugin::takeOutputEvents() { return std::exchange (host->outputEvents, {}); }

std::vector<ParameterInfo> ClapPlugin::parameters() const
{
    std::vector<ParameterInfo> result;
    if (const auto* params = extension<clapabi::PluginParams> (clapabi::paramsId))
        for (uint32_t i = 0; i < params->count (host->plugin); ++i)
        {
            clapabi::ParamInfo info {};
            // Parameters whose info is refused are skipped; name and module are cut at their first
            // zero or at the array's end, so an unterminated name stays within bounds.
            if (params->getInfo (host->plugin, i, &info))
                result.push_back ({ info.id, info.flags, std::string (info.name, strnlen (info.name, sizeof (info.name))),
                                    std::string (info.module, strnlen (info.module, sizeof (info.module))),
                                    info.minValue, info.maxValue, info.defaultValue });
        }
    return result;
}

std::optional<double> ClapPlugin::value (clapabi::Id id) const
{
    double result = 0;
    const auto* params = extension<clapabi::PluginParams> (clapabi::paramsId);
    if (params != nullptr && params->getValue (host->plugin, id, &result))
        return result;
    return std::nullopt;
}

std::optional<std::string> ClapPlugin::valueToText (clapabi::Id id, double value) const
{
    char text[256] {};
    const auto* params = extension<clapabi::PluginParams> (clapabi::paramsId);
    // One byte less than the buffer is offered, so the zeroed last byte always ends the string.
    if (params != nullptr && params->valueToText (host->plugin, id, value, text, sizeof (text) - 1))
        return std::string (text);
    return std::nullopt;
}

std::optional<double> ClapPlugin::textToValue (clapabi::Id id, const std::string& text) const
{
    double result = 0;
    const auto* params = extension<clapabi::PluginParams> (clapabi::paramsId);
    if (params != nullptr && params->textToValue (host->plugin, id, text.c_str(), &result))
        return result;
    return std::nullopt;
}

void ClapPlugin::flush (const std::vector<ParameterEvent>& events)
{
    if (const auto* params = extension<clapabi::PluginParams> (clapabi::paramsId))
    {
        EventList list (events);
        auto outEvents = outputListFor (host->outputEvents);
        // Inactive, the main thread flushes; active, the audio thread does.
        if (host->active)
        {
            const AudioThreadScope audio;
            params->flush (host->plugin, &list.list, &outEvents);
        }
        else
            params->flush (host->plugin, &list.list, &outEvents);
    }
}

std::vector<PortInfo> ClapPlugin::ports (bool isInput) const
{
    std::vector<PortInfo> result;
    if (const auto* audioPorts = extension<clapabi::PluginAudioPorts> (clapabi::audioPortsId))
        for (uint32_t i = 0; i < audioPorts->count (host->plugin, isInput); ++i)
        {
            clapabi::AudioPortInfo info {};
            if (audioPorts->get (host->plugin, i, isInput, &info))
                result.push_back ({ std::string (info.name, strnlen (info.name, sizeof (info.name))), textOf (info.portType),
                                    info.channelCount, info.flags, info.id, info.inPlacePair });
        }
    return result;
}

std::vector<PortsConfig> ClapPlugin::portsConfigs() const
{
    std::vector<PortsConfig> result;
    if (const auto* configs = extension<clapabi::PluginAudioPortsConfig> (clapabi::audioPortsConfigId))
        for (uint32_t i = 0; i < configs->count (host->plugin); ++i)
        {
            clapabi::AudioPortsConfig config {};
            if (configs->get (host->plugin, i, &config))
                result.push_back ({ config.id, std::string (config.name, strnlen (config.name, sizeof (config.name))),
                                    config.hasMainInput ? config.mainInputChannelCount : 0,
                                    config.hasMainOutput ? config.mainOutputChannelCount : 0,
                                    textOf (config.mainInputPortType), textOf (config.mainOutputPortType) });
        }
    return result;
}

bool ClapPlugin::selectPortsConfig (clapabi::Id id)
{
    const auto* configs = extension<clapabi::PluginAudioPortsConfig> (clapabi::audioPortsConfigId);
    // False when the plug-in has no ports-config extension or refuses the id.
    return configs != nullptr && configs->select (host->plugin, id);
}

std::optional<uint32_t> ClapPlugin::latency() const
{
    const auto* latency = extension<clapabi::PluginLatency> (clapabi::latencyId);
    return latency != nullptr ? std::optional<uint32_t> (latency->get (host->plugin)) : std::nullopt;
}

std::optional<uint32_t> ClapPlugin::tail() const
{
    const auto* tail = extension<clapabi::PluginTail> (clapabi::tailId);
    return tail != nullptr ? std::optional<uint32_t> (tail->get (host->plugin)) : std::nullopt;
}

namespace
{
// A byte store with a read position and the most bytes one stream call may move.
struct StreamBytes
{
    std::vector<uint8_t> bytes;
    size_t position = 0;
    size_t chunkSize;
};
} // namespace

std::optional<std::vector<uint8_t>> ClapPlugin::saveState (size_t chunkSize) const
{
    const auto* state = extension<clapabi::PluginState> (clapabi::stateId);
    if (state == nullptr)
        return std::nullopt;

    StreamBytes written { {}, 0, chunkSize };
    const clapabi::OutputStream stream { &written, [] (const clapabi::OutputStream* s, const void* buffer, uint64_t size) -> int64_t
                                         {
                                             auto& out = *static_cast<StreamBytes*> (s->context);
                                             // At most chunkSize bytes are taken and that count
                                             // returned, so the plug-in must write again for the
                                             // rest: 10000 bytes at 4096 take three calls.
                                             const auto taken = std::min<uint64_t> (size, out.chunkSize);
                                             const auto* bytes = static_cast<const uint8_t*> (buffer);
                                             out.bytes.insert (out.bytes.end(), bytes, bytes + taken);
                                             return static_cast<int64_t> (taken);
                                         } };
    if (! state->save (host->plugin, &stream))
        return std::nullopt;
    return written.bytes;
}

bool ClapPlugin::loadState (const std::vector<uint8_t>& bytes, size_t chunkSize)
{
    const auto* state = extension<clapabi::PluginState> (clapabi::stateId);
    if (state == nullptr)
        return false;

    StreamBytes source { bytes, 0, chunkSize };
    const clapabi::InputStream stream { &source, [] (const clapabi::InputStream* s, void* buffer, uint64_t size) -> int64_t
                                        {
                                            auto& in = *static_cast<StreamBytes*> (s->context);
                                            // Gives the smallest of the request, the chunk and
                                            // what remains: 10000 bytes in 4096 chunks come as
                                            // 4096, 4096, 1808, then 0 marks the end.
                                            const auto given = std::min<uint64_t> ({ size, in.chunkSize, in.bytes.size() - in.position });
                                            std::memcpy (buffer, in.bytes.data() + in.position, given);
                                            in.position += given;
                                            return static_cast<int64_t> (given);
                                        } };
    return state->load (host->plugin, &stream);
}

//==============================================================================================
namespace
{
const clapabi::PluginGui* guiOf (const clapabi::Plugin* plugin)
{
    return plugin != nullptr ? static_cast<const clapabi::PluginGui*> (plugin->getExtension (plugin, clapabi::guiId)) : nullptr;
}
} // namespace

bool ClapPlugin::guiCreate()
{
    const auto* gui = guiOf (host->plugin);
    // Only embedded X11 is asked for; create is called only when the plug-in says it supports it.
    return gui != nullptr && gui->isApiSupported (host->plugin, clapabi::windowApiX11, false)
           && gui->create (host->plugin, clapabi::windowApiX11, false);
}

bool ClapPlugin::guiSetScale (double scale)
{
    const auto* gui = guiOf (host->plugin);
    return gui != nullptr && gui->setScale (host->plugin, scale);
}

std::optional<std::pair<uint32_t, uint32_t>> ClapPlugin::guiSize() const
{
    uint32_t width = 0, height = 0;
    const auto* gui = guiOf (host->plugin);
    if (gui != nullptr && gui->getSize (host->plugin, &width, &height))
        return std::make_pair (width, height);
    return std::nullopt;
}

bool ClapPlugin::guiCanResize() const
{
    const auto* gui = guiOf (host->plugin);
    return gui != nullptr && gui->canResize (host->plugin);
}

std::optional<clapabi::GuiResizeHints> ClapPlugin::guiResizeHints() const
{
    clapabi::GuiResizeHints hints {};
    const auto* gui = guiOf (host->plugin);
    if (gui != nullptr && gui->getResizeHints (host->plugin, &hints))
        return hints;
    return std::nullopt;
}

std::optional<std::pair<uint32_t, uint32_t>> ClapPlugin::guiAdjustSize (uint32_t width, uint32_t height) const
{
    const auto* gui = guiOf (host->plugin);
    if (gui != nullptr && gui->adjustSize (host->plugin, &width, &height))
        return std::make_pair (width, height);
    return std::nullopt;
}

bool ClapPlugin::guiSetSize (uint32_t width, uint32_t height)
{
    const auto* gui = guiOf (host->plugin);
    return gui != nullptr && gui->setSize (host->plugin, width, height);
}

bool ClapPlugin::guiSetParent (unsigned long x11Window)
{
    const auto* gui = guiOf (host->plugin);
    // The window is zeroed and then set to the X11 API with the given window id.
    clapabi::Window window {};
    window.api = clapabi::windowApiX11;
    window.x11 = x11Window;
    return gui != nullptr && gui->setParent (host->plugin, &window);
}

bool ClapPlugin::guiShow()
{
    const auto* gui = guiOf (host->plugin);
    return gui != nullptr && gui->show (host->plugin);
}

bool ClapPlugin::guiHide()
{
    const auto* gui = guiOf (host->plugin);
    return gui != nullptr && gui->hide (host->plugin);
}

void ClapPlugin::guiDestroy()
{
    if (const auto* gui = guiOf (host->plugin))
        gui->destroy (host->plugin);
}

void ClapPlugin::runMainLoop (int milliseconds)
{
    const auto* timerCalls = extension<clapabi::PluginTimerSupport> (clapabi::timerSupportId);
    const auto* fdCalls = extension<clapabi::PluginPosixFdSupport> (clapabi::posixFdSupportId);
    const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);

    // Runs at least one pass even for 0 ms; each pass waits about 1 ms, polling registered fds or
    // sleeping when none are.
    do
    {
        std::vector<pollfd> watched;
        for (const auto& [fd, flags] : host->fds)
            watched.push_back ({ fd, static_cast<short> (((flags & clapabi::fdRead) != 0 ? POLLIN : 0) | ((flags & clapabi::fdWrite) != 0 ? POLLOUT : 0)), 0 });
        if (! watched.empty())
            poll (watched.data(), watched.size(), 1);
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        // Only fds still registered are served, as an earlier onFd may have unregistered one;
        // POLLERR and POLLHUP are reported as the error flag.
        for (const auto& ready : watched)
            if (ready.revents != 0 && fdCalls != nullptr && host->fds.count (ready.fd) != 0)
                fdCalls->onFd (host->plugin, ready.fd,
                               ((ready.revents & POLLIN) != 0 ? clapabi::fdRead : 0u)
                                   | ((ready.revents & POLLOUT) != 0 ? clapabi::fdWrite : 0u)
                                   | ((ready.revents & (POLLERR | POLLHUP)) != 0 ? clapabi::fdError : 0u));

        const auto now = Clock::now();
        std::vector<clapabi::Id> due;
        // Each due timer is rescheduled a period after this pass, not after its old due time, so a
        // slow pass fires it once, not in a burst.
        for (auto& [id, timer] : host->timers)
            if (timer.due <= now)
            {
                due.push_back (id);
                timer.due = now + std::chrono::milliseconds (timer.periodMs);
            }
        // Ids are gathered before any call, so onTimer may register or unregister timers; an id
        // removed meanwhile is skipped.
        for (const auto id : due)
            if (timerCalls != nullptr && host->timers.count (id) != 0)
                timerCalls->onTimer (host->plugin, id);
    } while (Clock::now() < end);
}

size_t ClapPlugin::registeredTimers() const { return host->timers.size(); }
size_t ClapPlugin::registeredFds() const { return host->fds.size(); }

Requests ClapPlugin::requests() const
{
    // A copy taken under the lock, so the tests read a consistent snapshot while other threads
    // report.
    const std::lock_guard<std::mutex> guard (host->lock);
    return host->requests;
}

void ClapPlugin::clearRequests()
{
    const std::lock_guard<std::mutex> guard (host->lock);
    host->requests = {};
}

void ClapPlugin::runMainThreadCallback()
{
    // Calls on_main_thread directly when the plug-in provides it; the callbacks count is left
    // unchanged.
    if (host->plugin != nullptr && host->plugin->onMainThread != nullptr)
        host->plugin->onMainThread (host->plugin);
}
} // namespace uma::claphost
