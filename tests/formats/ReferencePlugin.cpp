#include "ReferencePlugin.h"

#include "vst2host/Vst2Plugin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace uma::formats
{
namespace
{
bool load (vst2host::Vst2Plugin& plugin)
{
    if (plugin.load (UMA_VST2_PATH))
        return true;
    ADD_FAILURE() << "VST2 library: " << plugin.error();
    return false;
}

void apply (vst2host::Vst2Plugin& plugin, const std::vector<Setting>& settings)
{
    for (const auto& setting : settings)
        plugin.setParameter (setting.index, setting.value);
}
} // namespace

Channels renderWithVst2 (const std::vector<Setting>& settings, Timing timing, const Channels& input)
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin))
        return {};

    if (input.size() == 1 && ! plugin.setChannels (1, 1))
    {
        ADD_FAILURE() << "the VST2 library refuses a mono layout";
        return {};
    }

    if (timing == Timing::beforePrepare)
        apply (plugin, settings);
    plugin.prepare (testSampleRate, testBlockSize);
    if (timing == Timing::afterPrepare)
        apply (plugin, settings);

    // The library keeps declaring its widest bus; with the mono layout it reads the
    // first input and writes the first output only.
    const auto numFrames = input.front().size();
    Channels scratch (static_cast<size_t> (plugin.numInputs()));
    for (size_t c = 0; c < scratch.size(); ++c)
        scratch[c] = input[std::min (c, input.size() - 1)];
    Channels output (static_cast<size_t> (plugin.numOutputs()), std::vector<float> (numFrames));
    std::vector<float*> inputs (scratch.size()), outputs (output.size());

    for (size_t start = 0; start < numFrames; start += testBlockSize)
    {
        for (size_t c = 0; c < inputs.size(); ++c)
            inputs[c] = scratch[c].data() + start;
        for (size_t c = 0; c < outputs.size(); ++c)
            outputs[c] = output[c].data() + start;
        const auto blockLength = std::min (static_cast<size_t> (testBlockSize), numFrames - start);
        EXPECT_TRUE (plugin.process (inputs.data(), outputs.data(), static_cast<int> (blockLength)));
    }

    output.resize (input.size());
    return output;
}

std::vector<std::uint8_t> vst2BankChunk (const std::vector<Setting>& settings)
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin))
        return {};
    apply (plugin, settings);
    return plugin.getChunk (vst2host::ChunkScope::bank);
}

std::vector<float> vst2ValuesFromChunk (const std::vector<std::uint8_t>& chunk)
{
    vst2host::Vst2Plugin plugin;
    if (! load (plugin))
        return {};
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
