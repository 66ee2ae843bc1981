/*
 * Loads a VST 2 plug-in library with dlopen, gets its AEffect from the exported entry point, and
 * drives it through the dispatcher and the structure's function pointers. load installs a
 * HostState-backed callback while the entry point runs, attaches that host state to the new
 * effect, and then sends effOpen. unload undoes this by suspending, sending effClose and closing
 * the library; fail records a message and then unloads. Every query and command goes through
 * dispatch, which answers 0 when nothing is loaded, so callers get zeros or empty strings instead
 * of a crash. The resumed flag tracks effMainsChanged, so process runs only between resume and
 * suspend.
 */
#include "vst2host/Vst2Plugin.h"

#include "AcrossTheInterface.h"
#include "HostState.h"

#include <dlfcn.h>

namespace uma::vst2host
{
namespace
{
using EntryPoint = AEffect* (*)(audioMasterCallback);

// Big enough for every string opcode, however generously a plug-in reads the
// interface's nominal lengths.
constexpr std::size_t stringBufferSize = 256;

// dlopen searches the library path for a bare file name; a host means the file.
std::string asFilePath (const std::string& path)
{
    // "plugin.so" becomes "./plugin.so", resolved against the working directory; "lib/plugin.so"
    // or "/opt/plugin.so" pass through unchanged.
    return path.find ('/') == std::string::npos ? "./" + path : path;
}

std::string lastDlError()
{
    // dlerror returns null when no error is pending, hence the fallback text.
    const char* message = dlerror();
    return message != nullptr ? message : "unknown error";
}

// Only a count of exactly 1 maps to mono. Any other count (0, 2, 6) gets the stereo type with L
// and R speakers, while numChannels keeps the given count.
VstSpeakerArrangement speakerArrangement (int channels)
{
    VstSpeakerArrangement arrangement {};
    arrangement.numChannels = channels;
    if (channels == 1)
    {
        arrangement.type = kSpeakerArrMono;
        arrangement.speakers[0].type = kSpeakerM;
    }
    else
    {
        arrangement.type = kSpeakerArrStereo;
        arrangement.speakers[0].type = kSpeakerL;
        arrangement.speakers[1].type = kSpeakerR;
    }
    return arrangement;
}

AEffect* asEffect (void* effect)
{
    return static_cast<AEffect*> (effect);
}

constexpr bool mirrors (Vst2Plugin::Flag ours, VstInt32 interfaceBit)
{
    return static_cast<VstInt32> (ours) == interfaceBit;
}

// Because each Flag equals its interface bit, hasFlag can mask the plug-in's raw flags word
// without translation; a change to either enum stops the build here.
static_assert (mirrors (Vst2Plugin::hasEditor, effFlagsHasEditor)
                   && mirrors (Vst2Plugin::canReplacing, effFlagsCanReplacing)
                   && mirrors (Vst2Plugin::programChunks, effFlagsProgramChunks)
                   && mirrors (Vst2Plugin::isSynth, effFlagsIsSynth)
                   && mirrors (Vst2Plugin::noSoundInStop, effFlagsNoSoundInStop)
                   && mirrors (Vst2Plugin::canDoubleReplacing, effFlagsCanDoubleReplacing),
               "Vst2Plugin::Flag mirrors the interface's flag bits");

VstInt32 chunkIndex (ChunkScope scope)
{
    // Program scope sends index 1 to effGetChunk and effSetChunk; every other scope sends 0.
    return scope == ChunkScope::program ? 1 : 0;
}
} // namespace

// The HostState is created with the plug-in object, so sample rate, block size and transport can
// be set before any library is loaded.
Vst2Plugin::Vst2Plugin() : host (std::make_unique<HostState>()) {}

Vst2Plugin::~Vst2Plugin()
{
    unload();
}

UMA_ACROSS_THE_INTERFACE bool Vst2Plugin::load (const std::string& libraryPath)
{
    // Unloading first means a second load never leaves the previous effect open or its library
    // mapped. restart then drops the previous plug-in's notifications and transport position.
    unload();
    lastError.clear();
    host->restart();

    // This clears any pending dlerror message, so lastDlError reports this dlopen's failure and
    // not an older one.
    dlerror();
    // RTLD_NOW resolves every symbol now, so an unresolved one fails here and not in the middle of
    // processing. RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
    library = dlopen (asFilePath (libraryPath).c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        fail ("cannot load " + libraryPath + ": " + lastDlError());
        return false;
    }

    auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
    // Plug-ins built against older SDKs export the same entry point as "main" only.
    if (entry == nullptr)
        entry = reinterpret_cast<EntryPoint> (dlsym (library, "main"));

    if (entry == nullptr)
    {
        fail (libraryPath + " does not export VSTPluginMain");
        return false;
    }

    AEffect* created = nullptr;
    {
        // The scope must cover the entry call, because the plug-in may call the host before it has
        // returned its AEffect. The scope ends right after, so later loads on this thread do not
        // see it.
        HostState::LoadingScope scope (*host);
        created = entry (&HostState::callback);
    }

    if (created == nullptr)
    {
        fail (libraryPath + ": VSTPluginMain returned no plug-in");
        return false;
    }

    // Without the magic the structure cannot be trusted, not even to close it.
    if (created->magic != kEffectMagic)
    {
        fail (libraryPath + ": VSTPluginMain returned a structure without the 'VstP' magic");
        return false;
    }

    // attach runs before effOpen, so callbacks the plug-in makes during effOpen can already find
    // this host state.
    host->attach (*created);
    effect = created;
    // effect is assigned before this line because dispatch reads it; otherwise effOpen would never
    // be sent.
    dispatch (effOpen);
    return true;
}

void Vst2Plugin::unload()
{
    if (effect != nullptr)
    {
        // A resumed plug-in first gets effMainsChanged 0, then effClose. effect is cleared only
        // afterwards because dispatch needs it, and the library is closed last because the
        // AEffect's code lives in it.
        suspend();
        dispatch (effClose);
        effect = nullptr;
    }

    if (library != nullptr)
    {
        dlclose (library);
        library = nullptr;
    }
}

bool Vst2Plugin::isLoaded() const
{
    return effect != nullptr;
}

const std::string& Vst2Plugin::error() const
{
    return lastError;
}

void Vst2Plugin::fail (const std::string& message)
{
    // unload leaves lastError alone, so after a failed load the message survives, isLoaded is
    // false, and any library opened is closed.
    lastError = message;
    unload();
}

void Vst2Plugin::setSampleRate (double sampleRate)
{
    // The value is stored in the host state even with no plug-in loaded; dispatch then sends
    // nothing.
    host->sampleRate = sampleRate;
    dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
}

void Vst2Plugin::setBlockSize (int blockSize)
{
    host->blockSize = blockSize;
    dispatch (effSetBlockSize, 0, blockSize);
}

void Vst2Plugin::resume()
{
    // The resumed flag stops effMainsChanged 1 from being sent twice; suspend mirrors it for 0.
    if (effect != nullptr && ! resumed)
    {
        dispatch (effMainsChanged, 0, 1);
        resumed = true;
    }
}

void Vst2Plugin::suspend()
{
    if (effect != nullptr && resumed)
    {
        dispatch (effMainsChanged, 0, 0);
        resumed = false;
    }
}

void Vst2Plugin::prepare (double sampleRate, int blockSize)
{
    // Rate and block size are sent between mains off and mains on. For example, prepare(48000,
    // 256) on a running plug-in sends mains 0, rate 48000, block 256, then mains 1.
    suspend();
    setSampleRate (sampleRate);
    setBlockSize (blockSize);
    resume();
}

bool Vst2Plugin::setChannels (int inputChannels, int outputChannels)
{
    auto input = speakerArrangement (inputChannels);
    auto output = speakerArrangement (outputChannels);
    // Both arrangements live on this stack frame only for the call: the input one travels as an
    // integer in value, the output one in ptr. A nonzero reply counts as accepted.
    return dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&input), &output) != 0;
}

std::string Vst2Plugin::effectName() const { return readString (effGetEffectName); }
std::string Vst2Plugin::vendorString() const { return readString (effGetVendorString); }
std::string Vst2Plugin::productString() const { return readString (effGetProductString); }

std::int32_t Vst2Plugin::vendorVersion() const
{
    return static_cast<std::int32_t> (dispatch (effGetVendorVersion));
}

// These accessors read AEffect fields directly, without dispatch, and each returns 0 when nothing
// is loaded.
std::int32_t Vst2Plugin::uniqueId() const { return effect != nullptr ? asEffect (effect)->uniqueID : 0; }
std::int32_t Vst2Plugin::magic() const { return effect != nullptr ? asEffect (effect)->magic : 0; }
int Vst2Plugin::numInputs() const { return effect != nullptr ? asEffect (effect)->numInputs : 0; }
int Vst2Plugin::numOutputs() const { return effect != nullptr ? asEffect (effect)->numOutputs : 0; }
std::int32_t Vst2Plugin::flags() const { return effect != nullptr ? asEffect (effect)->flags : 0; }
// With nothing loaded, flags() is 0, so every flag reads false.
bool Vst2Plugin::hasFlag (Flag flag) const { return (flags() & flag) != 0; }
int Vst2Plugin::numPrograms() const { return effect != nullptr ? asEffect (effect)->numPrograms : 0; }
int Vst2Plugin::numParams() const { return effect != nullptr ? asEffect (effect)->numParams : 0; }
int Vst2Plugin::initialDelay() const { return effect != nullptr ? asEffect (effect)->initialDelay : 0; }

std::int32_t Vst2Plugin::vstVersion() const
{
    return static_cast<std::int32_t> (dispatch (effGetVstVersion));
}

std::int32_t Vst2Plugin::category() const
{
    return static_cast<std::int32_t> (dispatch (effGetPlugCategory));
}

std::intptr_t Vst2Plugin::canDo (const std::string& text) const
{
    // The const_cast exists only because the dispatcher's ptr parameter is non-const.
    return dispatch (effCanDo, 0, 0, const_cast<char*> (text.c_str()));
}

UMA_ACROSS_THE_INTERFACE float Vst2Plugin::getParameter (int index) const
{
    // Parameters go through the structure's own getParameter and setParameter pointers, not
    // through the dispatcher.
    return effect != nullptr ? asEffect (effect)->getParameter (asEffect (effect), index) : 0.0f;
}

UMA_ACROSS_THE_INTERFACE void Vst2Plugin::setParameter (int index, float value)
{
    if (effect != nullptr)
        asEffect (effect)->setParameter (asEffect (effect), index, value);
}

std::string Vst2Plugin::parameterName (int index) const { return readString (effGetParamName, index); }
std::string Vst2Plugin::parameterDisplay (int index) const { return readString (effGetParamDisplay, index); }
std::string Vst2Plugin::parameterLabel (int index) const { return readString (effGetParamLabel, index); }

int Vst2Plugin::program() const
{
    return static_cast<int> (dispatch (effGetProgram));
}

void Vst2Plugin::setProgram (int index)
{
    dispatch (effSetProgram, 0, index);
}

std::string Vst2Plugin::programName() const
{
    return readString (effGetProgramName);
}

void Vst2Plugin::setProgramName (const std::string& name)
{
    // The interface's program names hold 24 characters; never hand over more.
    char buffer[kVstMaxProgNameLen + 1] = {};
    // copy writes at most 24 characters and no terminator; the buffer's extra zeroed byte ends the
    // string. A 30-character name is cut to its first 24.
    name.copy (buffer, kVstMaxProgNameLen);
    dispatch (effSetProgramName, 0, 0, buffer);
}

std::optional<std::string> Vst2Plugin::programNameIndexed (int index) const
{
    char buffer[stringBufferSize] = {};

    // value -1: no program category
    if (dispatch (effGetProgramNameIndexed, index, -1, buffer) == 0)
        return std::nullopt;

    // Forcing the last byte to zero bounds the string construction even if the plug-in filled all
    // 256 bytes.
    buffer[stringBufferSize - 1] = 0;
    return std::string (buffer);
}

std::vector<std::uint8_t> Vst2Plugin::getChunk (ChunkScope scope) const
{
    void* data = nullptr;
    // The plug-in keeps ownership of data, and its bytes are copied into the returned vector at
    // once. A size of 0 or less, or a null pointer, gives an empty vector.
    const auto size = dispatch (effGetChunk, chunkIndex (scope), 0, &data);

    if (size <= 0 || data == nullptr)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    return { bytes, bytes + size };
}

bool Vst2Plugin::setChunk (const std::vector<std::uint8_t>& data, ChunkScope scope)
{
    if (effect == nullptr || data.empty())
        return false;

    // inside is declared before the dispatch, so its lifetime spans the whole effSetChunk call.
    // The function returns true whenever the call was made, whatever the plug-in replied.
    const HostState::SetChunkScope inside;
    dispatch (effSetChunk, chunkIndex (scope), static_cast<VstIntPtr> (data.size()),
              const_cast<std::uint8_t*> (data.data()));
    return true;
}

std::optional<EditorSize> Vst2Plugin::editorSize()
{
    ERect* rect = nullptr;
    // The plug-in stores a pointer to its own ERect in rect. With top 0, left 0, bottom 300 and
    // right 400, the result is 400 by 300. A null pointer, including when nothing is loaded, gives
    // nullopt.
    dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr)
        return std::nullopt;

    return EditorSize { rect->right - rect->left, rect->bottom - rect->top };
}

bool Vst2Plugin::openEditor (void* parentWindow)
{
    return dispatch (effEditOpen, 0, 0, parentWindow) != 0;
}

void Vst2Plugin::editorIdle()
{
    dispatch (effEditIdle);
}

void Vst2Plugin::closeEditor()
{
    dispatch (effEditClose);
}

UMA_ACROSS_THE_INTERFACE bool Vst2Plugin::process (float* const* inputs, float* const* outputs, int numFrames)
{
    auto* e = asEffect (effect);

    // A plug-in that was never resumed has no processing state to run with.
    if (e == nullptr || ! resumed || numFrames < 0 || e->processReplacing == nullptr
        || (e->flags & effFlagsCanReplacing) == 0)
        return false;

    e->processReplacing (e, const_cast<float**> (inputs), const_cast<float**> (outputs), numFrames);
    // The transport moves only after a call that actually ran, and by exactly numFrames.
    host->advanceTransport (numFrames);
    return true;
}

void Vst2Plugin::setTransport (const Transport& transport)
{
    host->transport = transport;
}

void Vst2Plugin::setOfflineProcessing (bool offline)
{
    host->offline = offline;
}

Notifications Vst2Plugin::notifications() const
{
    // The copy is taken under the lock, so the caller gets a consistent snapshot while callbacks
    // keep recording into the shared state.
    const std::lock_guard<std::mutex> lock (host->notificationLock);
    return host->notifications;
}

void Vst2Plugin::clearNotifications()
{
    const std::lock_guard<std::mutex> lock (host->notificationLock);
    host->notifications = {};
}

UMA_ACROSS_THE_INTERFACE std::intptr_t Vst2Plugin::dispatch (std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                                             void* ptr, float opt) const
{
    auto* e = asEffect (effect);
    return e != nullptr ? e->dispatcher (e, opcode, index, value, ptr, opt) : 0;
}

void* Vst2Plugin::rawEffect() const
{
    return effect;
}

std::string Vst2Plugin::readString (std::int32_t opcode, std::int32_t index) const
{
    // The zeroed buffer gives "" when the plug-in writes nothing or nothing is loaded.
    char buffer[stringBufferSize] = {};
    dispatch (opcode, index, 0, buffer);
    buffer[stringBufferSize - 1] = 0;
    return buffer;
}

} // namespace uma::vst2host
