/*
 * Drives the built plug-in for the end-to-end tests and makes the signals they feed it. open loads
 * the plug-in and prepares it, and must succeed before process is used. process then splits each
 * input into blocks of the size chosen at open. silence, noise and impulse build buffers with one
 * vector per channel, all of the same length.
 */
#include "PluginUnderTest.h"

#include <algorithm>
#include <random>

namespace uma::e2e
{
bool PluginUnderTest::open (Layout layout, double sampleRate, const std::vector<Setting>& settings, int blockSizeToUse)
{
    blockSize = blockSizeToUse;
    channels = layout == Layout::mono ? 1 : 2;
    // On failure it returns before any setting is applied or prepare runs.
    if (! test::loadOrFail (plugin, UMA_PLUGIN_PATH) || ! test::chooseChannels (plugin, channels))
        return false;

    test::setParameters (plugin, settings);
    // Settings go in before prepare, so the first processed block already runs at them.
    plugin.prepare (sampleRate, blockSize);
    return true;
}

Channels PluginUnderTest::process (const Channels& input)
{
    return test::processInBlocks (plugin, input, blockSize);
}

Channels silence (int channelCount, int numFrames)
{
    return Channels (static_cast<size_t> (channelCount), std::vector<float> (static_cast<size_t> (numFrames), 0.0f));
}

Channels noise (int channelCount, int numFrames, float level, unsigned seed)
{
    // One seeded generator fills the channels in turn, so the channels differ from each other but
    // the same seed always gives the same buffer.
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-level, level);
    Channels signal = silence (channelCount, numFrames);
    for (auto& channel : signal)
        std::generate (channel.begin(), channel.end(), [&]
                       { return distribution (generator); });
    return signal;
}

Channels impulse (int channelCount, int numFrames)
{
    Channels signal = silence (channelCount, numFrames);
    // Needs numFrames of at least 1.
    for (auto& channel : signal)
        channel[0] = 1.0f;
    return signal;
}

} // namespace uma::e2e
