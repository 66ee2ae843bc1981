#include "HostedVst2.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace uma::test
{
bool loadOrFail (vst2host::Vst2Plugin& plugin, const char* path)
{
    if (plugin.load (path))
        return true;
    ADD_FAILURE() << "VST2 library: " << plugin.error();
    return false;
}

bool chooseChannels (vst2host::Vst2Plugin& plugin, int channelCount)
{
    if (channelCount == 1 && ! plugin.setChannels (1, 1))
    {
        ADD_FAILURE() << "the plug-in refuses a mono input and output";
        return false;
    }

    // With the mono layout the plug-in still declares its widest bus; it reads the first
    // input and writes the first output only.
    if (plugin.numInputs() < channelCount || plugin.numOutputs() < channelCount)
    {
        ADD_FAILURE() << "the plug-in has " << plugin.numInputs() << " inputs and " << plugin.numOutputs()
                      << " outputs, fewer than " << channelCount;
        return false;
    }
    return true;
}

void setParameters (vst2host::Vst2Plugin& plugin, const std::vector<Setting>& settings)
{
    for (const auto& setting : settings)
        plugin.setParameter (setting.index, setting.value);
}

Channels processInBlocks (vst2host::Vst2Plugin& plugin, const Channels& input, int blockSize)
{
    const int numFrames = static_cast<int> (input.front().size());
    // Every declared input gets a copy of its own: the plug-in may not write into the
    // host's input.
    Channels scratch (static_cast<size_t> (plugin.numInputs()));
    for (size_t c = 0; c < scratch.size(); ++c)
        scratch[c] = input[std::min (c, input.size() - 1)];
    Channels output (static_cast<size_t> (plugin.numOutputs()), std::vector<float> (static_cast<size_t> (numFrames)));
    std::vector<float*> inputs (scratch.size()), outputs (output.size());

    for (int start = 0; start < numFrames; start += blockSize)
    {
        for (size_t c = 0; c < inputs.size(); ++c)
            inputs[c] = scratch[c].data() + start;
        for (size_t c = 0; c < outputs.size(); ++c)
            outputs[c] = output[c].data() + start;
        EXPECT_TRUE (plugin.process (inputs.data(), outputs.data(), std::min (blockSize, numFrames - start)));
    }
    output.resize (input.size());
    return output;
}
} // namespace uma::test
