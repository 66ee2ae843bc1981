// The CLAP 1.x extensions this project implements or hosts: parameters, state, audio ports
// and their configurations, latency, tail, the editor and what drives it (timers, file
// descriptors), the thread check. Written from the format's public definition; layouts are
// checked below against the C ABI's.
#pragma once

#include "clapabi/Core.h"

namespace clapabi
{
//==============================================================================================
// Parameters

inline constexpr const char* paramsId = "clap.params";

// Single bits to be OR-ed into ParamInfo::flags; for example, stepped and automatable together
// give 1 + 32 = 33.
enum ParamFlags : uint32_t
{
    paramIsStepped = 1u << 0,
    paramIsPeriodic = 1u << 1,
    paramIsHidden = 1u << 2,
    paramIsReadOnly = 1u << 3,
    paramIsBypass = 1u << 4,
    paramIsAutomatable = 1u << 5,
    paramIsModulatable = 1u << 10,
    paramRequiresProcess = 1u << 15,
    paramIsEnum = 1u << 16,
};

// id and flags fill the first 8 bytes, so cookie is aligned at 8; name (256) runs from 16 to 272
// and module (1024) from 272 to 1296, where the three doubles start, ending at 1320.
struct ParamInfo
{
    Id id;
    uint32_t flags;
    void* cookie;
    char name[nameSize];
    char module[pathSize]; // "Group/Sub-group"
    double minValue, maxValue, defaultValue;
};

struct PluginParams
{
    uint32_t (*count) (const Plugin*);
    // getInfo fills a caller-supplied ParamInfo for an index from 0 to count() - 1; getValue and
    // the text conversions then go by the Id found there, not by index.
    bool (*getInfo) (const Plugin*, uint32_t index, ParamInfo*);
    bool (*getValue) (const Plugin*, Id, double* value);
    bool (*valueToText) (const Plugin*, Id, double value, char* text, uint32_t capacity);
    bool (*textToValue) (const Plugin*, Id, const char* text, double* value);
    // Takes the same InputEvents and OutputEvents interfaces that Process carries as inEvents and
    // outEvents.
    void (*flush) (const Plugin*, const InputEvents*, const OutputEvents*);
};

// Bits for HostParams::rescan and clear; values and text together, for example, are 1 + 2 = 3.
enum ParamRescanFlags : uint32_t
{
    rescanValues = 1u << 0,
    rescanText = 1u << 1,
    rescanInfo = 1u << 2,
    rescanAll = 1u << 3,
};

struct HostParams
{
    void (*rescan) (const Host*, uint32_t flags);
    void (*clear) (const Host*, Id, uint32_t flags);
    void (*requestFlush) (const Host*);
};

//==============================================================================================
// State

inline constexpr const char* stateId = "clap.state";

// A reader calls read over and over, each positive result being the bytes placed in buffer, until
// it returns 0 or -1.
struct InputStream
{
    void* context;
    int64_t (*read) (const InputStream*, void* buffer, uint64_t size); // 0 at the end, -1 on error
};

struct OutputStream
{
    void* context;
    // The result is a byte count as int64_t, so a writer may have to call again with the rest of
    // buffer when fewer than size bytes are taken.
    int64_t (*write) (const OutputStream*, const void* buffer, uint64_t size);
};

struct PluginState
{
    bool (*save) (const Plugin*, const OutputStream*);
    // Both take the Plugin and a stream whose context and read or write function belong to the
    // host side.
    bool (*load) (const Plugin*, const InputStream*);
};

struct HostState
{
    void (*markDirty) (const Host*);
};

//==============================================================================================
// Audio ports and their configurations

inline constexpr const char* audioPortsId = "clap.audio-ports";
inline constexpr const char* audioPortsConfigId = "clap.audio-ports-config";
// Values for AudioPortInfo::portType and for the config's main port types; as string literals they
// stay valid after the call that hands them out.
inline constexpr const char* portMono = "mono";
inline constexpr const char* portStereo = "stereo";

enum AudioPortFlags : uint32_t
{
    audioPortIsMain = 1u << 0,
};

// name fills bytes 4 to 260, so flags sits at 260 and channelCount at 264; portType needs 8-byte
// alignment, leaving a gap to 272, and inPlacePair's 4 bytes end at 284, padded to 288.
struct AudioPortInfo
{
    Id id;
    char name[nameSize];
    uint32_t flags;
    uint32_t channelCount;
    const char* portType;
    Id inPlacePair;
};

struct PluginAudioPorts
{
    uint32_t (*count) (const Plugin*, bool isInput);
    bool (*get) (const Plugin*, uint32_t index, bool isInput, AudioPortInfo*);
};

// Each bool takes one byte, but the field after it realigns: hasMainInput at 268 leaves padding up
// to the count at 272, and the pointer after that count is pushed to 280.
struct AudioPortsConfig
{
    Id id;
    char name[nameSize];
    uint32_t inputPortCount;
    uint32_t outputPortCount;
    bool hasMainInput;
    uint32_t mainInputChannelCount;
    const char* mainInputPortType;
    bool hasMainOutput;
    uint32_t mainOutputChannelCount;
    const char* mainOutputPortType;
};

struct PluginAudioPortsConfig
{
    uint32_t (*count) (const Plugin*);
    bool (*get) (const Plugin*, uint32_t index, AudioPortsConfig*);
    // select takes a configuration's id as returned by get, not its index.
    bool (*select) (const Plugin*, Id configId);
};

//==============================================================================================
// Latency and tail

inline constexpr const char* latencyId = "clap.latency";
inline constexpr const char* tailId = "clap.tail";

struct PluginLatency
{
    uint32_t (*get) (const Plugin*);
};

struct PluginTail
{
    uint32_t (*get) (const Plugin*);
};

//==============================================================================================
// The editor

inline constexpr const char* guiId = "clap.gui";
inline constexpr const char* windowApiX11 = "x11";

// api says which union member is meant: with windowApiX11 the window is the X11 id in x11,
// otherwise pointer; both are 8 bytes on 64-bit Linux, giving 16 in all.
struct Window
{
    const char* api;
    union
    {
        unsigned long x11;
        void* pointer;
    };
};

// Three bools in bytes 0 to 2, one byte of padding, then two uint32_t, for 12 bytes.
struct GuiResizeHints
{
    bool canResizeHorizontally;
    bool canResizeVertically;
    bool preserveAspectRatio;
    uint32_t aspectRatioWidth;
    uint32_t aspectRatioHeight;
};

struct PluginGui
{
    bool (*isApiSupported) (const Plugin*, const char* api, bool isFloating);
    bool (*getPreferredApi) (const Plugin*, const char** api, bool* isFloating);
    bool (*create) (const Plugin*, const char* api, bool isFloating);
    void (*destroy) (const Plugin*);
    bool (*setScale) (const Plugin*, double scale);
    bool (*getSize) (const Plugin*, uint32_t* width, uint32_t* height);
    bool (*canResize) (const Plugin*);
    bool (*getResizeHints) (const Plugin*, GuiResizeHints*);
    // Takes width and height by pointer, so the plug-in can change them in place before the host
    // uses them.
    bool (*adjustSize) (const Plugin*, uint32_t* width, uint32_t* height);
    bool (*setSize) (const Plugin*, uint32_t width, uint32_t height);
    bool (*setParent) (const Plugin*, const Window*);
    bool (*setTransient) (const Plugin*, const Window*);
    void (*suggestTitle) (const Plugin*, const char* title);
    bool (*show) (const Plugin*);
    bool (*hide) (const Plugin*);
};

struct HostGui
{
    void (*resizeHintsChanged) (const Host*);
    bool (*requestResize) (const Host*, uint32_t width, uint32_t height);
    bool (*requestShow) (const Host*);
    bool (*requestHide) (const Host*);
    void (*closed) (const Host*, bool wasDestroyed);
};

//==============================================================================================
// What a host offers to drive the plug-in's main-thread work

inline constexpr const char* timerSupportId = "clap.timer-support";
inline constexpr const char* posixFdSupportId = "clap.posix-fd-support";

struct PluginTimerSupport
{
    void (*onTimer) (const Plugin*, Id timerId);
};

struct HostTimerSupport
{
    // registerTimer writes the new timer's id through timerId; the host later passes that id to
    // PluginTimerSupport::onTimer.
    bool (*registerTimer) (const Host*, uint32_t periodMs, Id* timerId);
    bool (*unregisterTimer) (const Host*, Id timerId);
};

// Bits combine by OR: a descriptor watched for reading and writing uses 1 | 2 = 3, and onFd
// receives a mask of the same kind.
enum PosixFdFlags : uint32_t
{
    fdRead = 1u << 0,
    fdWrite = 1u << 1,
    fdError = 1u << 2,
};

struct PluginPosixFdSupport
{
    void (*onFd) (const Plugin*, int fd, uint32_t flags);
};

struct HostPosixFdSupport
{
    bool (*registerFd) (const Host*, int fd, uint32_t flags);
    bool (*modifyFd) (const Host*, int fd, uint32_t flags);
    bool (*unregisterFd) (const Host*, int fd);
};

//==============================================================================================
// Which thread a call comes on, as the host knows it

inline constexpr const char* threadCheckId = "clap.thread-check";

// Both answers come from the host, through the Host passed in.
struct HostThreadCheck
{
    bool (*isMainThread) (const Host*);
    bool (*isAudioThread) (const Host*);
};

//==============================================================================================
static_assert (sizeof (ParamInfo) == 1320 && offsetof (ParamInfo, cookie) == 8 && offsetof (ParamInfo, name) == 16
               && offsetof (ParamInfo, module) == 272 && offsetof (ParamInfo, minValue) == 1296);
static_assert (sizeof (PluginParams) == 48 && sizeof (HostParams) == 24);
static_assert (sizeof (InputStream) == 16 && sizeof (OutputStream) == 16 && sizeof (PluginState) == 16);
static_assert (sizeof (AudioPortInfo) == 288 && offsetof (AudioPortInfo, flags) == 260
               && offsetof (AudioPortInfo, portType) == 272 && offsetof (AudioPortInfo, inPlacePair) == 280);
static_assert (sizeof (AudioPortsConfig) == 304 && offsetof (AudioPortsConfig, inputPortCount) == 260
               && offsetof (AudioPortsConfig, hasMainInput) == 268 && offsetof (AudioPortsConfig, mainInputPortType) == 280
               && offsetof (AudioPortsConfig, hasMainOutput) == 288 && offsetof (AudioPortsConfig, mainOutputPortType) == 296);
static_assert (sizeof (Window) == 16 && sizeof (GuiResizeHints) == 12);
// Sized by pointer count rather than bytes: fifteen function pointers, which is 120 bytes on
// 64-bit Linux.
static_assert (sizeof (PluginGui) == 15 * sizeof (void*) && sizeof (HostGui) == 40);
// Two or three function pointers each, at 8 bytes apiece.
static_assert (sizeof (HostTimerSupport) == 16 && sizeof (HostPosixFdSupport) == 24 && sizeof (HostThreadCheck) == 16);
} // namespace clapabi
