/*
 * Shared helpers for the CLAP tests: they load and create the plug-in, turn parameter indices and
 * normalised settings into CLAP ids and value events, feed a signal through in blocks, build a
 * repeatable test signal, and compare two outputs. eventsFor goes through the plug-in's own text
 * conversion, so a normalised value reaches it in its native units. loadVst2 opens the VST2 build
 * with the same channel count, rate and block size, so a test can compare the two formats with
 * firstDifference. Failures are recorded through the test framework, and a null pointer or empty
 * value is returned.
 */
#include "HostedClap.h"

#include "HostedVst2.h"
#include "parameters/ParameterTable.h"

#include <cmath>
#include <random>

namespace uma::clap::test
{
// A failed load or create is recorded with ADD_FAILURE and returns nullptr rather than aborting,
// so callers must check the pointer before using it. A library with more or fewer than one
// descriptor is treated as a failure.
std::unique_ptr<claphost::ClapPlugin> createPlugin()
{
    auto plugin = std::make_unique<claphost::ClapPlugin>();
    if (! plugin->load (UMA_CLAP_PATH))
    {
        ADD_FAILURE() << "CLAP library: " << plugin->error();
        return nullptr;
    }
    if (plugin->descriptors().size() != 1 || ! plugin->create (plugin->descriptors().front().id))
    {
        ADD_FAILURE() << "CLAP plug-in: " << plugin->error();
        return nullptr;
    }
    return plugin;
}

// A negative index, or one at or past the parameter count, gives invalidId instead of throwing.
clapabi::Id idOf (const claphost::ClapPlugin& plugin, int index)
{
    const auto parameters = plugin.parameters();
    return index >= 0 && static_cast<size_t> (index) < parameters.size() ? parameters[static_cast<size_t> (index)].id
                                                                         : clapabi::invalidId;
}

// Every event gets the same time. at() throws on an index the plug-in does not have.
std::vector<claphost::ParameterEvent> eventsFor (const claphost::ClapPlugin& plugin, const std::vector<Setting>& settings,
                                                 uint32_t time)
{
    const auto parameters = plugin.parameters();
    std::vector<claphost::ParameterEvent> events;
    for (const auto& setting : settings)
    {
        const auto& parameter = parameters.at (static_cast<size_t> (setting.index));
        // The display units of a normalised value, as a host holding the plug-in's own text would.
        const auto text = parameterDisplayText (setting.index, setting.value);
        // If the text does not parse, the failure is recorded and 0.0 is sent, so there is still
        // one event per setting.
        const auto value = plugin.textToValue (parameter.id, text);
        EXPECT_TRUE (value.has_value()) << text;
        events.push_back ({ clapabi::eventParamValue, time, parameter.id, value.value_or (0.0) });
    }
    return events;
}

// Events go only to the first block, at their own times. For example, 1000 frames with blockSize
// 256 run as blocks of 256, 256, 256 and 232 frames. The output has the shape of the input.
Channels processInBlocks (claphost::ClapPlugin& plugin, const Channels& input, int blockSize,
                          const std::vector<claphost::ParameterEvent>& events)
{
    // front() needs at least one channel, and every channel is taken to be as long as the first.
    const auto numFrames = input.front().size();
    Channels output (input.size(), std::vector<float> (numFrames));
    Channels inBlock (input.size()), outBlock (input.size());

    for (size_t start = 0; start < numFrames; start += static_cast<size_t> (blockSize))
    {
        const auto length = std::min (static_cast<size_t> (blockSize), numFrames - start);
        for (size_t c = 0; c < input.size(); ++c)
        {
            inBlock[c].assign (input[c].begin() + static_cast<long> (start), input[c].begin() + static_cast<long> (start + length));
            outBlock[c].assign (length, 0.0f);
        }
        EXPECT_EQ (plugin.process (inBlock, outBlock, static_cast<uint32_t> (length), start == 0 ? events : std::vector<claphost::ParameterEvent> {}),
                   clapabi::processContinue);
        for (size_t c = 0; c < input.size(); ++c)
            std::copy (outBlock[c].begin(), outBlock[c].end(), output[c].begin() + static_cast<long> (start));
    }
    return output;
}

// The fixed seed 1234 makes every call return the same signal. One generator serves all channels
// in turn, so their noise differs. Channel c is noise in ±0.2 plus sines at 110 + 50c Hz and 3000
// + 700c Hz, so channel 1 carries 160 Hz and 3700 Hz. The peak stays within ±0.7.
Channels testSignal (int channelCount, int numFrames, double sampleRate)
{
    Channels signal (static_cast<size_t> (channelCount), std::vector<float> (static_cast<size_t> (numFrames)));
    std::mt19937 random (1234);
    std::uniform_real_distribution<float> noise (-0.2f, 0.2f);
    for (size_t c = 0; c < signal.size(); ++c)
        for (size_t i = 0; i < signal[c].size(); ++i)
        {
            const double t = static_cast<double> (i) / sampleRate;
            signal[c][i] = noise (random) + 0.3f * static_cast<float> (std::sin (2.0 * M_PI * (110.0 + 50.0 * static_cast<double> (c)) * t))
                           + 0.2f * static_cast<float> (std::sin (2.0 * M_PI * (3000.0 + 700.0 * static_cast<double> (c)) * t));
        }
    return signal;
}

// Built once on first use. Values are normalised 0..1 and switch on every stage, so a comparison
// exercises the whole chain.
const std::vector<Setting>& nonDefaultSettings()
{
    static const std::vector<Setting> settings {
        { inputVol, 0.7f },
        { saturationOn, 1.0f },
        { saturationAutoLevelOn, 1.0f },
        { meqOn, 1.0f },
        { meqLowFreq, 0.5f },
        { meqLowPeak, 0.6f },
        { meqMidFreq, 0.3f },
        { meqMidDip, 0.4f },
        { meqHighFreq, 0.75f },
        { meqHighPeak, 0.5f },
        { eqpOn, 1.0f },
        { eqpLowFreq, 0.5f },
        { eqpLowBoost, 0.6f },
        { eqpLowAtten, 0.3f },
        { eqpHighBoostFreq, 0.5f },
        { eqpHighBoost, 0.5f },
        { eqpHighBoostBandwidth, 0.4f },
        { eqpHighAttenFreq, 0.5f },
        { eqpHighAtten, 0.3f },
        { outputVol, 0.45f },
        { phaseOn, 1.0f },
    };
    return settings;
}

// Returns nullptr when the library does not load or the channel count cannot be chosen; otherwise
// the plug-in is already prepared.
std::unique_ptr<vst2host::Vst2Plugin> loadVst2 (int channels, double sampleRate, int blockSize)
{
    auto plugin = std::make_unique<vst2host::Vst2Plugin>();
    if (! uma::test::loadOrFail (*plugin, UMA_VST2_PATH) || ! uma::test::chooseChannels (*plugin, channels))
        return nullptr;
    plugin->prepare (sampleRate, blockSize);
    return plugin;
}

// Returns 0 when the channel counts differ and -1 when every compared sample matches. Otherwise it
// returns the earliest differing frame over all channels: a difference at 40 in channel 0 and at
// 12 in channel 1 gives 12. Only the shorter length of each channel pair is compared, so differing
// lengths alone are not reported.
long firstDifference (const Channels& a, const Channels& b)
{
    if (a.size() != b.size())
        return 0;
    long first = -1;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < std::min (a[c].size(), b[c].size()); ++i)
            if (a[c][i] != b[c][i] && (first < 0 || static_cast<long> (i) < first))
                first = static_cast<long> (i);
    return first;
}
} // namespace uma::clap::test
