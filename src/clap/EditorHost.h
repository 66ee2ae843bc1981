#pragma once

// The gui extension: the plug-in's editor embedded in the host's X11 window, sized in the
// offered window sizes, and JUCE's message loop driven by the host's timer and
// file-descriptor support, so the editor runs without a thread of its own.

#include "clapabi/Extensions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <memory>
#include <set>

namespace uma::clap
{
class Instance;

class EditorHost final : private juce::LinuxEventLoopInternal::Listener
{
public:
    explicit EditorHost (Instance& owner);
    ~EditorHost() override;

    static bool isApiSupported (const char* api, bool isFloating) noexcept;

    bool create();
    void destroy();
    bool setScale (double scale);
    bool size (uint32_t& width, uint32_t& height) const;
    // The offered window size nearest to a size, aspect kept.
    static void adjustSize (uint32_t& width, uint32_t& height) noexcept;
    bool setSize (uint32_t width, uint32_t height);
    bool setParent (const clapabi::Window& window);
    bool show();
    bool hide();

    // The host's calls that drive the message loop.
    void onTimer (clapabi::Id timerId);
    void onFd (int fd);

private:
    class Frame;

    void fdCallbacksChanged() override;
    void dispatchPendingMessages();
    void startDriving();
    void stopDriving();

    Instance& instance;
    const clapabi::HostGui* hostGui = nullptr;
    const clapabi::HostTimerSupport* timers = nullptr;
    const clapabi::HostPosixFdSupport* fds = nullptr;
    std::unique_ptr<Frame> frame;
    clapabi::Id timerId = clapabi::invalidId;
    std::set<int> registeredFds;
    bool listening = false;
};
} // namespace uma::clap
