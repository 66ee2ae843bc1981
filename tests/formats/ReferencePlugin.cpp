/*
 * Each helper loads a fresh instance of the VST2 library from UMA_VST2_PATH through
 * test::loadOrFail, drives it, and returns an empty result, or -1 for the latency, when loading
 * fails. renderWithVst2 also gives up when the channel count is refused. It places the settings
 * before or after preparing as Timing asks, so the reference can match either way a format
 * delivers them. vst2BankChunk and vst2ValuesFromChunk each use their own instance, so a chunk
 * round trip always crosses instances.
 */
#include "ReferencePlugin.h"

#include "HostedVst2.h"

#include <gtest/gtest.h>

namespace uma::formats
{
namespace
{
bool load (vst2host::Vst2Plugin& plugin)
{
    return test::loadOrFail (plugin, UMA_VST2_PATH);
}
} // namespace

Channels renderWithVst2 (const std::vector<Setting>& settings, Timing timing, const Channels& input)
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin) || ! test::chooseChannels (plugin, static_cast<int> (input.size())))
        return {};

    if (timing == Timing::beforePrepare)
        test::setParameters (plugin, settings);
    plugin.prepare (testSampleRate, testBlockSize);
    if (timing == Timing::afterPrepare)
        test::setParameters (plugin, settings);

    return test::processInBlocks (plugin, input, testBlockSize);
}

std::vector<std::uint8_t> vst2BankChunk (const std::vector<Setting>& settings)
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin))
        return {};
    test::setParameters (plugin, settings);
    return plugin.getChunk (vst2host::ChunkScope::bank);
}

std::vector<float> vst2ValuesFromChunk (const std::vector<std::uint8_t>& chunk)
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin))
        return {};
    // A refused chunk records a failure, but the fresh instance's values are still returned for
    // comparison.
    EXPECT_TRUE (plugin.setChunk (chunk, vst2host::ChunkScope::bank));
    std::vector<float> values;
    for (int i = 0; i < plugin.numParams(); ++i)
        values.push_back (plugin.getParameter (i));
    return values;
}

int vst2Latency()
{
    vst2host::Vst2Plugin plugin;
    return load (plugin) ? plugin.initialDelay() : -1;
}

std::vector<std::string> vst2ProgramNames()
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin))
        return {};
    std::vector<std::string> names;
    for (int i = 0; i < plugin.numPrograms(); ++i)
        names.push_back (plugin.programNameIndexed (i).value_or ("<declined>"));
    return names;
}

} // namespace uma::formats
