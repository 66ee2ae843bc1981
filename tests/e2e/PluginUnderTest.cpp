#include "PluginUnderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace uma::e2e
{
bool PluginUnderTest::open (Layout layout, double sampleRate, const std::vector<Setting>& settings, int blockSizeToUse)
{
    blockSize = blockSizeToUse;
    if (! plugin.load (UMA_PLUGIN_PATH))
    {
        ADD_FAILURE() << plugin.error();
        return false;
    }

    if (layout == Layout::mono && ! plugin.setChannels (1, 1))
    {
        ADD_FAILURE() << "the plug-in refuses a mono input and output";
        return false;
    }

    // The plug-in keeps declaring its widest bus; with a mono layout it reads the
    // first input and writes the first output only.
    channels = layout == Layout::mono ? 1 : 2;
    if (plugin.numInputs() < channels || plugin.numOutputs() < channels)
    {
        ADD_FAILURE() << "the plug-in has " << plugin.numInputs() << " inputs and " << plugin.numOutputs()
                      << " outputs, fewer than " << channels;
        return false;
    }

    for (const auto& setting : settings)
        plugin.setParameter (setting.index, setting.value);
    plugin.prepare (sampleRate, blockSize);
    return true;
}

Channels PluginUnderTest::process (const Channels& input)
{
    const int numFrames = static_cast<int> (input.front().size());
    // Every input the plug-in declares gets a copy of its own (the plug-in may
    // not write into the host's input); inputs beyond the signal's channels get
    // its last channel, as a host feeding a mono signal does.
    const auto numInputs = static_cast<size_t> (plugin.numInputs());
    Channels scratch;
    for (size_t c = 0; c < numInputs; ++c)
        scratch.push_back (input[std::min (c, input.size() - 1)]);
    Channels output = silence (plugin.numOutputs(), numFrames);
    std::vector<float*> inputs (scratch.size()), outputs (output.size());

    for (int start = 0; start < numFrames; start += blockSize)
    {
        for (size_t c = 0; c < inputs.size(); ++c)
            inputs[c] = scratch[c].data() + start;
        for (size_t c = 0; c < outputs.size(); ++c)
            outputs[c] = output[c].data() + start;
        EXPECT_TRUE (plugin.process (inputs.data(), outputs.data(), std::min (blockSize, numFrames - start)));
    }
    output.resize (static_cast<size_t> (channels));
    return output;
}

Channels silence (int channelCount, int numFrames)
{
    return Channels (static_cast<size_t> (channelCount), std::vector<float> (static_cast<size_t> (numFrames), 0.0f));
}

Channels noise (int channelCount, int numFrames, float level, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-level, level);
    Channels signal = silence (channelCount, numFrames);
    for (auto& channel : signal)
        std::generate (channel.begin(), channel.end(), [&] { return distribution (generator); });
    return signal;
}

Channels impulse (int channelCount, int numFrames)
{
    Channels signal = silence (channelCount, numFrames);
    for (auto& channel : signal)
        channel[0] = 1.0f;
    return signal;
}

} // namespace uma::e2e
