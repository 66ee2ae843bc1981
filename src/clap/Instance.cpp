/*
 * Builds the processor and passes the host's lifecycle, audio, parameter, state and preset calls
 * on to it, checking threads in debug builds. process() copies input to output and then walks the
 * block's events in order, applying each one before the span that starts at its frame, so the
 * processor runs in place on sub-spans; edits the plug-in made meanwhile go out at the end. load()
 * reads the whole stream under a size cap, checks it as a chunk, applies it with host restoring
 * set, and defers the host's reread to onMainThread. init() must come before activate(), since the
 * host extension pointers stay null until then; the active flag both brackets prepareToPlay and
 * releaseResources and blocks channel changes.
 */
#include "clap/Instance.h"

#include "clap/CallTables.h"
#include "clap/ParameterFacts.h"
#include "clap/PresetLocations.h"
#include "state/ChunkFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace uma::clap
{
namespace
{
// More than any bank the plug-in writes; a longer stream is refused unread.
constexpr int64_t largestState = 16 * 1024 * 1024;

// Keeps the created object only if it is a UMA_TQ3AudioProcessor; any other object is deleted by
// the unique_ptr, and the nullptr makes the constructor throw.
UMA_TQ3AudioProcessor* createProcessor()
{
    std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
    if (auto* processor = dynamic_cast<UMA_TQ3AudioProcessor*> (created.get()))
    {
        // Ownership is released only after the cast succeeds, so the audioProcessor member becomes
        // the sole owner.
        created.release();
        return processor;
    }
    return nullptr;
}
} // namespace

Instance::Instance (const clapabi::Host& h, const clapabi::PluginDescriptor& descriptor)
    : host (h), audioProcessor (createProcessor()), object (pluginObject (descriptor, *this)), editorHost (*this)
{
    // The factory answers a failed construction with no plug-in.
    if (audioProcessor == nullptr)
        throw std::runtime_error ("no processor");

    // The host's extensions are known from init on; an edit before then asks nothing.
    events = std::make_unique<ParameterEvents> (*audioProcessor,
                                                [this]
                                                {
                                                    // hostParams is read when the lambda runs, not when
                                                    // it is made, so the request becomes live once
                                                    // init() has filled it in.
                                                    if (hostParams != nullptr && hostParams->requestFlush != nullptr)
                                                        hostParams->requestFlush (&host);
                                                });
}

// The editor is torn down first, then processing resources are released, then the events object
// unregisters from the still-living processor.
Instance::~Instance()
{
    editorHost.destroy();
    if (active)
        deactivate();
    events.reset();
}

Instance& Instance::of (const clapabi::Plugin* plugin) noexcept { return *static_cast<Instance*> (plugin->pluginData); }

bool Instance::init()
{
    // Extensions are queried in init, not in the constructor, as hosts expect.
    hostParams = hostExtension<clapabi::HostParams> (clapabi::paramsId);
    threadCheck = hostExtension<clapabi::HostThreadCheck> (clapabi::threadCheckId);
    hostPresetLoad = hostExtension<clapabi::HostPresetLoad> (clapabi::presetLoadId);
    // A host that offers only the draft preset-load extension is still used.
    if (hostPresetLoad == nullptr)
        hostPresetLoad = hostExtension<clapabi::HostPresetLoad> (clapabi::presetLoadDraftId);
    expectMainThread();
    // Applies the starting count of 2, so the processor has matching stereo buses before
    // activation; a refused layout fails init.
    return selectChannelCount (channels);
}

bool Instance::selectChannelCount (int channelCount)
{
    // Buses cannot change while active, and only mono or stereo is offered.
    if (active || (channelCount != 1 && channelCount != 2))
        return false;

    const auto set = channelCount == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    // channels changes only after the processor accepts the layout, so a refusal leaves the
    // previous count in force.
    if (! audioProcessor->setBusesLayout (layout))
        return false;

    channels = channelCount;
    return true;
}

bool Instance::activate (double newSampleRate, uint32_t maxFrames)
{
    expectMainThread();
    // The negated comparison also rejects a NaN rate; more than INT32_MAX frames is refused
    // because JUCE takes the block size as int.
    if (active || ! (newSampleRate > 0.0) || maxFrames == 0 || maxFrames > INT32_MAX)
        return false;

    sampleRate = newSampleRate;
    audioProcessor->setRateAndBufferSizeDetails (sampleRate, static_cast<int> (maxFrames));
    audioProcessor->prepareToPlay (sampleRate, static_cast<int> (maxFrames));
    active = true;
    return true;
}

void Instance::deactivate()
{
    expectMainThread();
    if (! active)
        return;
    audioProcessor->releaseResources();
    active = false;
}

void Instance::reset()
{
    expectAudioThread();
    audioProcessor->resetProcessingState();
}

void Instance::processSpan (float* const* channelData, int start, int length) noexcept
{
    // Wraps the host's channel pointers from start for length frames, so the processor writes
    // straight into the output.
    juce::AudioBuffer<float> buffer (channelData, channels, start, length);
    audioProcessor->processBlock (buffer, noMidi);
}

int32_t Instance::process (const clapabi::Process& call) noexcept
{
    expectAudioThread();
    // While this guard lives, edits made on this thread only raise flags; the sendEdits at the end
    // of the call collects them instead of a flush request.
    const ParameterEvents::InsideHostCall inside;
    const juce::ScopedNoDenormals noDenormals;

    const auto frames = call.framesCount;
    // Without audio the events are still applied and edits still sent; only the processing is
    // skipped.
    const bool hasAudio = frames > 0 && call.audioInputsCount > 0 && call.audioOutputsCount > 0;
    const auto* input = hasAudio ? call.audioInputs : nullptr;
    auto* output = hasAudio ? call.audioOutputs : nullptr;

    // A port with fewer channels than the selected count is an error, not a partial run.
    if (hasAudio
        && (input->data32 == nullptr || output->data32 == nullptr
            || input->channelCount < static_cast<uint32_t> (channels)
            || output->channelCount < static_cast<uint32_t> (channels)))
        return clapabi::processError;

    // The processor works in place on the output, which is never a constant.
    if (hasAudio)
    {
        output->constantMask = 0;
        // Where the host gave one buffer for input and output the data is already in place;
        // otherwise the input is copied over first.
        for (int c = 0; c < channels; ++c)
            if (input->data32[c] != output->data32[c])
                std::memcpy (output->data32[c], input->data32[c], frames * sizeof (float));
    }

    // Each event takes effect from its own frame on: the block is processed in spans between
    // events, and events at or after the block's end apply once it is done.
    const auto* in = call.inEvents;
    const uint32_t eventCount = in != nullptr ? in->size (in) : 0;
    uint32_t next = 0, start = 0;

    for (;;)
    {
        // Applies every event at or before start and stops at the first later one. Once start has
        // reached frames, nothing stops the loop, so late events are all applied. Example: 64
        // frames, events at 0, 16 and 80: 0 is applied and the loop stops at 16; span 0 to 16; 16
        // is applied and it stops at 80; span 16 to 64; then 80 is applied and the outer loop
        // ends.
        for (; next < eventCount; ++next)
        {
            const auto* event = in->get (in, next);
            if (event != nullptr && event->time > start && start < frames)
                break;
            if (event != nullptr)
                events->apply (*event);
        }
        if (start >= frames)
            break;

        // An event beyond the block is clamped to frames, so the last span never runs past the
        // buffers.
        const uint32_t end = next < eventCount ? std::min (in->get (in, next)->time, frames) : frames;
        if (hasAudio)
            processSpan (output->data32, static_cast<int> (start), static_cast<int> (end - start));
        start = end;
    }

    // Sent after the spans, so edits the processor made during this block go out in the same call.
    if (call.outEvents != nullptr)
        events->sendEdits (*call.outEvents);

    return clapabi::processContinue;
}

bool Instance::value (clapabi::Id id, double& result) const noexcept
{
    // Unknown ids give false; the value is converted to host units, the same units
    // describeParameter reports.
    const int index = parameterIndexOfId (id);
    if (index < 0)
        return false;
    result = hostValueOf (index, audioProcessor->getCurrentValue (index));
    return true;
}

void Instance::flush (const clapabi::InputEvents* in, const clapabi::OutputEvents* out) noexcept
{
    const ParameterEvents::InsideHostCall inside;
    // Applies the events with no audio; the guard above keeps edits made meanwhile from asking for
    // another flush.
    if (in != nullptr)
        events->applyAll (*in);
    if (out != nullptr)
        events->sendEdits (*out);
}

bool Instance::save (const clapabi::OutputStream& stream)
{
    expectMainThread();
    juce::MemoryBlock state;
    audioProcessor->getStateInformation (state);

    auto* bytes = static_cast<const char*> (state.getData());
    uint64_t left = state.getSize();
    while (left > 0)
    {
        // The stream may take only part of what is offered, so the loop carries on from where it
        // stopped; zero or a negative count fails the save.
        const auto written = stream.write (&stream, bytes, left);
        if (written <= 0)
            return false;
        bytes += written;
        // The clamp keeps left from wrapping below zero if a stream reports more bytes than it was
        // given.
        left -= static_cast<uint64_t> (std::min<int64_t> (written, static_cast<int64_t> (left)));
    }
    return true;
}

bool Instance::load (const clapabi::InputStream& stream)
{
    expectMainThread();
    juce::MemoryOutputStream bytes;
    char buffer[4096];

    for (;;)
    {
        const auto read = stream.read (&stream, buffer, sizeof (buffer));
        // A count larger than the buffer is treated as a broken stream, not trusted.
        if (read < 0 || read > static_cast<int64_t> (sizeof (buffer)))
            return false;
        if (read == 0)
            break;
        // Checked before writing, so memory never grows past 16 MiB however long the stream is.
        if (static_cast<int64_t> (bytes.getDataSize()) + read > largestState)
            return false;
        bytes.write (buffer, static_cast<size_t> (read));
    }

    // The processor ignores a chunk it cannot read; the host learns of the refusal here.
    if (uma::chunk::read (bytes.getData(), static_cast<int> (bytes.getDataSize())) == nullptr)
        return false;

    // The values are the host's own restore, not the user's edits: the host rereads them.
    events->setHostRestoring (true);
    audioProcessor->setStateInformation (bytes.getData(), static_cast<int> (bytes.getDataSize()));
    events->setHostRestoring (false);

    // The host rereads the values after the load, from its own main-thread callback: a host
    // that takes a rescan during the load for a change of the user's (Qtractor marks the
    // session modified) never sees one there.
    rereadDue = true;
    // The reread itself happens in onMainThread, once the host calls back.
    if (host.requestCallback != nullptr)
        host.requestCallback (&host);
    return true;
}

void Instance::onMainThread()
{
    expectMainThread();
    // std::exchange clears the flag, so each load causes at most one rescan however often the host
    // calls back.
    if (std::exchange (rereadDue, false) && hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (&host, clapabi::rescanValues | clapabi::rescanText);
}

bool Instance::loadPreset (uint32_t locationKind, const char* location, const char* loadKey)
{
    expectMainThread();
    auto preset = locatePreset (locationKind, location, loadKey);

    // As after a state restore: the host rereads the values instead of taking them for edits.
    events->setHostRestoring (true);
    // A preset from a newer version still counts as loaded.
    const auto result = audioProcessor->choosePreset (std::move (preset.document), preset.presetName);
    events->setHostRestoring (false);

    if (result != PatchLoadResult::loaded && result != PatchLoadResult::newerVersion)
    {
        // The error code is 0 since no operating-system error is involved.
        if (hostPresetLoad != nullptr && hostPresetLoad->onError != nullptr)
            hostPresetLoad->onError (&host, locationKind, location, loadKey, 0, "no UMA-TQ3 preset at this location");
        return false;
    }

    // Unlike load(), the rescan happens at once, within this main-thread call.
    if (hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (&host, clapabi::rescanValues | clapabi::rescanText);
    if (hostPresetLoad != nullptr && hostPresetLoad->loaded != nullptr)
        hostPresetLoad->loaded (&host, locationKind, location, loadKey);
    return true;
}

// A negative latency is reported as 0.
uint32_t Instance::latency() const noexcept { return static_cast<uint32_t> (std::max (0, audioProcessor->getLatencySamples())); }

uint32_t Instance::tail() const noexcept
{
    // Seconds times the rate, rounded up: 0.5 s at 48000 Hz gives 24000 frames; before activation
    // sampleRate is 0, so the tail is 0.
    return static_cast<uint32_t> (std::ceil (std::max (0.0, audioProcessor->getTailLengthSeconds()) * sampleRate));
}

const void* Instance::extension (const char* id) const noexcept { return id != nullptr ? pluginExtension (id) : nullptr; }

// Checks only in debug builds, and only when the host offered the thread-check extension.
void Instance::expectMainThread() const noexcept
{
#if JUCE_DEBUG
    if (threadCheck != nullptr)
        jassert (threadCheck->isMainThread (&host));
#endif
}

void Instance::expectAudioThread() const noexcept
{
#if JUCE_DEBUG
    if (threadCheck != nullptr)
        jassert (threadCheck->isAudioThread (&host));
#endif
}
} // namespace uma::clap
