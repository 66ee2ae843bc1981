// uma_claphost: a small CLAP host of our own for the tests. It loads a library with dlopen,
// takes its clap_entry, lists the factory's descriptors, creates a plug-in with a host object
// of its own and wraps the plug-in's calls and extensions in plain C++. Nothing here
// throws; failures come back as return values, and a failed load leaves its reason in error().
//
//   uma::claphost::ClapPlugin plugin;
//   if (! plugin.load ("/path/to/plugin.clap") || ! plugin.create (plugin.descriptors()[0].id))
//       fail (plugin.error());
//   plugin.activate (48000.0, 1, 512);
//   plugin.process (inputs, outputs, frames, events);    // float buffers, events at offsets
//   plugin.unload();                                     // deactivate, destroy, deinit, dlclose
//
// The thread that creates the plug-in is the main thread; process() marks its own calls as
// the audio thread's. The host answers the thread check, parameter rescans and flush
// requests, state dirtiness, editor resize requests, timers and file descriptors, and
// records what the plug-in asked for.

#pragma once

#include "clapabi/Extensions.h"
#include "clapabi/PresetDiscovery.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace uma::claphost
{
struct Descriptor
{
    std::string id, name, vendor, url, version, description;
    std::vector<std::string> features;
};

struct ParameterInfo
{
    clapabi::Id id = clapabi::invalidId;
    uint32_t flags = 0;
    std::string name, module;
    double minimum = 0, maximum = 0, defaultValue = 0;
};

struct PortInfo
{
    std::string name, portType;
    uint32_t channelCount = 0, flags = 0;
    clapabi::Id id = clapabi::invalidId, inPlacePair = clapabi::invalidId;
};

struct PortsConfig
{
    clapabi::Id id = clapabi::invalidId;
    std::string name;
    uint32_t inputChannels = 0, outputChannels = 0;
    std::string inputPortType, outputPortType;
};

// An event the host sends or the plug-in sent.
struct ParameterEvent
{
    uint16_t type = clapabi::eventParamValue;
    uint32_t time = 0;
    clapabi::Id id = clapabi::invalidId;
    double value = 0.0;
};

// What the plug-in asked of the host since creation or the last clearRequests().
struct Requests
{
    int rescans = 0;
    uint32_t rescanFlags = 0;
    int flushes = 0;
    int dirty = 0;
    int callbacks = 0, restarts = 0, processes = 0;
    std::vector<std::pair<uint32_t, uint32_t>> resizes;
    int wrongThreadCalls = 0;
    // Preset-load reports: presets loaded, and loads refused.
    int presetsLoaded = 0, presetLoadErrors = 0;
};

using Channels = std::vector<std::vector<float>>;

class ClapPlugin
{
public:
    ClapPlugin();
    ~ClapPlugin();
    ClapPlugin (const ClapPlugin&) = delete;
    ClapPlugin& operator= (const ClapPlugin&) = delete;

    // dlopen, clap_entry, init and the plug-in factory.
    bool load (const std::string& path);
    const std::vector<Descriptor>& descriptors() const;
    // Creates and initialises the plug-in with this id.
    bool create (const std::string& id);
    void unload();
    const std::string& error() const;

    bool hasExtension (const char* id) const;
    // A factory of the loaded library other than the plug-in factory, or nullptr.
    const void* factory (const char* id) const;

    // Lifecycle.
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool isActive() const;

    // Processes `frames` frames of the input into the output (separate buffers; both sized by
    // the caller) with the given events, sorted by time; returns the process status and
    // collects the plug-in's output events.
    int32_t process (const Channels& input, Channels& output, uint32_t frames,
                     const std::vector<ParameterEvent>& events = {});
    // The same with the output written over the input's buffers.
    int32_t processInPlace (Channels& buffers, uint32_t frames, const std::vector<ParameterEvent>& events = {});
    std::vector<ParameterEvent> takeOutputEvents();

    // Parameters.
    std::vector<ParameterInfo> parameters() const;
    std::optional<double> value (clapabi::Id id) const;
    std::optional<std::string> valueToText (clapabi::Id id, double value) const;
    std::optional<double> textToValue (clapabi::Id id, const std::string& text) const;
    void flush (const std::vector<ParameterEvent>& events);

    // Ports.
    std::vector<PortInfo> ports (bool isInput) const;
    std::vector<PortsConfig> portsConfigs() const;
    bool selectPortsConfig (clapabi::Id id);
    std::optional<uint32_t> latency() const;
    std::optional<uint32_t> tail() const;

    // State; `chunkSize` bytes per stream call (the plug-in must take and give any split).
    std::optional<std::vector<uint8_t>> saveState (size_t chunkSize = 4096) const;
    bool loadState (const std::vector<uint8_t>& bytes, size_t chunkSize = 4096);

    // A preset through the plug-in's preset-load extension (under either id); false when it
    // has none or refuses.
    bool loadPreset (uint32_t locationKind, const char* location, const char* loadKey);

    // Editor.
    bool guiCreate();
    bool guiSetScale (double scale);
    std::optional<std::pair<uint32_t, uint32_t>> guiSize() const;
    bool guiCanResize() const;
    std::optional<clapabi::GuiResizeHints> guiResizeHints() const;
    std::optional<std::pair<uint32_t, uint32_t>> guiAdjustSize (uint32_t width, uint32_t height) const;
    bool guiSetSize (uint32_t width, uint32_t height);
    bool guiSetParent (unsigned long x11Window);
    bool guiShow();
    bool guiHide();
    void guiDestroy();
    // Runs the host's loop for a while: due timers and file descriptors that are ready.
    void runMainLoop (int milliseconds);
    size_t registeredTimers() const;
    size_t registeredFds() const;

    Requests requests() const;
    void clearRequests();
    // Answers the plug-in's request_callback, as a host's main loop would: calls on_main_thread.
    void runMainThreadCallback();

    // For checks the wrappers do not cover.
    const clapabi::Plugin* raw() const;

    struct HostSide;

private:
    template <typename Extension>
    const Extension* extension (const char* id) const;

    std::unique_ptr<HostSide> host;
};
} // namespace uma::claphost
