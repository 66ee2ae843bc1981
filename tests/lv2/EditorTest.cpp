// The plug-in's editor opens through LV2's instance-access as hosts open it, with the
// instance handle the host got from the plug-in; while it is open, it tells the host the
// parameter values as control port values through the UI's write function. A host that
// closes everything and unloads the library while values are due finds nothing left running.

#include "LoadedLibrary.h"
#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <map>
#include <thread>

namespace uma::lv2test
{
namespace
{
// The port values the editor wrote, the last one for each port.
struct PortWrites
{
    std::map<uint32_t, float> values;
    int count = 0;

    static void write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* data)
    {
        auto& self = *static_cast<PortWrites*> (controller);
        ++self.count;
        if (protocol == 0 && size == sizeof (float))
            self.values[port] = *static_cast<const float*> (data);
    }
};

class Lv2EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a window manager the X server refuses one of the editor's window
        // properties; hosts keep their own error handler, so the error is not fatal here either.
        XSetErrorHandler ([] (Display*, XErrorEvent*)
                          { return 0; });
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            GTEST_SKIP() << "no X display (run under xvfb-run)";

        ASSERT_NE (world.plugin, nullptr) << UMA_LV2_URI << " not found in " << UMA_LV2_FOLDER;
        plugin = std::make_unique<RunningPlugin> (world, urids);
        ASSERT_TRUE (plugin->isValid());
        plugin->run();

        auto* path = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (world.plugin)), nullptr);
        libraryPath = test::canonicalPath (path);
        lilv_free (path);
        // The UI's own reference, as a host that loads the UI library itself holds one.
        library = dlopen (libraryPath.c_str(), RTLD_NOW);
        ASSERT_NE (library, nullptr) << dlerror();
        const auto entryPoint = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));
        ASSERT_NE (entryPoint, nullptr);
        descriptor = entryPoint (0);
        ASSERT_NE (descriptor, nullptr);

        parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 450, 0, 0, 0);
        XFlush (display);
    }

    void TearDown() override
    {
        closeAndUnload();
        if (display == nullptr)
            return;
        XDestroyWindow (display, parent);
        XCloseDisplay (display);
    }

    // What a host does at the end: the editor, the instance, then the library.
    void closeAndUnload()
    {
        if (ui != nullptr)
            descriptor->cleanup (ui);
        ui = nullptr;
        plugin.reset();
        if (library != nullptr)
            dlclose (library);
        library = nullptr;
    }

    void openEditor()
    {
        const LV2_Feature access { LV2_INSTANCE_ACCESS_URI, plugin->handle() };
        const LV2_Feature parentWindow { LV2_UI__parent, reinterpret_cast<void*> (parent) };
        const LV2_Feature map { LV2_URID__map, &urids.mapFeatureData };
        const LV2_Feature idle { LV2_UI__idleInterface, nullptr };
        const LV2_Feature* const features[] { &access, &parentWindow, &map, &idle, nullptr };

        ui = descriptor->instantiate (descriptor, UMA_LV2_URI, UMA_LV2_FOLDER, PortWrites::write, &writes, &widget,
                                      features);
    }

    // Gives the editor's message loop the host's idle calls for a while.
    void idleFor (std::chrono::milliseconds duration)
    {
        const auto* idle = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));
        ASSERT_NE (idle, nullptr);
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
            idle->idle (ui);
    }

    Display* display = nullptr;
    Window parent {};
    std::string libraryPath;
    void* library = nullptr;
    PluginWorld world;
    UridMap urids;
    std::unique_ptr<RunningPlugin> plugin;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    LV2UI_Widget widget = nullptr;
    PortWrites writes;
};

TEST_F (Lv2EditorTest, OpensInAHostWindowThroughInstanceAccess)
{
    openEditor();
    ASSERT_NE (ui, nullptr);
    EXPECT_NE (widget, nullptr);
}

TEST_F (Lv2EditorTest, WritesChangedValuesToTheHostsPortsWhileOpen)
{
    openEditor();
    ASSERT_NE (ui, nullptr);

    // The host's ports hold the values: nothing to write.
    idleFor (std::chrono::milliseconds (200));
    EXPECT_EQ (writes.count, 0);

    plugin->queuePatchSet ("outputVol", 0.6f);
    plugin->queuePatchSet ("meqMidFreq", 0.45f);
    plugin->queuePatchSet ("eqpOn", 0.0f);
    plugin->run();
    idleFor (std::chrono::milliseconds (300));

    const std::map<uint32_t, float> expected { { plugin->portIndex ("outputVol"), 0.6f * 40.0f - 20.0f },
                                               { plugin->portIndex ("meqMidFreq"), 5.0f },
                                               { plugin->portIndex ("eqpOn"), 0.0f } };
    EXPECT_EQ (writes.values, expected);
    EXPECT_EQ (writes.count, 3) << "each change written once";

    // The host takes the written values into its ports; the plug-in keeps its values.
    for (const auto* symbol : { "outputVol", "meqMidFreq", "eqpOn" })
        plugin->controlPort (symbol) = expected.at (plugin->portIndex (symbol));
    EXPECT_EQ (plugin->run(), ReportedValues {});
    plugin->queuePatchGet();
    const auto values = plugin->run();
    EXPECT_EQ (values.at ("outputVol"), 0.6f);
    EXPECT_EQ (values.at ("meqMidFreq"), 0.45f);
    EXPECT_EQ (values.at ("eqpOn"), 0.0f);
    idleFor (std::chrono::milliseconds (100));
    EXPECT_EQ (writes.count, 3);
}

TEST_F (Lv2EditorTest, LeavesAPortTheHostSetAsItIs)
{
    openEditor();
    ASSERT_NE (ui, nullptr);

    // A change the host made through the port.
    plugin->controlPort ("eqpHighBoost") = 7.0f;
    plugin->run();

    // A change the host made another way (a patch:Set here) and announced by port_event.
    plugin->queuePatchSet ("meqLowPeak", 0.4f);
    plugin->run();
    const float shown = 0.4f * 10.0f;
    descriptor->port_event (ui, plugin->portIndex ("meqLowPeak"), sizeof (float), 0, &shown);

    idleFor (std::chrono::milliseconds (200));
    EXPECT_EQ (writes.count, 0);
}
TEST_F (Lv2EditorTest, UnloadingWhileThePortWriterHasValuesDueLeavesNothingThatRunsLater)
{
    openEditor();
    ASSERT_NE (ui, nullptr);
    idleFor (std::chrono::milliseconds (100));
    // Changes the port writer's next pass would write, and that pass is due.
    plugin->queuePatchSet ("outputVol", 0.6f);
    plugin->queuePatchSet ("meqLowPeak", 0.4f);
    plugin->run();
    std::this_thread::sleep_for (std::chrono::milliseconds (50));

    closeAndUnload();
    EXPECT_FALSE (test::isMapped (libraryPath)) << "the library stayed mapped";
    const int writesAtUnload = writes.count;
    // The writer's 30 Hz timer and the editor's timers would have fired several times by now.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (300);
    while (std::chrono::steady_clock::now() < end)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    EXPECT_EQ (writes.count, writesAtUnload) << "a write came after the editor was closed";
}
} // namespace
} // namespace uma::lv2test
