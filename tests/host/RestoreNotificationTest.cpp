// What the host hears while it restores a session: a restore it asked for is no edit, so
// the plug-in reports no value as automation (hosts would mark the session modified or
// record automation) and asks the host only to update its display. Programs the user picks
// still report every value.

#include "PluginHostFixture.h"

#include <chrono>
#include <thread>

namespace uma::hosttest
{
namespace
{
using vst2host::ChunkScope;

// JUCE sends the display update from its own message thread.
bool displayUpdateArrives (vst2host::Vst2Plugin& plugin)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (plugin.notifications().updateDisplayCount == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    return plugin.notifications().updateDisplayCount > 0;
}

class HostRestore : public LoadedPlugin, public ::testing::WithParamInterface<ChunkScope>
{
};

TEST_P (HostRestore, ReportsNoEditAndAsksForADisplayUpdate)
{
    plugin.setProgram (4);
    plugin.setParameter (inputVol, 0.25f);
    plugin.setParameter (phaseOn, 1.0f);
    const auto chunk = plugin.getChunk (GetParam());

    vst2host::Vst2Plugin restored;
    ASSERT_TRUE (restored.load (UMA_PLUGIN_PATH)) << restored.error();
    restored.setProgram (4);
    restored.clearNotifications();

    ASSERT_TRUE (restored.setChunk (chunk, GetParam()));

    EXPECT_TRUE (displayUpdateArrives (restored));
    const auto heard = restored.notifications();
    EXPECT_TRUE (heard.automations.empty()) << heard.automations.size() << " values reported as edits";
    EXPECT_EQ (heard.beginEditCount, 0);
    EXPECT_EQ (heard.endEditCount, 0);
    EXPECT_EQ (restored.program(), 4);
    EXPECT_EQ (restored.getParameter (inputVol), 0.25f);
    EXPECT_EQ (restored.getParameter (phaseOn), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Chunks, HostRestore, ::testing::Values (ChunkScope::bank, ChunkScope::program),
                          [] (const ::testing::TestParamInfo<ChunkScope>& info)
                          { return info.param == ChunkScope::bank ? "Bank" : "Program"; });

using ProgramThatTheUserPicks = LoadedPlugin;

TEST_F (ProgramThatTheUserPicks, ReportsEveryValueAsAnEdit)
{
    plugin.clearNotifications();
    plugin.setProgram (7);
    EXPECT_EQ (plugin.notifications().automations.size(), static_cast<size_t> (parameterCount));
}
} // namespace
} // namespace uma::hosttest
