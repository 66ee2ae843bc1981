#include "Render.h"

#include "DeclaredName.h"
#include "DisplayedValues.h"
#include "ProgressBar.h"

#include <algorithm>
#include <cstdint>

namespace uma::render
{
namespace
{
// Offers the file's buses: stereo, or a mono input with a mono output, then with a
// stereo one. A plug-in that accepts no mono bus still gets the mono signal on every
// input it declares. Offered for every file, so a mono file does not leave the next
// stereo one on a mono bus.
void offerChannels (vst2host::Vst2Plugin& plugin, int channels)
{
    for (const int outputChannels : { channels, 2 })
        if (plugin.setChannels (channels, outputChannels))
            return;
}

// Channel buffers of one block and the pointer arrays processReplacing takes.
struct ChannelBuffers
{
    ChannelBuffers (int channels, int blockSize)
        : samples (static_cast<std::size_t> (channels), std::vector<float> (static_cast<std::size_t> (blockSize)))
    {
        for (auto& channel : samples)
            pointers.push_back (channel.data());
    }

    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
};
} // namespace

SettingsResult applySettings (vst2host::Vst2Plugin& plugin, const std::vector<ParameterSetting>& settings,
                              std::string& error)
{
    for (const auto& setting : settings)
    {
        const std::string declared = setting.index < plugin.numParams() ? plugin.parameterName (setting.index) : "";

        if (! declaredNameMatches (setting.identifier, declared))
        {
            error = "the plug-in's parameter " + std::to_string (setting.index) + " is '" + declared + "', not "
                    + setting.identifier + " (is it the UMA-TQ3 plug-in?)";
            return SettingsResult::notThePlugin;
        }

        float value = setting.value;

        if (! setting.displayedText.empty())
        {
            const auto displayed = valueForDisplay (plugin, setting.index, setting.displayedText);

            if (! displayed)
            {
                error = "value '" + setting.displayedText + "' for " + setting.identifier + " is "
                        + (setting.numberOutsideRange ? "outside 0 to 1" : "not a number from 0 to 1")
                        + " and not a value it displays (" + describe (displayedRange (plugin, setting.index)) + ")";
                return SettingsResult::valueNotDisplayed;
            }

            value = *displayed;
        }

        plugin.setParameter (setting.index, value);
    }

    return SettingsResult::applied;
}

bool renderFile (vst2host::Vst2Plugin& plugin, InputFile& input, OutputFile& output, int blockSize,
                 std::string& error)
{
    const SF_INFO& info = input.info();
    const int channels = info.channels;

    if (channels > plugin.numInputs() || channels > plugin.numOutputs())
    {
        error = "cannot render '" + input.path() + "', " + std::to_string (channels) + " channels: the plug-in has "
                + std::to_string (plugin.numInputs()) + " inputs and " + std::to_string (plugin.numOutputs())
                + " outputs";
        return false;
    }

    // Buses change only while the plug-in is suspended.
    plugin.suspend();
    offerChannels (plugin, channels);

    plugin.setOfflineProcessing (true);
    plugin.prepare (static_cast<double> (info.samplerate), blockSize);

    ChannelBuffers inputs (plugin.numInputs(), blockSize);
    ChannelBuffers outputs (plugin.numOutputs(), blockSize);
    std::vector<float> interleaved (static_cast<std::size_t> (blockSize) * static_cast<std::size_t> (channels));
    ProgressBar progress (info.frames, info.samplerate);
    std::int64_t framesDone = 0;

    for (;;)
    {
        const auto frames = static_cast<std::size_t> (input.read (interleaved.data(), blockSize));

        if (frames == 0)
            break;

        // Inputs beyond the file's channels get its last channel: a mono file
        // feeds every input of a plug-in that keeps a stereo bus.
        for (std::size_t in = 0; in < inputs.samples.size(); ++in)
        {
            const std::size_t source = std::min (in, static_cast<std::size_t> (channels - 1));

            for (std::size_t frame = 0; frame < frames; ++frame)
                inputs.samples[in][frame] = interleaved[frame * static_cast<std::size_t> (channels) + source];
        }

        if (! plugin.process (inputs.pointers.data(), outputs.pointers.data(), static_cast<int> (frames)))
        {
            error = "cannot render '" + input.path() + "': the plug-in cannot process audio in place (processReplacing)";
            return false;
        }

        for (std::size_t channel = 0; channel < static_cast<std::size_t> (channels); ++channel)
            for (std::size_t frame = 0; frame < frames; ++frame)
                interleaved[frame * static_cast<std::size_t> (channels) + channel] = outputs.samples[channel][frame];

        if (! output.write (interleaved.data(), static_cast<sf_count_t> (frames), error))
            return false;

        framesDone += static_cast<std::int64_t> (frames);
        progress.update (framesDone);
    }

    error = input.readError();
    return error.empty();
}

} // namespace uma::render
