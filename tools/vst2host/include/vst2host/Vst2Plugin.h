// uma_vst2host: a small VST 2.4 host of our own, used by the host-side tests and
// by the command-line render tool. It loads a plug-in library with dlopen, calls
// its exported VSTPluginMain with a host callback of its own, and wraps the
// plug-in's dispatcher in plain C++ calls. Nothing here throws; failures come
// back as return values, and load() leaves a one-line reason in error().
//
//   uma::vst2host::Vst2Plugin plugin;
//   if (! plugin.load ("/path/to/plugin.so"))      // dlopen, VSTPluginMain, effOpen
//       fail (plugin.error());
//   plugin.prepare (48000.0, 512);                 // suspend, rate, block size, resume
//   plugin.setParameter (3, 0.75f);
//   plugin.process (inputs, outputs, numFrames);   // processReplacing, float buffers
//   plugin.unload();                               // suspend, effClose, dlclose (also in the destructor)
//
// Identity:   effectName(), vendorString(), productString(), vendorVersion(), uniqueId(), magic(),
//             numInputs(), numOutputs(), flags() (+ the Flag bits), numPrograms(), numParams(),
//             initialDelay(), vstVersion(), category(), canDo(text)
// Parameters: getParameter(i), setParameter(i, v), parameterName(i), parameterDisplay(i),
//             parameterLabel(i)
// Programs:   program(), setProgram(i), programName(), setProgramName(s), programNameIndexed(i)
// State:      getChunk(scope), setChunk(bytes, scope)
// Editor:     editorSize(), openEditor(parentWindow), editorIdle(), closeEditor()
// Host side:  setTransport(t) answers audioMasterGetTime (nullptr while disabled);
//             setOfflineProcessing(b) answers audioMasterGetCurrentProcessLevel;
//             notifications()/clearNotifications() give what the plug-in told the host
//             (audioMasterAutomate index and value, updateDisplay, IOChanged, begin/end edit,
//             any callback made from inside setChunk).
// Buses:      setChannels(inputs, outputs) (mono or stereo speaker arrangements)
// Anything else: dispatch(opcode, index, value, ptr, opt) and rawEffect() (the AEffect*).
//
// Strings are read into zeroed 256-byte buffers, so a plug-in that writes past
// the interface's nominal lengths is still read safely; the texts come back as
// the plug-in wrote them.
//
// Threads: call the plug-in from one thread at a time (the host's "message" and
// "audio" roles may be the same thread). Notifications may arrive from any
// thread (JUCE sends some from its own message thread) and are recorded under a
// lock.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace uma::vst2host
{

struct HostState;

// A value the plug-in reported with audioMasterAutomate.
struct Automation
{
    int index = 0;
    float value = 0.0f;
};

// What the plug-in has told the host since loading or the last clearNotifications().
struct Notifications
{
    std::vector<Automation> automations;
    int updateDisplayCount = 0;
    int ioChangedCount = 0;
    int beginEditCount = 0;
    int endEditCount = 0;
    // The opcodes of the callbacks the plug-in made from inside setChunk(), on its thread.
    std::vector<int> callbacksDuringSetChunk;
};

// Transport the host reports through audioMasterGetTime. The sample position
// starts at 0 and advances by each processed block.
struct Transport
{
    bool enabled = false; // false: audioMasterGetTime answers nullptr
    bool playing = true;
    double tempo = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
};

enum class ChunkScope
{
    bank,   // all programs (effGetChunk / effSetChunk with index 0)
    program // the current program only (index 1)
};

struct EditorSize
{
    int width = 0;
    int height = 0;
};

class Vst2Plugin
{
public:
    // Bits of flags(), as the interface defines them.
    enum Flag : std::int32_t
    {
        hasEditor = 1 << 0,
        canReplacing = 1 << 4,
        programChunks = 1 << 5,
        isSynth = 1 << 8,
        noSoundInStop = 1 << 9,
        canDoubleReplacing = 1 << 12
    };

    Vst2Plugin();
    ~Vst2Plugin();
    Vst2Plugin (const Vst2Plugin&) = delete;
    Vst2Plugin& operator= (const Vst2Plugin&) = delete;

    // dlopen + VSTPluginMain + magic check + effOpen. On failure returns false,
    // leaves nothing loaded and sets error(). Unloads any plug-in loaded before.
    bool load (const std::string& libraryPath);
    // Suspends, sends effClose and releases the library; safe when nothing is loaded.
    void unload();
    bool isLoaded() const;
    const std::string& error() const;

    // effSetSampleRate / effSetBlockSize (also what the host callback answers).
    void setSampleRate (double sampleRate);
    void setBlockSize (int blockSize);
    // effMainsChanged 1 / 0.
    void resume();
    void suspend();
    // suspend, setSampleRate, setBlockSize, resume.
    void prepare (double sampleRate, int blockSize);
    // effSetSpeakerArrangement with mono (1) or stereo (2) buses; whether the plug-in
    // accepts them. Call before prepare().
    bool setChannels (int inputChannels, int outputChannels);

    std::string effectName() const;
    std::string vendorString() const;
    std::string productString() const;
    std::int32_t vendorVersion() const;
    std::int32_t uniqueId() const;
    std::int32_t magic() const;
    int numInputs() const;
    int numOutputs() const;
    std::int32_t flags() const;
    bool hasFlag (Flag flag) const;
    int numPrograms() const;
    int numParams() const;
    int initialDelay() const;
    std::int32_t vstVersion() const;
    std::int32_t category() const;
    // effCanDo: 1 yes, -1 no, 0 unknown.
    std::intptr_t canDo (const std::string& text) const;

    float getParameter (int index) const;
    void setParameter (int index, float value);
    std::string parameterName (int index) const;
    std::string parameterDisplay (int index) const;
    std::string parameterLabel (int index) const;

    int program() const;
    void setProgram (int index);
    std::string programName() const;
    void setProgramName (const std::string& name);
    // effGetProgramNameIndexed; nullopt when the plug-in declines the index.
    std::optional<std::string> programNameIndexed (int index) const;

    // Copy of the plug-in's chunk; empty when it gives none.
    std::vector<std::uint8_t> getChunk (ChunkScope scope) const;
    // False when nothing is loaded or the data is empty.
    bool setChunk (const std::vector<std::uint8_t>& data, ChunkScope scope);

    // effEditGetRect; nullopt when the plug-in has no editor rectangle.
    std::optional<EditorSize> editorSize();
    // effEditOpen with the host's window handle (an X11 Window id on Linux).
    bool openEditor (void* parentWindow);
    void editorIdle();
    void closeEditor();

    // processReplacing on float channel pointers: numInputs() inputs and
    // numOutputs() outputs. False when nothing is loaded, the plug-in cannot
    // replace, or numFrames is negative. Zero frames are passed through.
    bool process (float* const* inputs, float* const* outputs, int numFrames);

    void setTransport (const Transport& transport);
    void setOfflineProcessing (bool offline);

    Notifications notifications() const;
    void clearNotifications();

    std::intptr_t dispatch (std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                            void* ptr = nullptr, float opt = 0.0f) const;
    void* rawEffect() const;

private:
    std::string readString (std::int32_t opcode, std::int32_t index = 0) const;
    void fail (const std::string& message);

    std::unique_ptr<HostState> host;
    void* library = nullptr;
    void* effect = nullptr;
    bool resumed = false;
    std::string lastError;
};

} // namespace uma::vst2host
