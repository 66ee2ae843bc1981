/*
 * Implements the shared helpers: stereo signals that are constant or seeded noise, a block-wise
 * renderer, and the LoadedPlugin fixture that loads the built plug-in before each test body.
 * render feeds consecutive slices of the input to Vst2Plugin::process, so whole outputs can be
 * compared whatever the block size.
 */
#include "PluginHostFixture.h"

#include <algorithm>
#include <random>

namespace uma::hosttest
{

StereoSignal constantSignal (float value, int numFrames)
{
    StereoSignal signal;
    for (auto& channel : signal.channels)
        channel.assign (static_cast<size_t> (numFrames), value);
    return signal;
}

StereoSignal noiseSignal (int numFrames, unsigned seed)
{
    // A fixed seed gives the same noise on every run, so outputs from separate instances can be
    // compared sample for sample; both channels draw from the one generator, left channel first.
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);

    StereoSignal signal;
    for (auto& channel : signal.channels)
    {
        channel.resize (static_cast<size_t> (numFrames));
        std::generate (channel.begin(), channel.end(), [&]
                       { return distribution (generator); });
    }
    return signal;
}

StereoSignal render (vst2host::Vst2Plugin& plugin, const StereoSignal& input, int blockSize)
{
    // The output starts zeroed at the input's length, and each block writes only its own slice.
    StereoSignal output = constantSignal (0.0f, input.size());
    StereoSignal scratch = input; // the plug-in may not write into the host's input

    for (int start = 0; start < input.size(); start += blockSize)
    {
        // The last block is shortened to what remains: 5000 frames at block size 4096 give blocks
        // of 4096 and 904.
        const int frames = std::min (blockSize, input.size() - start);
        float* inputs[] = { scratch.channels[0].data() + start, scratch.channels[1].data() + start };
        float* outputs[] = { output.channels[0].data() + start, output.channels[1].data() + start };

        EXPECT_TRUE (plugin.process (inputs, outputs, frames));
    }

    return output;
}

void LoadedPlugin::SetUp()
{
    // An assertion failing in SetUp stops the test before its body runs and prints the loader's
    // reason.
    ASSERT_TRUE (plugin.load (UMA_PLUGIN_PATH)) << plugin.error();
}

void LoadedPlugin::prepareWithEqualisersOff (double sampleRate, int blockSize)
{
    plugin.setParameter (meqOn, 0.0f);
    plugin.setParameter (eqpOn, 0.0f);
    plugin.prepare (sampleRate, blockSize);
}

} // namespace uma::hosttest
