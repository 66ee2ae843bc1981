// The editor as a host opens it: its size headless, and a real open/close cycle
// in a host window when a display is available (run the suite under xvfb-run).
#include "PluginHostFixture.h"

#include "vst2host/X11EditorWindow.h"

#include <chrono>
#include <thread>

namespace uma::hosttest
{
namespace
{
using EditorTest = LoadedPlugin;

TEST_F (EditorTest, ReportsItsFixedSize)
{
    const auto size = plugin.editorSize();
    ASSERT_TRUE (size.has_value());
    EXPECT_EQ (size->width, 800);
    EXPECT_EQ (size->height, 450);
}

TEST_F (EditorTest, OpensAndClosesInAHostWindowRepeatedly)
{
    std::string error;
    const auto window = vst2host::X11EditorWindow::open (800, 450, error);

    if (window == nullptr)
        GTEST_SKIP() << error;

    plugin.prepare (44100.0, 256);

    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (plugin.openEditor (window->handle()));

        for (int tick = 0; tick < 10; ++tick)
        {
            window->pumpEvents();
            plugin.editorIdle();
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        plugin.closeEditor();
    }

    // Audio still runs after the editor has gone.
    const auto output = render (plugin, constantSignal (0.5f, 256), 256);
    EXPECT_EQ (output.size(), 256);
}

} // namespace
} // namespace uma::hosttest
