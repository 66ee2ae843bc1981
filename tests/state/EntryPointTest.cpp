// Host state and program names as a host sees them: the built plug-in driven through its
// exported entry point by our own host.

#include "vst2host/Vst2Plugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using uma::vst2host::ChunkScope;
using uma::vst2host::Vst2Plugin;
using Bytes = std::vector<std::uint8_t>;

// Parameter indices as the plug-in's entry point numbers them; the tests read and write only these
// four, and `RestoredChannelBIsLive` and the limiting test rely on `meqLowPeak` being the value
// that `bankWith` stores.
constexpr int inputVol = 1, meqLowPeak = 6, meqMidFreq = 7, outputVol = 20;

// Drops the 8-byte header (4 magic bytes, 4 length bytes) and the trailing zero byte. The chunk
// must be at least 9 bytes long, which the layout test asserts before calling this.
std::string textOf (const Bytes& chunk) { return std::string (chunk.begin() + 8, chunk.end() - 1); }

// Frames a document the way the plug-in frames its own chunks, so hand-written bank documents can
// be fed to `setChunk`.
Bytes chunkAround (const std::string& text)
{
    Bytes chunk { 'V', 'C', '2', '!' };
    // Writes the length lowest byte first; the cast keeps only the low 8 bits of each shift.
    // Example: a 300-byte text gives 0x2C, 0x01, 0x00, 0x00.
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back (static_cast<std::uint8_t> (text.size() >> shift));
    chunk.insert (chunk.end(), text.begin(), text.end());
    // The closing zero is not counted in the length, so length == chunk size − 9.
    chunk.push_back (0);
    return chunk;
}

// A bank document naming, for the given programs, a channel each with one value; the
// current program is `activePreset` with its live channel B.
std::string bankWith (int activePreset, const std::vector<std::pair<int, std::string>>& presetPaths)
{
    // Same opening as the chunks the plug-in writes, so the plug-in accepts the document as its
    // own.
    std::string text = "<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName><Properties deviceProductID=\"com.orvane.UMA-TQ3\" "
                       "deviceVersion=\"1.0.5\" presetVersion=\"1.0\" activePreset=\""
                       + std::to_string (activePreset) + "\">";
    // Always 12 programs, the count `programNameIndexed` answers for (index 12 gives no name).
    for (int program = 0; program < 12; ++program)
    {
        std::string path = "Init.ut3p";
        // Programs not listed keep `Init.ut3p`; if an index is listed twice, the later entry wins.
        for (const auto& [index, name] : presetPaths)
            if (index == program)
                path = name;
        // Only the active program gets channel B live; every other program has channel A live.
        const int live = program == activePreset ? 1 : 0;
        text += "<Preset preset=\"" + std::to_string (program) + "\" activeChannel=\"" + std::to_string (live) + "\">";
        // Channel A stores 0.25 and channel B stores 0.75, so reading `meqLowPeak` tells which
        // channel the plug-in made live.
        text += "<Channel channel=\"0\" presetPath=\"" + path + "\"><Value property=\"meqLowPeak\" type=\"number\">0.25000</Value></Channel>";
        text += "<Channel channel=\"1\" presetPath=\"" + path + "\"><Value property=\"meqLowPeak\" type=\"number\">0.75000</Value></Channel>";
        text += "</Preset>";
    }
    return text + "</Properties></orvanePatch>";
}

// Each test gets its own freshly loaded plug-in, so state never carries over between tests.
class EntryPoint : public testing::Test
{
protected:
    // A failed load is a fatal failure in `SetUp`, so the test body does not run.
    void SetUp() override { ASSERT_TRUE (plugin.load (UMA_PLUGIN_PATH)) << plugin.error(); }

    Vst2Plugin plugin;
};

TEST_F (EntryPoint, ChunksHaveTheVc2LayoutWithoutDeclaration)
{
    for (const auto scope : { ChunkScope::bank, ChunkScope::program })
    {
        const auto chunk = plugin.getChunk (scope);
        // More than 9 bytes means there is at least one byte of text between the header and the
        // closing zero.
        ASSERT_GT (chunk.size(), 9u);
        EXPECT_EQ (std::memcmp (chunk.data(), "VC2!", 4), 0);
        // Reads the length little-endian. Byte 7 is widened to 32 bits before the shift by 24,
        // because shifting the promoted int could reach its sign bit.
        const std::uint32_t length = chunk[4] | (chunk[5] << 8) | (chunk[6] << 16) | (static_cast<std::uint32_t> (chunk[7]) << 24);
        EXPECT_EQ (length, chunk.size() - 9);
        EXPECT_EQ (chunk.back(), 0);
        const auto text = textOf (chunk);
        // `rfind` at position 0 is a starts-with check: no XML declaration may come before the
        // root element.
        EXPECT_EQ (text.rfind ("<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName><Properties ", 0), 0u) << text.substr (0, 80);
        EXPECT_EQ (text.find ('\n'), std::string::npos);
    }
}

TEST_F (EntryPoint, BankChunkRestoresIntoAFreshInstance)
{
    plugin.setProgram (3);
    plugin.setParameter (inputVol, 0.25f);
    plugin.setParameter (meqMidFreq, 0.3f);
    plugin.setProgram (9);
    plugin.setParameter (outputVol, 0.75f);
    const auto bank = plugin.getChunk (ChunkScope::bank);

    Vst2Plugin fresh;
    ASSERT_TRUE (fresh.load (UMA_PLUGIN_PATH)) << fresh.error();
    // Clears what loading reported, so the check below sees only what `setChunk` causes.
    fresh.clearNotifications();
    ASSERT_TRUE (fresh.setChunk (bank, ChunkScope::bank));

    // The restored instance must export byte for byte the chunk it was given.
    EXPECT_TRUE (fresh.getChunk (ChunkScope::bank) == bank);
    EXPECT_EQ (fresh.program(), 9);
    EXPECT_EQ (fresh.getParameter (outputVol), 0.75f);
    EXPECT_TRUE (fresh.notifications().automations.empty()) << "a restore the host asked for is no edit";
    // Program 3's edits were made before switching away, so seeing them here shows the bank
    // carries programs that were not current.
    fresh.setProgram (3);
    EXPECT_EQ (fresh.getParameter (inputVol), 0.25f);
    EXPECT_EQ (fresh.getParameter (meqMidFreq), 0.3f);
}

TEST_F (EntryPoint, ProgramChunkRestoresIntoTheCurrentProgram)
{
    plugin.setProgram (3);
    plugin.setParameter (meqLowPeak, 0.5f);
    const auto program = plugin.getChunk (ChunkScope::program);

    // The chunk came from program 3 but is restored while program 7 is current; a program chunk
    // must not change the program number.
    plugin.setProgram (7);
    ASSERT_TRUE (plugin.setChunk (program, ChunkScope::program));
    EXPECT_EQ (plugin.program(), 7);
    EXPECT_EQ (plugin.getParameter (meqLowPeak), 0.5f);
}

TEST_F (EntryPoint, RestoredChannelBIsLive)
{
    // Program 5 is active with B live (0.75); program 4 has A live (0.25), so each value proves
    // which channel was chosen.
    ASSERT_TRUE (plugin.setChunk (chunkAround (bankWith (5, {})), ChunkScope::bank));
    EXPECT_EQ (plugin.program(), 5);
    EXPECT_EQ (plugin.getParameter (meqLowPeak), 0.75f);
    plugin.setProgram (4);
    EXPECT_EQ (plugin.getParameter (meqLowPeak), 0.25f);
}

TEST_F (EntryPoint, BrokenChunksChangeNothing)
{
    plugin.setProgram (2);
    plugin.setParameter (inputVol, 0.125f);
    const auto before = plugin.getChunk (ChunkScope::bank);

    auto wrongMagic = before;
    wrongMagic[0] = 'X';
    auto truncated = before;
    truncated.resize (truncated.size() / 2);
    // Four broken inputs: a header with no text and no zero, a wrong magic, a length promising
    // twice the bytes present, and a well-framed empty document. Each is tried in both scopes, and
    // the return value of `setChunk` is ignored.
    for (const auto& chunk : { Bytes (before.begin(), before.begin() + 8), wrongMagic, truncated, chunkAround ("") })
        for (const auto scope : { ChunkScope::bank, ChunkScope::program })
        {
            plugin.setChunk (chunk, scope);
            // Only the full bank export is compared, which covers every program and channel at
            // once.
            EXPECT_TRUE (plugin.getChunk (ChunkScope::bank) == before);
        }
}

TEST_F (EntryPoint, ProgramNamesFollowThePresetPathsCutTo23Characters)
{
    for (int program = 0; program < 12; ++program)
        EXPECT_EQ (plugin.programNameIndexed (program), std::optional<std::string> ("Init")) << program;
    EXPECT_EQ (plugin.programNameIndexed (12), std::nullopt);
    EXPECT_EQ (plugin.programName(), "Init");

    // Three rules: the folder part before the backslash is dropped, only the final `.ut3p` is
    // removed, and names are cut to 23 characters ("A very long preset name" is exactly 23).
    ASSERT_TRUE (plugin.setChunk (chunkAround (bankWith (0, { { 0, "Mastering\\Warm.ut3p" },
                                                              { 1, "A very long preset name indeed.ut3p" },
                                                              { 2, "Bright.old.ut3p" } })),
                                  ChunkScope::bank));
    EXPECT_EQ (plugin.programName(), "Warm");
    EXPECT_EQ (plugin.programNameIndexed (1), std::optional<std::string> ("A very long preset name"));
    EXPECT_EQ (plugin.programNameIndexed (2), std::optional<std::string> ("Bright.old"));

    // Host renames are ignored; the name keeps following the live channel's preset path.
    plugin.setProgramName ("Renamed by the host");
    EXPECT_EQ (plugin.programName(), "Warm");
}

// A stored value beyond 0 to 1 (written by hand or by another tool) reaches the host limited to
// the range, as the sound limits it; the text shows the limited value.
TEST_F (EntryPoint, StoredValuesBeyondTheRangeReachTheHostLimited)
{
    // Replaces only the first occurrence of `from`.
    const auto replaced = [] (std::string text, const std::string& from, const std::string& to)
    {
        text.replace (text.find (from), from.size(), to);
        return text;
    };
    // 7.5 is limited to 1.0 and shown as "10.00"; −0.5 is limited to 0.0 and shown as "-20.00db".
    const auto expectLimited = [this]
    {
        EXPECT_EQ (plugin.getParameter (meqLowPeak), 1.0f);
        EXPECT_EQ (plugin.parameterDisplay (meqLowPeak), "10.00");
        EXPECT_EQ (plugin.getParameter (outputVol), 0.0f);
        EXPECT_EQ (plugin.parameterDisplay (outputVol), "-20.00db");
    };
    // Program 0's live channel is B.
    const std::string liveValue = "<Value property=\"meqLowPeak\" type=\"number\">0.75000</Value>";
    // Puts an over-range `meqLowPeak` value and an added under-range `outputVol` value in place of
    // channel B's single value.
    const std::string beyond = "<Value property=\"meqLowPeak\" type=\"number\">7.50000</Value>"
                               "<Value property=\"outputVol\" type=\"number\">-0.50000</Value>";

    // In `bankWith (0, {})` the first 0.75000 value is program 0's channel B, which is its live
    // channel.
    ASSERT_TRUE (plugin.setChunk (chunkAround (replaced (bankWith (0, {}), liveValue, beyond)), ChunkScope::bank));
    {
        SCOPED_TRACE ("bank chunk");
        expectLimited();
    }

    // The program chunk is exported after the bank restore and so holds the limited 1.00000, which
    // is the text replaced below.
    const auto program = textOf (plugin.getChunk (ChunkScope::program));
    const std::string limitedValue = "<Value property=\"meqLowPeak\" type=\"number\">1.00000</Value>";
    // Moves both values away from their limits, so the second check can pass only if the program
    // chunk restore limits them again.
    plugin.setParameter (meqLowPeak, 0.5f);
    plugin.setParameter (outputVol, 0.5f);
    ASSERT_TRUE (plugin.setChunk (chunkAround (replaced (program, limitedValue, beyond)), ChunkScope::program));
    {
        SCOPED_TRACE ("program chunk");
        expectLimited();
    }
}
} // namespace
