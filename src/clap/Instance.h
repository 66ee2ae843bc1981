#pragma once

// One plug-in instance as a CLAP host drives it: the processor and the calls of the plug-in
// object, its ports, parameters and state. The host's main thread is JUCE's message thread;
// process() runs on the host's audio thread and neither allocates nor locks.

#include "clap/EditorHost.h"
#include "clap/ParameterEvents.h"
#include "clapabi/Extensions.h"
#include "clapabi/PresetDiscovery.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace uma::clap
{
class Instance
{
public:
    Instance (const clapabi::Host& host, const clapabi::PluginDescriptor& descriptor);
    ~Instance();

    // The object the host holds; its pluginData is this instance.
    const clapabi::Plugin* plugin() const noexcept { return &object; }
    static Instance& of (const clapabi::Plugin* plugin) noexcept;

    bool init();
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    void reset();
    int32_t process (const clapabi::Process& process) noexcept;
    const void* extension (const char* id) const noexcept;

    // Audio ports: one main input and output of the selected configuration's channels.
    int channelCount() const noexcept { return channels; }
    bool selectChannelCount (int channelCount);

    // Parameters.
    bool value (clapabi::Id id, double& value) const noexcept;
    void flush (const clapabi::InputEvents* in, const clapabi::OutputEvents* out) noexcept;

    // State: the bytes of the VST 2.4 bank chunk.
    bool save (const clapabi::OutputStream& stream);
    bool load (const clapabi::InputStream& stream);

    // A preset at a location the preset discovery factory declares, applied as the preset menu
    // applies it; false, with nothing changed, when the location names no preset.
    bool loadPreset (uint32_t locationKind, const char* location, const char* loadKey);

    uint32_t latency() const noexcept;
    uint32_t tail() const noexcept;

    // The host's answer to request_callback: asks the host to reread the values restored
    // by the last state load.
    void onMainThread();

    EditorHost& editor() noexcept { return editorHost; }
    UMA_TQ3AudioProcessor& processor() noexcept { return *audioProcessor; }

    // Debug builds stop at a call that the host makes on the wrong thread.
    void expectMainThread() const noexcept;
    void expectAudioThread() const noexcept;

    const clapabi::Host& host;

private:
    template <typename Extension>
    const Extension* hostExtension (const char* id) const noexcept
    {
        return host.getExtension != nullptr ? static_cast<const Extension*> (host.getExtension (&host, id)) : nullptr;
    }

    void processSpan (float* const* channelData, int start, int length) noexcept;

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const std::unique_ptr<UMA_TQ3AudioProcessor> audioProcessor;
    clapabi::Plugin object;
    const clapabi::HostParams* hostParams = nullptr;
    const clapabi::HostThreadCheck* threadCheck = nullptr;
    const clapabi::HostPresetLoad* hostPresetLoad = nullptr;
    std::unique_ptr<ParameterEvents> events;
    EditorHost editorHost;
    juce::MidiBuffer noMidi;
    int channels = 2;
    bool rereadDue = false;
    double sampleRate = 0.0;
    bool active = false;
};
} // namespace uma::clap
