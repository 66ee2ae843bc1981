// The host's side of the conversation: what it answers through the host
// callback and what it records of the plug-in's notifications.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include "pluginterfaces/vst2.x/aeffectx.h"

#include <mutex>

namespace uma::vst2host
{

struct HostState
{
    // The callback handed to VSTPluginMain. It finds the HostState of the
    // calling plug-in through AEffect::resvd1 (the host's field), or, while
    // VSTPluginMain runs and no AEffect exists yet, through LoadingScope.
    static VstIntPtr VSTCALLBACK callback (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                           VstIntPtr value, void* ptr, float opt);

    // Marks this state as the one answering for a plug-in being created on this thread.
    class LoadingScope
    {
    public:
        explicit LoadingScope (HostState& state);
        ~LoadingScope();
        LoadingScope (const LoadingScope&) = delete;
        LoadingScope& operator= (const LoadingScope&) = delete;

    private:
        HostState* previous;
    };

    // Marks the calling thread as inside effSetChunk: callbacks made from it meanwhile are
    // recorded, since a host may hold locks there that its callbacks take.
    class SetChunkScope
    {
    public:
        SetChunkScope();
        ~SetChunkScope();
        SetChunkScope (const SetChunkScope&) = delete;
        SetChunkScope& operator= (const SetChunkScope&) = delete;
    };

    void attach (AEffect& effect);
    // Forgets the notifications and the transport position of a previous plug-in.
    void restart();
    void advanceTransport (int numFrames);

    double sampleRate = 44100.0;
    int blockSize = 512;
    bool offline = false;
    Transport transport;

    mutable std::mutex notificationLock;
    Notifications notifications;

private:
    VstIntPtr answer (AEffect* effect, VstInt32 opcode, VstInt32 index, void* ptr, float opt);
    const VstTimeInfo* updateTimeInfo();
    void record (VstInt32 opcode, VstInt32 index, float opt);

    double samplePosition = 0.0;
    VstTimeInfo timeInfo {};
};

} // namespace uma::vst2host
