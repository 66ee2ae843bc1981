/*
 * Fills the static C function tables through which a CLAP host reaches the plug-in: parameters,
 * state, audio ports and their configurations, latency, tail, GUI, timer and file-descriptor
 * callbacks, and preset loading. Each entry recovers the Instance from the plug-in pointer and
 * forwards to it, or to the EditorHost it owns. Pointer arguments are checked before any
 * forwarding. Calls that may throw go through refusingOnThrow with false as the refusal value.
 * pluginExtension finds a table by its id string. pluginObject builds the plug-in object whose
 * entries route the lifecycle calls to the same Instance.
 */
#include "clap/CallTables.h"

#include "clap/Instance.h"
#include "clap/ParameterFacts.h"
#include "clap/RefusingOnThrow.h"

#include <cstring>

namespace uma::clap
{
namespace
{
// Every entry in these tables reaches its Instance through here, so the plug-in object must carry
// the Instance that pluginObject put into it.
Instance& on (const clapabi::Plugin* plugin) noexcept { return Instance::of (plugin); }

//==============================================================================================
const clapabi::PluginParams params {
    [] (const clapabi::Plugin*) -> uint32_t
    { return numParameters; },
    [] (const clapabi::Plugin*, uint32_t index, clapabi::ParamInfo* info)
    { return info != nullptr && index < numParameters && describeParameter (static_cast<int> (index), *info); },
    [] (const clapabi::Plugin* plugin, clapabi::Id id, double* value)
    { return value != nullptr && on (plugin).value (id, *value); },
    [] (const clapabi::Plugin*, clapabi::Id id, double value, char* text, uint32_t capacity)
    {
        // A negative index marks an id that is not a parameter; it is refused before any text is
        // made.
        const int index = parameterIndexOfId (id);
        // A capacity of 0 must be refused because capacity - 1 is unsigned and would wrap to
        // 4294967295, letting the copy run past the buffer.
        if (text == nullptr || capacity == 0 || index < 0)
            return false;
        return refusingOnThrow (false,
                                [&]
                                {
                                    const auto shown = textOfHostValue (index, value);
                                    // strncpy leaves the text unterminated when it truncates, so
                                    // the last byte is set to 0 explicitly. With capacity 8 and
                                    // text "1234567890", the host gets "1234567".
                                    std::strncpy (text, shown.c_str(), capacity - 1);
                                    text[capacity - 1] = 0;
                                    // An empty text counts as failure, even though the buffer was
                                    // written.
                                    return ! shown.empty();
                                });
    },
    [] (const clapabi::Plugin*, clapabi::Id id, const char* text, double* value)
    {
        const int index = parameterIndexOfId (id);
        if (text == nullptr || value == nullptr || index < 0)
            return false;
        return refusingOnThrow (false,
                                [&]
                                {
                                    // The host's value is written only when the text names one, so
                                    // a refused parse leaves *value as the host passed it.
                                    const auto named = hostValueOfText (index, text);
                                    if (named)
                                        *value = *named;
                                    return named.has_value();
                                });
    },
    [] (const clapabi::Plugin* plugin, const clapabi::InputEvents* in, const clapabi::OutputEvents* out)
    { on (plugin).flush (in, out); }
};

// Saving and loading refuse a null stream before reaching the Instance.
const clapabi::PluginState state {
    [] (const clapabi::Plugin* plugin, const clapabi::OutputStream* stream)
    { return stream != nullptr && refusingOnThrow (false, [&]
                                                   { return on (plugin).save (*stream); }); },
    [] (const clapabi::Plugin* plugin, const clapabi::InputStream* stream)
    { return stream != nullptr && refusingOnThrow (false, [&]
                                                   { return on (plugin).load (*stream); }); }
};

//==============================================================================================
// One main port each way: stereo or mono, as the selected configuration says.
const char* portTypeOf (int channels) { return channels == 1 ? clapabi::portMono : clapabi::portStereo; }

// Truncates to nameSize - 1 characters and always terminates, for names copied into the host's
// fixed arrays.
void copyName (char (&destination)[clapabi::nameSize], const char* name) noexcept
{
    std::strncpy (destination, name, clapabi::nameSize - 1);
    destination[clapabi::nameSize - 1] = 0;
}

const clapabi::PluginAudioPorts audioPorts {
    [] (const clapabi::Plugin*, bool) -> uint32_t
    { return 1; },
    [] (const clapabi::Plugin* plugin, uint32_t index, bool isInput, clapabi::AudioPortInfo* info)
    {
        // Both directions have exactly one port, index 0, matching the count of 1 above.
        if (info == nullptr || index != 0)
            return false;
        // The channel count follows the configuration the Instance currently has selected, so the
        // port type changes with it.
        const int channels = on (plugin).channelCount();
        info->id = 0;
        copyName (info->name, isInput ? "Input" : "Output");
        info->flags = clapabi::audioPortIsMain;
        info->channelCount = static_cast<uint32_t> (channels);
        info->portType = portTypeOf (channels);
        info->inPlacePair = 0;
        return true;
    }
};

// Configuration ids are the channel counts.
constexpr uint32_t configChannels[] { 2, 1 };

// Index 0 is stereo and index 1 is mono. Because each id equals its channel count, selecting a
// configuration passes the id straight through as the count.
const clapabi::PluginAudioPortsConfig audioPortsConfig {
    [] (const clapabi::Plugin*) -> uint32_t
    { return std::size (configChannels); },
    [] (const clapabi::Plugin*, uint32_t index, clapabi::AudioPortsConfig* config)
    {
        // The index is unsigned, so one upper-bound check covers all bad indices.
        if (config == nullptr || index >= std::size (configChannels))
            return false;
        const auto channels = configChannels[index];
        *config = {};
        // Id 2 is Stereo and id 1 is Mono, as set up in configChannels.
        config->id = channels;
        copyName (config->name, channels == 1 ? "Mono" : "Stereo");
        config->inputPortCount = config->outputPortCount = 1;
        config->hasMainInput = config->hasMainOutput = true;
        config->mainInputChannelCount = config->mainOutputChannelCount = channels;
        config->mainInputPortType = config->mainOutputPortType = portTypeOf (static_cast<int> (channels));
        return true;
    },
    [] (const clapabi::Plugin* plugin, clapabi::Id id)
    { return refusingOnThrow (false, [&]
                              { return on (plugin).selectChannelCount (static_cast<int> (id)); }); }
};

// Latency and tail are forwarded without a guard; they take no pointer arguments.
const clapabi::PluginLatency latency { [] (const clapabi::Plugin* plugin)
                                       { return on (plugin).latency(); } };
const clapabi::PluginTail tail { [] (const clapabi::Plugin* plugin)
                                 { return on (plugin).tail(); } };

//==============================================================================================
EditorHost& editorOf (const clapabi::Plugin* plugin) { return on (plugin).editor(); }

// Only embedded X11 windows are offered: isApiSupported rejects every other API and any floating
// request.
const clapabi::PluginGui gui {
    [] (const clapabi::Plugin*, const char* api, bool isFloating)
    { return EditorHost::isApiSupported (api, isFloating); },
    [] (const clapabi::Plugin*, const char** api, bool* isFloating)
    {
        // The preferred API matches the only one isApiSupported accepts.
        if (api == nullptr || isFloating == nullptr)
            return false;
        *api = clapabi::windowApiX11;
        *isFloating = false;
        return true;
    },
    [] (const clapabi::Plugin* plugin, const char* api, bool isFloating)
    {
        // The API is checked before the editor is created, so an unsupported request never builds
        // one.
        return EditorHost::isApiSupported (api, isFloating)
               && refusingOnThrow (false, [&]
                                   { return editorOf (plugin).create(); });
    },
    [] (const clapabi::Plugin* plugin)
    { editorOf (plugin).destroy(); },
    [] (const clapabi::Plugin* plugin, double scale)
    { return editorOf (plugin).setScale (scale); },
    [] (const clapabi::Plugin* plugin, uint32_t* width, uint32_t* height)
    { return width != nullptr && height != nullptr && editorOf (plugin).size (*width, *height); },
    [] (const clapabi::Plugin*)
    { return true; },
    [] (const clapabi::Plugin*, clapabi::GuiResizeHints* hints)
    {
        // The aspect ratio comes from the size adjustSize picks for a 1 by 1 request, so it
        // follows the face's proportions at the nearest offered percent.
        if (hints == nullptr)
            return false;
        uint32_t width = 1, height = 1;
        EditorHost::adjustSize (width, height);
        *hints = { true, true, true, width, height };
        return true;
    },
    [] (const clapabi::Plugin*, uint32_t* width, uint32_t* height)
    {
        // The host's proposed size is snapped in place to the face size at the nearest offered
        // scale.
        if (width == nullptr || height == nullptr)
            return false;
        EditorHost::adjustSize (*width, *height);
        return true;
    },
    [] (const clapabi::Plugin* plugin, uint32_t width, uint32_t height)
    { return editorOf (plugin).setSize (width, height); },
    [] (const clapabi::Plugin* plugin, const clapabi::Window* window)
    { return window != nullptr && editorOf (plugin).setParent (*window); },
    [] (const clapabi::Plugin*, const clapabi::Window*)
    { return false; },
    [] (const clapabi::Plugin*, const char*) {},
    [] (const clapabi::Plugin* plugin)
    { return editorOf (plugin).show(); },
    [] (const clapabi::Plugin* plugin)
    { return editorOf (plugin).hide(); }
};

// The same table answers both the preset-load id and its draft id (see extensions).
const clapabi::PluginPresetLoad presetLoad { [] (const clapabi::Plugin* plugin, uint32_t kind, const char* location, const char* loadKey)
                                             { return refusingOnThrow (false, [&]
                                                                       { return on (plugin).loadPreset (kind, location, loadKey); }); } };

// Timer and descriptor callbacks pass every id or fd on; the EditorHost ignores those it did not
// register.
const clapabi::PluginTimerSupport timerSupport { [] (const clapabi::Plugin* plugin, clapabi::Id id)
                                                 { editorOf (plugin).onTimer (id); } };
const clapabi::PluginPosixFdSupport fdSupport { [] (const clapabi::Plugin* plugin, int fd, uint32_t)
                                                { editorOf (plugin).onFd (fd); } };

// Pairs an extension's id string with its function table.
struct Extension
{
    const char* id;
    const void* table;
};

// Ids are compared as strings. The two preset-load ids share one table.
const Extension extensions[] {
    { clapabi::paramsId, &params },
    { clapabi::stateId, &state },
    { clapabi::audioPortsId, &audioPorts },
    { clapabi::audioPortsConfigId, &audioPortsConfig },
    { clapabi::latencyId, &latency },
    { clapabi::tailId, &tail },
    { clapabi::guiId, &gui },
    { clapabi::timerSupportId, &timerSupport },
    { clapabi::posixFdSupportId, &fdSupport },
    { clapabi::presetLoadId, &presetLoad },
    { clapabi::presetLoadDraftId, &presetLoad },
};
} // namespace

// Scans the entries in order with strcmp and returns the first matching table, or nullptr when no
// id matches.
const void* pluginExtension (const char* id) noexcept
{
    for (const auto& extension : extensions)
        if (std::strcmp (extension.id, id) == 0)
            return extension.table;
    return nullptr;
}

// The object holds the descriptor and the Instance. The destroy entry deletes the Instance, so it
// must have been allocated with new.
clapabi::Plugin pluginObject (const clapabi::PluginDescriptor& descriptor, Instance& instance) noexcept
{
    // The entries follow the CLAP plug-in layout: init, destroy, activate, deactivate, start and
    // stop processing, reset, process, extension lookup, and the main-thread callback. A null
    // process pointer yields processError without reaching the Instance.
    return {
        &descriptor,
        &instance,
        [] (const clapabi::Plugin* plugin)
        { return refusingOnThrow (false, [&]
                                  { return on (plugin).init(); }); },
        [] (const clapabi::Plugin* plugin)
        { delete &on (plugin); },
        [] (const clapabi::Plugin* plugin, double sampleRate, uint32_t, uint32_t maxFrames)
        { return refusingOnThrow (false, [&]
                                  { return on (plugin).activate (sampleRate, maxFrames); }); },
        [] (const clapabi::Plugin* plugin)
        { on (plugin).deactivate(); },
        [] (const clapabi::Plugin*)
        { return true; },
        [] (const clapabi::Plugin*) {},
        [] (const clapabi::Plugin* plugin)
        { on (plugin).reset(); },
        [] (const clapabi::Plugin* plugin, const clapabi::Process* process)
        { return process != nullptr ? on (plugin).process (*process) : int32_t { clapabi::processError }; },
        [] (const clapabi::Plugin* plugin, const char* id)
        { return on (plugin).extension (id); },
        [] (const clapabi::Plugin* plugin)
        { on (plugin).onMainThread(); }
    };
}
} // namespace uma::clap
