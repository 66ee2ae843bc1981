// State through CLAP: the bytes of the VST 2.4 bank chunk, both ways; a restore the host
// asks for reports no edit; hostile state changes nothing.
#include "HostedClap.h"

#include "HostedVst2.h"
#include "parameters/ParameterTable.h"

#include <cstdlib>
#include <random>

namespace uma::clap::test
{
namespace
{
// Fixed seeds keep runs repeatable; UMA_FUZZ_SEED explores other sequences by hand.
uint32_t fuzzSeed (uint32_t fixed)
{
    const char* chosen = std::getenv ("UMA_FUZZ_SEED");
    return chosen != nullptr ? fixed ^ static_cast<uint32_t> (std::strtoul (chosen, nullptr, 10)) : fixed;
}

class ClapState : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    // The plug-in with the non-default settings, as a host leaves it after a session.
    void applySettings()
    {
        plugin->flush (eventsFor (*plugin, nonDefaultSettings()));
        plugin->takeOutputEvents();
    }

    std::vector<double> values() const
    {
        std::vector<double> result;
        for (const auto& parameter : plugin->parameters())
            result.push_back (plugin->value (parameter.id).value_or (-1000.0));
        return result;
    }

    std::unique_ptr<claphost::ClapPlugin> plugin;
};

TEST_F (ClapState, RoundTripsThroughAFreshInstanceInAnySplit)
{
    applySettings();
    const auto saved = plugin->saveState (7);
    ASSERT_TRUE (saved.has_value());
    EXPECT_EQ (plugin->saveState (1 << 20), saved) << "the stream's split changes nothing";

    const auto restored = createPlugin();
    ASSERT_NE (restored, nullptr);
    ASSERT_TRUE (restored->loadState (*saved, 3));
    EXPECT_EQ (restored->saveState(), saved);
    for (const auto& parameter : plugin->parameters())
        EXPECT_EQ (restored->value (parameter.id), plugin->value (parameter.id)) << parameter.name;
}

TEST_F (ClapState, IsTheVst2BankChunkBothWays)
{
    const auto vst2 = loadVst2 (2, 48000.0, 512);
    ASSERT_NE (vst2, nullptr);
    uma::test::setParameters (*vst2, nonDefaultSettings());
    vst2->setProgram (3);
    uma::test::setParameters (*vst2, { { uma::outputVol, 0.25f } });
    const auto chunk = vst2->getChunk (vst2host::ChunkScope::bank);
    ASSERT_FALSE (chunk.empty());

    // A session saved in VST 2.4 opens in CLAP, and CLAP saves the same bytes.
    ASSERT_TRUE (plugin->loadState (chunk));
    EXPECT_EQ (plugin->saveState(), chunk);
    EXPECT_EQ (plugin->value (idOf (*plugin, uma::outputVol)), -10.0);

    // And back: the CLAP state is a chunk the VST 2.4 library restores to the same values.
    const auto other = loadVst2 (2, 48000.0, 512);
    ASSERT_NE (other, nullptr);
    ASSERT_TRUE (other->setChunk (*plugin->saveState(), vst2host::ChunkScope::bank));
    for (int i = 0; i < uma::numParameters; ++i)
        EXPECT_EQ (other->getParameter (i), vst2->getParameter (i)) << i;
    EXPECT_EQ (other->program(), 3);
}

// The reread comes from the host's main-thread callback, after the load: a rescan during the
// load is taken by Qtractor as the user's change, and the reopened session shows modified.
TEST_F (ClapState, ARestoreTheHostAskedForReportsNoEditsAndAsksTheHostToRereadAfterIt)
{
    applySettings();
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    const auto restored = createPlugin();
    ASSERT_NE (restored, nullptr);
    restored->clearRequests();
    ASSERT_TRUE (restored->loadState (*saved));

    auto requests = restored->requests();
    EXPECT_EQ (requests.flushes, 0);
    EXPECT_EQ (requests.dirty, 0);
    EXPECT_EQ (requests.rescans, 0);
    EXPECT_GE (requests.callbacks, 1);

    restored->runMainThreadCallback();
    restored->runMainThreadCallback();
    requests = restored->requests();
    EXPECT_EQ (requests.rescans, 1);
    EXPECT_NE (requests.rescanFlags & clapabi::rescanValues, 0u);
    EXPECT_EQ (requests.dirty, 0);
    EXPECT_EQ (requests.wrongThreadCalls, 0);

    ASSERT_TRUE (restored->activate (48000.0, 1, 512));
    Channels input = testSignal (2, 512, 48000.0), output (2, std::vector<float> (512));
    restored->process (input, output, 512);
    EXPECT_TRUE (restored->takeOutputEvents().empty());
}

// Broken or hostile state, from a damaged session or another product: refused, and the
// plug-in keeps every value and its whole state.
TEST_F (ClapState, HostileStateIsRefusedWithoutChange)
{
    applySettings();
    const auto before = plugin->saveState();
    ASSERT_TRUE (before.has_value());
    const auto valuesBefore = values();

    std::vector<std::vector<uint8_t>> hostile { {},
                                                { 'V', 'C', '2', '!' },
                                                { 'V', 'C', '2', '!', 0xff, 0xff, 0xff, 0x7f, '<' },
                                                std::vector<uint8_t> (before->begin(), before->begin() + 20) };
    auto wrongMagic = *before;
    wrongMagic[0] = 'X';
    hostile.push_back (wrongMagic);

    std::mt19937 random (fuzzSeed (4711));
    for (int i = 0; i < 20; ++i)
    {
        std::vector<uint8_t> noise (static_cast<size_t> (random() % 2000));
        for (auto& byte : noise)
            byte = static_cast<uint8_t> (random());
        hostile.push_back (noise);
    }

    for (const auto& bytes : hostile)
    {
        EXPECT_FALSE (plugin->loadState (bytes)) << bytes.size() << " bytes";
        EXPECT_EQ (plugin->saveState(), before);
        EXPECT_EQ (values(), valuesBefore);
    }
}
} // namespace
} // namespace uma::clap::test
