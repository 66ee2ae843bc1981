/*
 * Shows the JUCE editor inside an X11 window that a CLAP host provides, and keeps JUCE's message
 * loop running without a loop of its own. create fetches the host's GUI, timer and descriptor
 * extensions and starts driving. Driving means the host's timer and file-descriptor callbacks call
 * dispatchPendingMessages, and JUCE's descriptors are mirrored into host registrations. create
 * then wraps the new editor in a Frame, which sizes itself to the scaled editor and asks the host
 * to resize when the editor changes on its own. Host-driven sizes are snapped to the face size at
 * an offered percent. destroy drops the Frame before stopping the driving.
 */
#include "clap/EditorHost.h"

#include "clap/Instance.h"
#include "editor/PluginEditor.h"
#include "editor/WindowSize.h"
#include "resources/FaceLayout.h"

#include <algorithm>
#include <cstring>

namespace juce
{
// JUCE's own plug-in clients drive the Linux message loop with this call.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace uma::clap
{
namespace
{
namespace face = uma::artwork::layout;

// Often enough for smooth knobs; the host's file-descriptor calls answer input sooner.
constexpr uint32_t timerPeriodMs = 15;
// Messages dispatched per host call at most, so the host's own loop keeps running.
constexpr int messagesPerCall = 256;

// The editor's bounds after its scale, half pixels rounded up as its bounds in the frame are.
int sizeAt (int facePixels, int percent) { return (facePixels * percent + 50) / 100; }
} // namespace

// The window the host embeds: the editor at its scale, and the host told of each new size.
class EditorHost::Frame final : public juce::Component
{
public:
    // The Frame takes ownership of the editor and keeps a reference to the host, so it must not
    // outlive the host.
    Frame (juce::AudioProcessorEditor* created, const clapabi::Host& hostIn, const clapabi::HostGui* guiIn)
        : editor (created), host (hostIn), hostGui (guiIn)
    {
        setOpaque (true);
        addAndMakeVisible (*editor);
        fitEditor();
    }

    // The editor is removed from the Frame before it is deleted, so the Frame never holds a
    // destroyed child.
    ~Frame() override
    {
        // An open menu belongs to the editor's look and would outlive it.
        juce::PopupMenu::dismissAllActiveMenus();
        removeChildComponent (editor.get());
        editor.reset();
    }

    // This is null when the editor is not the plug-in's own type; setSize then refuses.
    UMA_TQ3AudioProcessorEditor* umaEditor() const { return dynamic_cast<UMA_TQ3AudioProcessorEditor*> (editor.get()); }
    juce::AudioProcessorEditor& juceEditor() const { return *editor; }

    // Runs when the editor's size or scale changes. The host is asked to resize only if the Frame
    // really changed, the change did not come from the host's own setSize, and the host offers
    // requestResize.
    void childBoundsChanged (juce::Component*) override
    {
        const auto before = getBounds();
        fitEditor();
        if (getBounds() != before && ! resizingForHost && hostGui != nullptr && hostGui->requestResize != nullptr)
            hostGui->requestResize (&host, static_cast<uint32_t> (getWidth()), static_cast<uint32_t> (getHeight()));
    }

    // The editor's size in the frame's pixels: its bounds after its scale.
    void fitEditor()
    {
        // The editor's bounds in its parent include its scale transform. The Frame spans from the
        // origin to the editor's bottom-right corner, and the early return skips a resize and
        // repaint when that corner is unchanged.
        const auto shown = editor->getBoundsInParent();
        if (shown.getBottomRight() == getLocalBounds().getBottomRight())
            return;
        setSize (shown.getRight(), shown.getBottom());
        // The editor's new scale was drawn into the old window only.
        repaint();
    }

    // Set around setSize so that childBoundsChanged does not echo a resize request back to a host
    // that is already resizing.
    bool resizingForHost = false;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    const clapabi::Host& host;
    const clapabi::HostGui* hostGui;
};

EditorHost::EditorHost (Instance& owner) : instance (owner) {}

EditorHost::~EditorHost() { destroy(); }

// Accepts only embedded X11; a null api is refused before strcmp.
bool EditorHost::isApiSupported (const char* api, bool isFloating) noexcept
{
    return api != nullptr && std::strcmp (api, clapabi::windowApiX11) == 0 && ! isFloating;
}

bool EditorHost::create()
{
    // A second create while a Frame exists is refused.
    instance.expectMainThread();
    if (frame != nullptr)
        return false;

    const auto& host = instance.host;
    if (host.getExtension == nullptr)
        return false;
    // Any of these may come back null. Without hostGui, the Frame still works but never requests a
    // resize.
    hostGui = static_cast<const clapabi::HostGui*> (host.getExtension (&host, clapabi::guiId));
    timers = static_cast<const clapabi::HostTimerSupport*> (host.getExtension (&host, clapabi::timerSupportId));
    fds = static_cast<const clapabi::HostPosixFdSupport*> (host.getExtension (&host, clapabi::posixFdSupportId));

    // Without a timer nothing would run the editor's messages.
    if (timers == nullptr || timers->registerTimer == nullptr)
        return false;

    // Driving starts before the editor exists and is stopped again if the processor returns no
    // editor.
    startDriving();
    auto* editor = instance.processor().createEditorIfNeeded();
    if (editor == nullptr)
    {
        stopDriving();
        return false;
    }
    frame = std::make_unique<Frame> (editor, host, hostGui);
    return true;
}

// Does nothing without a Frame, so it can run both from the host's destroy call and from the
// destructor.
void EditorHost::destroy()
{
    if (frame == nullptr)
        return;
    instance.expectMainThread();
    // The Frame, with its editor and menus, goes before the timer and descriptors that drive its
    // messages.
    frame.reset();
    stopDriving();
}

bool EditorHost::setScale (double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (frame == nullptr || ! (scale > 0.0))
        return false;
    frame->juceEditor().setScaleFactor (static_cast<float> (scale));
    return true;
}

bool EditorHost::size (uint32_t& width, uint32_t& height) const
{
    if (frame == nullptr)
        return false;
    width = static_cast<uint32_t> (frame->getWidth());
    height = static_cast<uint32_t> (frame->getHeight());
    return true;
}

void EditorHost::adjustSize (uint32_t& width, uint32_t& height) noexcept
{
    const auto fit = std::min (static_cast<float> (width) / face::faceWidth, static_cast<float> (height) / face::faceHeight);
    const int percent = windowSize::nearestPercent (fit);
    // sizeAt rounds a half pixel up: with 333 face pixels at 150 percent, (49950 + 50) / 100 gives
    // 500.
    width = static_cast<uint32_t> (sizeAt (face::faceWidth, percent));
    height = static_cast<uint32_t> (sizeAt (face::faceHeight, percent));
}

// Needs the plug-in's own editor, since only that one reports its window-size percent.
bool EditorHost::setSize (uint32_t width, uint32_t height)
{
    auto* editor = frame != nullptr ? frame->umaEditor() : nullptr;
    if (editor == nullptr)
        return false;

    auto adjustedWidth = width, adjustedHeight = height;
    adjustSize (adjustedWidth, adjustedHeight);

    // The editor reads a size other than its face's as a request for the nearest offered scale.
    const float scale = windowSize::scaleOf (editor->getWindowSizePercent());
    // The editor is sized in unscaled pixels: the adjusted size divided by the current scale, so
    // that after scaling it fills the adjusted size.
    frame->resizingForHost = true;
    editor->setSize (juce::roundToInt (static_cast<float> (adjustedWidth) / scale),
                     juce::roundToInt (static_cast<float> (adjustedHeight) / scale));
    frame->resizingForHost = false;
    frame->fitEditor();
    // Reports success only if the final Frame size is exactly what the host asked for. A request
    // that snapping changed returns false.
    return static_cast<uint32_t> (frame->getWidth()) == width && static_cast<uint32_t> (frame->getHeight()) == height;
}

bool EditorHost::setParent (const clapabi::Window& window)
{
    if (frame == nullptr || window.api == nullptr || std::strcmp (window.api, clapabi::windowApiX11) != 0)
        return false;
    // The host's X11 window id is handed to JUCE as the native parent handle.
    frame->addToDesktop (0, reinterpret_cast<void*> (window.x11));
    return true;
}

bool EditorHost::show()
{
    if (frame == nullptr)
        return false;
    frame->setVisible (true);
    return true;
}

bool EditorHost::hide()
{
    if (frame == nullptr)
        return false;
    frame->setVisible (false);
    return true;
}

void EditorHost::onTimer (clapabi::Id id)
{
    // Messages run only for the timer this object registered.
    if (id == timerId)
        dispatchPendingMessages();
}

void EditorHost::onFd (int fd)
{
    // Only descriptors mirrored from JUCE's loop trigger dispatching.
    if (registeredFds.count (fd) != 0)
        dispatchPendingMessages();
}

void EditorHost::dispatchPendingMessages()
{
    // Stops at the first call that finds nothing pending, or after 256 messages, so the host's
    // loop is not starved.
    for (int i = 0; i < messagesPerCall && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

void EditorHost::startDriving()
{
    // create has already checked that timers and registerTimer exist. A failed registration leaves
    // timerId invalid, so the next startDriving tries again.
    const auto& host = instance.host;
    if (timerId == clapabi::invalidId && ! timers->registerTimer (&host, timerPeriodMs, &timerId))
        timerId = clapabi::invalidId;

    // The listener is registered once, then the host's descriptor registrations are synced at
    // once.
    if (! listening)
    {
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
        listening = true;
    }
    fdCallbacksChanged();
}

void EditorHost::stopDriving()
{
    const auto& host = instance.host;
    // Undoes startDriving in reverse. It also resets timerId even when there is no unregister
    // entry, so a later create registers a fresh timer.
    if (listening)
    {
        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
        listening = false;
    }
    if (fds != nullptr && fds->unregisterFd != nullptr)
        for (const int fd : registeredFds)
            fds->unregisterFd (&host, fd);
    registeredFds.clear();

    if (timerId != clapabi::invalidId && timers != nullptr && timers->unregisterTimer != nullptr)
        timers->unregisterTimer (&host, timerId);
    timerId = clapabi::invalidId;
}

// Called after startDriving and, as the registered listener, whenever JUCE's descriptor set
// changes. It brings the host registrations in line with JUCE's current set. Without all three
// descriptor entry points it does nothing, and only the timer drives messages.
void EditorHost::fdCallbacksChanged()
{
    if (fds == nullptr || fds->registerFd == nullptr || fds->unregisterFd == nullptr)
        return;

    const auto& host = instance.host;
    const auto current = juce::LinuxEventLoopInternal::getRegisteredFds();
    const std::set<int> wanted (current.begin(), current.end());

    // erase returns the following element, so the walk continues past a removed descriptor.
    for (auto fd = registeredFds.begin(); fd != registeredFds.end();)
        if (wanted.count (*fd) == 0)
        {
            fds->unregisterFd (&host, *fd);
            fd = registeredFds.erase (fd);
        }
        else
            ++fd;

    // A descriptor the host refuses stays out of registeredFds and is tried again on the next
    // sync.
    for (const int fd : wanted)
        if (registeredFds.count (fd) == 0 && fds->registerFd (&host, fd, clapabi::fdRead | clapabi::fdError))
            registeredFds.insert (fd);
}
} // namespace uma::clap
