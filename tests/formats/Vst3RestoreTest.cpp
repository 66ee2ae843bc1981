// A VST3 host restoring state with the plug-in's editor open, as Ardour does: the host's GUI
// thread then runs the plug-in's messages (JUCE attaches to the host's run loop), and the
// host may hold a lock through the component's setState that its own callbacks take. So
// nothing may call back from inside setState (restartComponent included) and no value may
// come back as an edit (performEdit); the controller shows the values once the host has
// handed it the same state. Both a host's bank and a .vstpreset's single preset.

#include "FactoryPresetTable.h"
#include "parameters/ParameterTable.h"
#include "state/ChunkFormat.h"
#include "state/PatchDocument.h"
#include "state/PatchFormat.h"
#include "state/ProgramBank.h"
#include "state/Vst3PresetFile.h"
#include "vst2host/X11EditorWindow.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace uma::formats
{
namespace
{
using namespace Steinberg;

// Objects the host owns and never lets the plug-in delete.
#define UMA_HOST_OWNED_REFCOUNT                       \
    uint32 PLUGIN_API addRef() override { return 1; } \
    uint32 PLUGIN_API release() override { return 1; }

// The component handler: what the plug-in asks of the host, and what it asks from inside the
// host's state calls on the host's thread.
struct RecordingHandler : Vst::IComponentHandler
{
    // Only FUnknown and IComponentHandler are answered. Any other interface gets a null pointer
    // and kNoInterface.
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // The handler is a member of the fixture, so the plug-in's references never decide its
    // lifetime.
    UMA_HOST_OWNED_REFCOUNT

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return note ("beginEdit"); }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override
    {
        // Every performEdit is counted, from any thread and at any time, not only inside setState:
        // the tests expect none at all after a restore.
        ++performEdits;
        return note ("performEdit");
    }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return note ("endEdit"); }
    tresult PLUGIN_API restartComponent (int32 flags) override { return note ("restartComponent " + std::to_string (flags)); }

    tresult note (const std::string& call)
    {
        // A call is recorded only while a host call is marked and only on the thread that built
        // the handler. That is the test's thread, which also services the run loop. Calls from the
        // plug-in's other threads are not recorded.
        if (insideHostCall != nullptr && std::this_thread::get_id() == hostThread)
            callsInside.push_back (std::string (insideHostCall) + ": " + call);
        return kResultOk;
    }

    // This is set by restore around component->setState and cleared right after; its text starts
    // each recorded entry.
    const char* insideHostCall = nullptr;
    std::thread::id hostThread = std::this_thread::get_id();
    std::vector<std::string> callsInside;
    int performEdits = 0;
};

// The editor's frame with the host's run loop, serviced on the test's thread.
struct HostFrame : IPlugFrame, Linux::IRunLoop
{
    // The same object is handed out as IPlugFrame or as IRunLoop, so an editor that queries its
    // frame for the run loop finds this one.
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPlugFrame::iid))
            *obj = static_cast<IPlugFrame*> (this);
        else if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
            *obj = static_cast<Linux::IRunLoop*> (this);
        else
        {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    UMA_HOST_OWNED_REFCOUNT

    tresult PLUGIN_API resizeView (IPlugView*, ViewRect*) override { return kResultOk; }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        // There is one handler per descriptor. std::map::insert keeps an earlier handler if the
        // same descriptor is registered again.
        handlers.insert ({ fd, handler });
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        // Every descriptor registered by this handler is removed. erase returns the next iterator,
        // so the loop never advances past a removed entry.
        for (auto it = handlers.begin(); it != handlers.end();)
            it = it->second == handler ? handlers.erase (it) : std::next (it);
        return kResultOk;
    }
    // Timers are accepted but never fired; only descriptor handlers run in run().
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) override { return kResultOk; }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler*) override { return kResultOk; }

    // Hands each descriptor that is ready to its handler, as a host's run loop does, for a while.
    void run (std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            // The descriptor list is rebuilt each pass, because a callback may register or remove
            // handlers.
            std::vector<pollfd> fds;
            for (const auto& entry : handlers)
                fds.push_back ({ entry.first, POLLIN, 0 });
            // The 5 ms poll timeout keeps the loop checking the deadline even when nothing is
            // ready.
            if (::poll (fds.data(), fds.size(), 5) <= 0)
                continue;
            for (const auto& fd : fds)
                if ((fd.revents & POLLIN) != 0)
                    if (const auto it = handlers.find (fd.fd); it != handlers.end())
                        it->second->onFDIsSet (fd.fd);
        }
    }

    std::map<Linux::FileDescriptor, Linux::IEventHandler*> handlers;
};

juce::String titleOf (const Vst::ParameterInfo& info)
{
    // ParameterInfo titles are UTF-16 String128s, read here up to their terminator.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)));
}

template <typename Interface>
Interface* queried (FUnknown* object)
{
    // A null object or an unsupported interface gives null. A found interface comes with a
    // reference that the caller must release, as TearDown does for the connection points.
    Interface* result = nullptr;
    if (object != nullptr)
        object->queryInterface (Interface::iid, reinterpret_cast<void**> (&result));
    return result;
}

// The module, one component and its controller connected as hosts connect them, the editor
// open in a window of the host's.
class Vst3HostRestore : public testing::Test
{
protected:
    // One window for the suite: the display is opened once, as a host opens it.
    static void SetUpTestSuite()
    {
        std::string error;
        // Ownership of the window moves to the raw static pointer and is ended in
        // TearDownTestSuite. The error is kept so that every test can report it when it skips.
        window = vst2host::X11EditorWindow::open (900, 500, error).release();
        if (window == nullptr)
            windowError = error;
    }

    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    void SetUp() override
    {
        if (window == nullptr)
            GTEST_SKIP() << "no display: " << windowError;

        module = dlopen (UMA_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (module, nullptr) << dlerror();
        // ModuleEntry is called only if the module exports it, and is given the module's handle.
        if (auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (module, "ModuleEntry")))
        {
            ASSERT_TRUE (entry (module));
        }
        auto getFactory = reinterpret_cast<IPluginFactory* (*)()> (dlsym (module, "GetPluginFactory"));
        ASSERT_NE (getFactory, nullptr);
        factory = getFactory();
        ASSERT_NE (factory, nullptr);

        // An instance is created for the class whose category is "Audio Module Class"; the
        // controller comes from that component.
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info {};
            if (factory->getClassInfo (i, &info) == kResultOk && std::string (info.category) == "Audio Module Class")
                factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        }
        ASSERT_NE (component, nullptr);
        ASSERT_EQ (component->initialize (&hostApplication), kResultOk);

        TUID controllerClass {};
        ASSERT_EQ (component->getControllerClassId (controllerClass), kResultOk);
        ASSERT_EQ (factory->createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&controller)), kResultOk);
        ASSERT_EQ (controller->initialize (&hostApplication), kResultOk);

        componentPoint = queried<Vst::IConnectionPoint> (component);
        controllerPoint = queried<Vst::IConnectionPoint> (controller);
        ASSERT_TRUE (componentPoint != nullptr && controllerPoint != nullptr);
        // Both directions are connected, as hosts do, so messages can go from component to
        // controller and back.
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);
        // The handler is set before the editor opens, so whatever the plug-in calls during the
        // tests reaches it.
        controller->setComponentHandler (&handler);

        view = controller->createView (Vst::ViewType::kEditor);
        ASSERT_NE (view, nullptr);
        // The frame is set before attached, so the editor can find the host's run loop while it
        // attaches.
        view->setFrame (&frame);
        ASSERT_EQ (view->attached (window->handle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        // Servicing the run loop for a while lets the editor register its descriptors; an editor
        // with none would leave the restore tests without a GUI thread to run messages on.
        frame.run (std::chrono::milliseconds (200));
        ASSERT_FALSE (frame.handlers.empty()) << "the editor never joined the host's run loop";
    }

    void TearDown() override
    {
        // Each release is guarded because an ASSERT in SetUp may have stopped before later objects
        // existed. The order runs from the view, through the controller, to the component, then
        // the module.
        if (view != nullptr)
        {
            // The view is removed before its frame is cleared and before it is released.
            view->removed();
            view->setFrame (nullptr);
            view->release();
        }
        if (controller != nullptr)
        {
            // The handler is cleared and both halves disconnected before terminate, so nothing
            // reaches the host's objects while the controller shuts down.
            controller->setComponentHandler (nullptr);
            if (componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }
            controller->terminate();
        }
        if (componentPoint != nullptr)
            componentPoint->release();
        if (controllerPoint != nullptr)
            controllerPoint->release();
        if (controller != nullptr)
            controller->release();
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (factory != nullptr)
            factory->release();
        if (module != nullptr)
        {
            // ModuleExit, when exported, runs before the module is unloaded.
            if (auto exit = reinterpret_cast<bool (*)()> (dlsym (module, "ModuleExit")))
                exit();
            dlclose (module);
        }
    }

    // The component state handed to both halves, as a host loads a session or a .vstpreset.
    void restore (const juce::MemoryBlock& state)
    {
        // The stream wraps the state's bytes and is released once both calls have read it.
        auto* stream = new MemoryStream (const_cast<void*> (state.getData()), static_cast<TSize> (state.getSize()));
        // Calls the plug-in makes into the handler on this thread are recorded only during
        // setState.
        handler.insideHostCall = "setState";
        EXPECT_EQ (component->setState (stream), kResultOk);
        handler.insideHostCall = nullptr;
        // setState has read past the data, so the stream is rewound and the controller reads the
        // same state from its start.
        stream->seek (0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState (stream);
        stream->release();
    }

    // The controller's value of our parameter `index`, found by the name it shows.
    double valueOf (int index)
    {
        // Parameters are matched by displayed title rather than by ID, so the lookup does not
        // depend on how parameter IDs are assigned.
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            if (controller->getParameterInfo (i, info) == kResultOk && titleOf (info) == parameterReadableName (index))
                return controller->getParamNormalized (info.id);
        }
        // A missing parameter fails the test and returns -1, which is outside the normalised
        // range.
        ADD_FAILURE() << "no parameter " << parameterIdentifier (index);
        return -1.0;
    }

    static inline vst2host::X11EditorWindow* window = nullptr;
    static inline std::string windowError;
    void* module = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::HostApplication hostApplication;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    IPlugView* view = nullptr;
    RecordingHandler handler;
    HostFrame frame;
};

juce::MemoryBlock chunkOf (const juce::XmlElement& document)
{
    juce::MemoryBlock bytes;
    // The document is written as the chunk bytes that restore hands to both halves.
    chunk::write (document, bytes);
    return bytes;
}

TEST_F (Vst3HostRestore, ABankReportsNoEditAndCallsNothingFromInsideSetState)
{
    ProgramBank bank;
    // A program other than the first, with a live value set on it, checks that the restore selects
    // the written program and its edited value rather than a default.
    bank.selectProgram (4);
    bank.setLiveValue (inputVol, 0.25f);
    juce::XmlElement document (patch::rootTag);
    bank.writeBank (document);

    restore (chunkOf (document));
    // Running the loop after the restore lets messages queued for the editor's thread be
    // delivered, so any edits or restarts they cause are counted.
    frame.run (std::chrono::milliseconds (300));

    EXPECT_TRUE (handler.callsInside.empty()) << handler.callsInside.size() << " calls from inside the host's call, the first "
                                              << handler.callsInside.front();
    EXPECT_EQ (handler.performEdits, 0);
    // The controller shows the value from the state it was handed, not from an edit the plug-in
    // reported.
    EXPECT_NEAR (valueOf (inputVol), 0.25, 1e-6);
}

TEST_F (Vst3HostRestore, AVstPresetReportsNoEditAndCallsNothingFromInsideSetState)
{
    // The expected values are read from the chunk that is restored, so the check does not depend
    // on any other copy of the preset.
    const auto state = vst3preset::componentState (factoryPresets[1]);
    const auto document = chunk::read (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_NE (document, nullptr);
    const auto values = patch::readPresetDocument (*document).values;
    // An empty list would leave the value loop below checking nothing.
    ASSERT_FALSE (values.empty());

    restore (state);
    frame.run (std::chrono::milliseconds (300));

    EXPECT_TRUE (handler.callsInside.empty()) << handler.callsInside.size() << " calls from inside the host's call, the first "
                                              << handler.callsInside.front();
    EXPECT_EQ (handler.performEdits, 0);
    // Each value the preset sets must appear at the controller exactly as written.
    for (const auto& value : values)
        EXPECT_NEAR (valueOf (value.index), value.value, 1e-6) << parameterIdentifier (value.index);
}
} // namespace
} // namespace uma::formats
