/*
 * Loads the plug-in, runs the case's set-up, prepares it, then plays the golden signal through it
 * block by block into an output of the same length, applying due changes and the automation at
 * each block's start.
 */
#include "GoldenRender.h"

#include "GoldenSignal.h"
#include "HostedVst2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace uma::golden
{
namespace
{
constexpr int channels = 2;

int frameAt (double seconds, int sampleRate)
{
    return static_cast<int> (std::lround (seconds * sampleRate));
}
} // namespace

std::optional<test::Channels> renderCase (const std::string& pluginPath, const GoldenCase& goldenCase, int sampleRate)
{
    vst2host::Vst2Plugin plugin;
    if (! test::loadOrFail (plugin, pluginPath.c_str()) || ! test::chooseChannels (plugin, channels))
        return std::nullopt;

    goldenCase.setUp (plugin);
    plugin.prepare (sampleRate, goldenCase.blockSize);

    auto input = goldenSignal (sampleRate);
    const int frames = static_cast<int> (input.front().size());
    test::Channels output (channels, std::vector<float> (input.front().size()));
    std::vector<float*> inputs (channels), outputs (channels);
    auto nextChange = goldenCase.changes.begin();

    for (int start = 0; start < frames;)
    {
        // Applies every change whose rounded frame has been reached, so several changes at one
        // frame all land before the same block.
        for (; nextChange != goldenCase.changes.end() && frameAt (nextChange->seconds, sampleRate) <= start; ++nextChange)
            nextChange->apply (plugin);
        if (goldenCase.automation)
            goldenCase.automation (plugin, static_cast<double> (start) / sampleRate);

        int length = std::min (goldenCase.blockSize, frames - start);
        // Cuts the block so the next change falls on the next block's start: 512-frame blocks at
        // 44100 Hz with a change at 0.01 s give a first block of 441 frames.
        if (nextChange != goldenCase.changes.end())
            length = std::min (length, frameAt (nextChange->seconds, sampleRate) - start);

        for (std::size_t c = 0; c < channels; ++c)
        {
            inputs[c] = input[c].data() + start;
            outputs[c] = output[c].data() + start;
        }
        EXPECT_TRUE (plugin.process (inputs.data(), outputs.data(), length));
        start += length;
    }
    return output;
}
} // namespace uma::golden
