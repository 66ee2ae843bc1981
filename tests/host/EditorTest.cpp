// The editor as a host opens it: its size headless, and a real open/close cycle
// in a host window when a display is available (run the suite under xvfb-run).
#include "PluginHostFixture.h"

#include "pluginterfaces/vst2.x/aeffectx.h"
#include "vst2host/X11EditorWindow.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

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

// A four-letter code as VST 2.4 hosts pass it: the first letter in the highest byte.
std::int32_t fourLetters (const char* code)
{
    return static_cast<std::int32_t> ((static_cast<std::uint32_t> (code[0]) << 24) | (static_cast<std::uint32_t> (code[1]) << 16)
                                      | (static_cast<std::uint32_t> (code[2]) << 8) | static_cast<std::uint32_t> (code[3]));
}

// Hosts announce their display scale through a vendor-specific call; the editor takes the
// nearest offered size (the user's own choice, kept under HOME, would win: HOME is empty here).
TEST_F (EditorTest, TakesTheHostsScaleFromTheVendorSpecificCall)
{
    const auto home = std::filesystem::temp_directory_path() / ("uma-editor-scale-" + std::to_string (::getpid()));
    std::filesystem::create_directories (home);
    const std::string previousHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    ::setenv ("HOME", home.c_str(), 1);

    struct Row
    {
        float scale;
        int width;
        int height;
    };
    for (const auto& row : { Row { 2.0f, 1600, 900 }, Row { 1.3f, 1000, 563 }, Row { 1.0f, 800, 450 } })
    {
        SCOPED_TRACE (row.scale);
        EXPECT_EQ (plugin.dispatch (effVendorSpecific, fourLetters ("PreS"), fourLetters ("AeCs"), nullptr, row.scale), 1);
        const auto size = plugin.editorSize();
        ASSERT_TRUE (size.has_value());
        EXPECT_EQ (size->width, row.width);
        EXPECT_EQ (size->height, row.height);
    }

    ::setenv ("HOME", previousHome.c_str(), 1);
    std::filesystem::remove_all (home);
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
