// The VST 2.4 library loaded, played, unloaded and loaded again in one process, as hosts that
// scan in-process do: every round plays through VSTPluginMain, and after each unload the
// library is gone from the process (not in /proc/self/maps, not found by RTLD_NOLOAD), also
// when the editor was open until the end.
#include "LoadedLibrary.h"
#include "vst2host/Vst2Plugin.h"
#include "vst2host/X11EditorWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace uma::exporttest
{
namespace
{
using test::canonicalPath;
using test::isLoaded;
using test::isMapped;

// One block of a 1 kHz tone through the plug-in; the peak of its output.
float playOneBlock (vst2host::Vst2Plugin& plugin)
{
    constexpr int frames = 512;
    plugin.prepare (44100.0, frames);

    std::vector<float> left (frames), right (frames), outLeft (frames), outRight (frames);
    for (int i = 0; i < frames; ++i)
        left[static_cast<size_t> (i)] = right[static_cast<size_t> (i)] = 0.25f * std::sin (0.1425f * static_cast<float> (i));
    float* inputs[] = { left.data(), right.data() };
    float* outputs[] = { outLeft.data(), outRight.data() };
    EXPECT_TRUE (plugin.process (inputs, outputs, frames));

    float peak = 0.0f;
    for (float sample : outLeft)
        peak = std::isfinite (sample) ? std::max (peak, std::abs (sample)) : INFINITY;
    return peak;
}

TEST (LibraryUnload, LoadsPlaysUnloadsAndLoadsAgainLeavingNothingMapped)
{
    const auto path = canonicalPath (UMA_VST2_PATH);
    ASSERT_FALSE (isMapped (path));

    for (int round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        {
            vst2host::Vst2Plugin plugin;
            ASSERT_TRUE (plugin.load (path)) << plugin.error();
            EXPECT_TRUE (isMapped (path));

            const float peak = playOneBlock (plugin);
            EXPECT_TRUE (std::isfinite (peak));
            EXPECT_GT (peak, 0.1f) << "the tone passes the default settings";
            plugin.unload();
        }
        EXPECT_FALSE (isLoaded (path)) << "dlclose left the library loaded";
        EXPECT_FALSE (isMapped (path)) << "dlclose left the library mapped";
    }
}

// How a host ends a session with the editor open: closing the editor first, or sending
// effClose with the editor still open (hosts do both). Either way it unloads the library at
// once, while the editor's timers are due: nothing of the library may run afterwards.
struct EditorAtUnload
{
    const char* name;
    bool closesTheEditorFirst;
};

class UnloadingWithTheEditor : public testing::TestWithParam<EditorAtUnload>
{
};

TEST_P (UnloadingWithTheEditor, LeavesNothingThatRunsLater)
{
    std::string error;
    const auto window = vst2host::X11EditorWindow::open (800, 450, error);
    if (window == nullptr)
        GTEST_SKIP() << error;
    const auto path = canonicalPath (UMA_VST2_PATH);

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        vst2host::Vst2Plugin plugin;
        ASSERT_TRUE (plugin.load (path)) << plugin.error();
        EXPECT_GT (playOneBlock (plugin), 0.1f);
        ASSERT_TRUE (plugin.openEditor (window->handle()));
        for (int tick = 0; tick < 6; ++tick)
        {
            window->pumpEvents();
            plugin.editorIdle();
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        if (GetParam().closesTheEditorFirst)
            plugin.closeEditor();
        plugin.unload();
        EXPECT_FALSE (isMapped (path)) << "dlclose left the library mapped";
        // The editor's 50 ms timer and the window's repaint timer would have fired several
        // times by now.
        for (int tick = 0; tick < 10; ++tick)
        {
            window->pumpEvents();
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    }
}

const EditorAtUnload editorAtUnload[] = {
    { "EditorClosedFirst", true },
    { "EditorStillOpen", false },
};

INSTANTIATE_TEST_SUITE_P (LibraryUnload, UnloadingWithTheEditor, testing::ValuesIn (editorAtUnload),
                          [] (const auto& testCase)
                          { return std::string (testCase.param.name); });

} // namespace
} // namespace uma::exporttest
