// The plug-in's editor opens through LV2's instance-access as hosts open it, with
// the instance handle the host got from the plug-in.

#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace uma::lv2test
{
namespace
{
TEST (Lv2EditorTest, OpensInAHostWindowThroughInstanceAccess)
{
    // Without a window manager the X server refuses one of the editor's window
    // properties; hosts keep their own error handler, so the error is not fatal here either.
    XSetErrorHandler ([] (Display*, XErrorEvent*)
                      { return 0; });
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    PluginWorld world;
    ASSERT_NE (world.plugin, nullptr) << UMA_LV2_URI << " not found in " << UMA_LV2_FOLDER;
    UridMap urids;
    RunningPlugin plugin (world, urids);
    ASSERT_TRUE (plugin.isValid());
    plugin.run();

    auto* path = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (world.plugin)), nullptr);
    auto* library = dlopen (path, RTLD_NOW); // stays loaded, as lilv keeps it
    lilv_free (path);
    ASSERT_NE (library, nullptr) << dlerror();
    const auto entryPoint = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));
    ASSERT_NE (entryPoint, nullptr);
    const auto* descriptor = entryPoint (0);
    ASSERT_NE (descriptor, nullptr);

    const auto parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 450, 0, 0, 0);
    XFlush (display);

    const LV2_Feature access { LV2_INSTANCE_ACCESS_URI, plugin.handle() };
    const LV2_Feature parentWindow { LV2_UI__parent, reinterpret_cast<void*> (parent) };
    const LV2_Feature map { LV2_URID__map, &urids.mapFeatureData };
    const LV2_Feature idle { LV2_UI__idleInterface, nullptr };
    const LV2_Feature* const features[] { &access, &parentWindow, &map, &idle, nullptr };

    LV2UI_Widget widget = nullptr;
    auto* ui = descriptor->instantiate (
        descriptor, UMA_LV2_URI, UMA_LV2_FOLDER,
        [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}, nullptr,
        &widget, features);
    ASSERT_NE (ui, nullptr);
    EXPECT_NE (widget, nullptr);
    descriptor->cleanup (ui);

    XDestroyWindow (display, parent);
    XCloseDisplay (display);
}
} // namespace
} // namespace uma::lv2test
