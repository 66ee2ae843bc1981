// What the host hears while it restores a session: a restore it asked for is no edit, so
// the plug-in reports no value as automation (hosts would mark the session modified or
// record automation) and asks the host only to update its display, after the host's call has
// returned: nothing comes back from inside setChunk, where a host may hold a lock that its
// callbacks take. Programs the user picks still report every value.

#include "PluginHostFixture.h"

#include <chrono>
#include <cstdint>
#include <string>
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

// A chunk as the plug-in writes one: its magic, the text's length, the text and a zero.
std::vector<std::uint8_t> chunkOf (const std::string& text)
{
    std::vector<std::uint8_t> chunk { 0x56, 0x43, 0x32, 0x21 };
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back (static_cast<std::uint8_t> (text.size() >> shift));
    chunk.insert (chunk.end(), text.begin(), text.end());
    chunk.push_back (0);
    return chunk;
}

// A single preset, as a .vstpreset's component state holds one, naming two values.
std::vector<std::uint8_t> singlePresetChunk()
{
    return chunkOf ("<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName>"
                    "<Properties deviceProductID=\"com.orvane.UMA-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\">"
                    "<Value property=\"inputVol\" type=\"number\">0.25000</Value>"
                    "<Value property=\"phaseOn\" type=\"boolean\">true</Value>"
                    "</Properties></orvanePatch>");
}

struct RestoreCase
{
    const char* name;
    ChunkScope scope;
    bool singlePreset;
};

class HostRestore : public LoadedPlugin, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P (HostRestore, ReportsNoEditAndAsksForADisplayUpdateAfterTheCall)
{
    std::vector<std::uint8_t> chunk;
    if (GetParam().singlePreset)
        chunk = singlePresetChunk();
    else
    {
        plugin.setProgram (4);
        plugin.setParameter (inputVol, 0.25f);
        plugin.setParameter (phaseOn, 1.0f);
        chunk = plugin.getChunk (GetParam().scope);
    }

    vst2host::Vst2Plugin restored;
    ASSERT_TRUE (restored.load (UMA_PLUGIN_PATH)) << restored.error();
    restored.setProgram (4);
    restored.clearNotifications();

    ASSERT_TRUE (restored.setChunk (chunk, GetParam().scope));
    EXPECT_TRUE (restored.notifications().callbacksDuringSetChunk.empty())
        << restored.notifications().callbacksDuringSetChunk.size() << " callbacks from inside setChunk, the first with opcode "
        << restored.notifications().callbacksDuringSetChunk.front();

    EXPECT_TRUE (displayUpdateArrives (restored));
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const auto heard = restored.notifications();
    EXPECT_TRUE (heard.automations.empty()) << heard.automations.size() << " values reported as edits";
    EXPECT_EQ (heard.beginEditCount, 0);
    EXPECT_EQ (heard.endEditCount, 0);
    EXPECT_EQ (restored.program(), 4);
    EXPECT_EQ (restored.getParameter (inputVol), 0.25f);
    EXPECT_EQ (restored.getParameter (phaseOn), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Chunks, HostRestore,
                          ::testing::Values (RestoreCase { "Bank", ChunkScope::bank, false },
                                             RestoreCase { "Program", ChunkScope::program, false },
                                             RestoreCase { "SinglePreset", ChunkScope::bank, true }),
                          [] (const ::testing::TestParamInfo<RestoreCase>& info)
                          { return std::string (info.param.name); });

using ProgramThatTheUserPicks = LoadedPlugin;

TEST_F (ProgramThatTheUserPicks, ReportsEveryValueAsAnEdit)
{
    plugin.clearNotifications();
    plugin.setProgram (7);
    EXPECT_EQ (plugin.notifications().automations.size(), static_cast<size_t> (parameterCount));
}
} // namespace
} // namespace uma::hosttest
