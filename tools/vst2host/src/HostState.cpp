/*
 * Answers the calls a loaded plug-in makes back into the host and keeps the per-plug-in state
 * those answers read. Each callback finds its HostState through the AEffect's resvd1 field, which
 * attach sets. Before attach, during loading, a thread-local pointer installed by LoadingScope is
 * used instead, so the plug-in's earliest calls still reach its own state. Notifications, and the
 * opcodes seen inside a SetChunkScope, are recorded under notificationLock because plug-ins may
 * call from other threads. restart, advanceTransport and updateTimeInfo keep the transport that
 * audioMasterGetTime reports.
 */
#include "HostState.h"

#include "AcrossTheInterface.h"

#include <cstring>

namespace uma::vst2host
{
namespace
{
// This pointer is thread-local, so a load on one thread never sees another thread's state.
// LoadingScope saves and restores the previous value.
thread_local HostState* stateOfPluginBeingLoaded = nullptr;
// It is set for the calling thread only, so a callback from another thread during setChunk is not
// recorded as part of it.
thread_local bool insideSetChunk = false;

constexpr const char* hostVendor = "Orvane";
constexpr const char* hostProduct = "uma-vst2host";
constexpr VstIntPtr hostVersion = 1;
constexpr VstIntPtr languageEnglish = 1;

HostState* stateFor (AEffect* effect)
{
    // A non-zero resvd1 means attach has run. A null effect, or one not yet attached, falls back
    // to the loading pointer, which is null outside a LoadingScope.
    if (effect != nullptr && effect->resvd1 != 0)
        return reinterpret_cast<HostState*> (effect->resvd1);

    return stateOfPluginBeingLoaded;
}

VstIntPtr copyHostString (void* ptr, const char* text)
{
    if (ptr == nullptr)
        return 0;

    // strncpy leaves no terminator when the text fills the count, so the last byte is set to 0 by
    // hand.
    std::strncpy (static_cast<char*> (ptr), text, kVstMaxVendorStrLen - 1);
    static_cast<char*> (ptr)[kVstMaxVendorStrLen - 1] = 0;
    return 1;
}

bool hostCanDo (const void* ptr)
{
    if (ptr == nullptr)
        return false;

    const auto* text = static_cast<const char*> (ptr);
    // Only these two capabilities are claimed. Any other text, or a null pointer, answers 0.
    return std::strcmp (text, "sizeWindow") == 0 || std::strcmp (text, "sendVstTimeInfo") == 0;
}
} // namespace

HostState::LoadingScope::LoadingScope (HostState& state) : previous (stateOfPluginBeingLoaded)
{
    stateOfPluginBeingLoaded = &state;
}

HostState::LoadingScope::~LoadingScope()
{
    stateOfPluginBeingLoaded = previous;
}

HostState::SetChunkScope::SetChunkScope() { insideSetChunk = true; }

HostState::SetChunkScope::~SetChunkScope() { insideSetChunk = false; }

UMA_ACROSS_THE_INTERFACE VstIntPtr VSTCALLBACK HostState::callback (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                                    VstIntPtr /*value*/, void* ptr, float opt)
{
    auto* state = stateFor (effect);
    // The opcode is recorded before it is answered, so even audioMasterVersion is logged when it
    // arrives inside setChunk.
    if (state != nullptr && insideSetChunk)
    {
        const std::lock_guard<std::mutex> lock (state->notificationLock);
        state->notifications.callbacksDuringSetChunk.push_back (opcode);
    }

    // Plug-ins ask for the version before anything else to learn whether a host is there.
    if (opcode == audioMasterVersion)
        return kVstVersion;

    // With no state, for an unattached plug-in outside a load, every other opcode answers 0.
    if (state != nullptr)
        return state->answer (effect, opcode, index, ptr, opt);

    return 0;
}

void HostState::attach (AEffect& effect)
{
    // The plug-in keeps only a raw pointer, so this HostState must outlive every callback the
    // effect makes.
    effect.resvd1 = reinterpret_cast<VstIntPtr> (this);
}

void HostState::restart()
{
    // The transport starts again from sample 0, and every recorded notification is dropped.
    samplePosition = 0.0;
    const std::lock_guard<std::mutex> lock (notificationLock);
    notifications = {};
}

void HostState::advanceTransport (int numFrames)
{
    samplePosition += numFrames;
}

VstIntPtr HostState::answer (AEffect* effect, VstInt32 opcode, VstInt32 index, void* ptr, float opt)
{
    switch (opcode)
    {
        case audioMasterAutomate:
        case audioMasterUpdateDisplay:
        case audioMasterIOChanged:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            // These five are events, not queries: each one is recorded and acknowledged with 1.
            record (opcode, index, opt);
            return 1;

        case audioMasterCurrentId: return effect != nullptr ? effect->uniqueID : 0;
        case audioMasterGetTime: return reinterpret_cast<VstIntPtr> (updateTimeInfo());
        case audioMasterSizeWindow: return 1;
        // The rate is truncated to an integer, so 44100.0 answers 44100.
        case audioMasterGetSampleRate: return static_cast<VstIntPtr> (sampleRate);
        case audioMasterGetBlockSize: return blockSize;
        case audioMasterGetCurrentProcessLevel:
            return offline ? kVstProcessLevelOffline : kVstProcessLevelRealtime;
        case audioMasterGetAutomationState: return kVstAutomationUnsupported;
        case audioMasterGetVendorString: return copyHostString (ptr, hostVendor);
        case audioMasterGetProductString: return copyHostString (ptr, hostProduct);
        case audioMasterGetVendorVersion: return hostVersion;
        case audioMasterCanDo: return hostCanDo (ptr) ? 1 : 0;
        case audioMasterGetLanguage: return languageEnglish;
        default: return 0;
    }
}

const VstTimeInfo* HostState::updateTimeInfo()
{
    // With the transport disabled or no rate set (0 or less), the answer is nullptr, meaning no
    // time info.
    if (! transport.enabled || sampleRate <= 0.0)
        return nullptr;

    // This is the bar length in quarter notes: 6/8 gives 6 × 4 / 8 = 3. A zero denominator gives
    // 0, which leaves barStartPos at 0.
    const double quartersPerBar = transport.timeSigDenominator > 0
                                      ? transport.timeSigNumerator * 4.0 / transport.timeSigDenominator
                                      : 0.0;
    // At 48000 Hz and 120 bpm, sample 96000 is 2 s, which is 4 quarters.
    const double quarters = samplePosition / sampleRate * transport.tempo / 60.0;

    // timeInfo is cleared on each call so no stale field survives. The returned pointer refers to
    // this member and stays valid until the next call.
    timeInfo = {};
    timeInfo.samplePos = samplePosition;
    timeInfo.sampleRate = sampleRate;
    timeInfo.ppqPos = quarters;
    timeInfo.tempo = transport.tempo;
    // This rounds down to the start of the current bar: in 4/4 at 5.5 quarters, 5.5 / 4 truncates
    // to 1, giving 4.0.
    timeInfo.barStartPos = quartersPerBar > 0.0 ? quartersPerBar * static_cast<long long> (quarters / quartersPerBar) : 0.0;
    timeInfo.timeSigNumerator = transport.timeSigNumerator;
    timeInfo.timeSigDenominator = transport.timeSigDenominator;
    timeInfo.flags = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid
                     | (transport.playing ? static_cast<VstInt32> (kVstTransportPlaying) : 0);
    return &timeInfo;
}

void HostState::record (VstInt32 opcode, VstInt32 index, float opt)
{
    const std::lock_guard<std::mutex> lock (notificationLock);

    switch (opcode)
    {
        // Automation keeps every value in arrival order; the other events are only counted.
        case audioMasterAutomate: notifications.automations.push_back ({ index, opt }); break;
        case audioMasterUpdateDisplay: ++notifications.updateDisplayCount; break;
        case audioMasterIOChanged: ++notifications.ioChangedCount; break;
        case audioMasterBeginEdit: ++notifications.beginEditCount; break;
        case audioMasterEndEdit: ++notifications.endEditCount; break;
        default: break;
    }
}

} // namespace uma::vst2host
