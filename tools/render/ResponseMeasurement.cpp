/*
 * Measures magnitude responses by sending an impulse through the loaded plug-in and evaluating a
 * discrete Fourier sum of the recorded first output channel at each log-spaced frequency.
 * measureResponse snapshots every parameter by index, from 0 to numParameters - 1. For each stage
 * that is switched on, it turns the other stages off and puts the output level at its default,
 * then records a curve. Finally it restores the snapshot and records the total. impulseResponse
 * prepares the plug-in afresh before each recording, so no curve carries signal left over from the
 * previous one.
 */
#include "ResponseMeasurement.h"

#include "parameters/ParameterTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace uma::render
{
namespace
{
constexpr double pi = 3.14159265358979323846;
// The block size prepare is given and the largest count passed to process. A 1.5 s response at 48
// kHz is 72000 samples, which takes 18 blocks, the last one 2368 frames long.
constexpr int blockSize = 4096;

struct Stage
{
    const char* switchIdentifier;
    const char* name;
};

// In the order the chain runs them.
constexpr std::array<Stage, 3> stages { { { "meqOn", "Mid-range EQ" },
                                          { "eqpOn", "Program EQ" },
                                          { "saturationOn", "Saturation" } } };

int indexOf (const char* identifier)
{
    return parameterIndexOf (identifier);
}

std::vector<float> currentValues (const vst2host::Vst2Plugin& plugin)
{
    std::vector<float> values;

    for (int index = 0; index < numParameters; ++index)
        values.push_back (plugin.getParameter (index));

    return values;
}

void setValues (vst2host::Vst2Plugin& plugin, const std::vector<float>& values)
{
    for (int index = 0; index < numParameters; ++index)
        plugin.setParameter (index, values[static_cast<std::size_t> (index)]);
}

// The first channel's answer to an impulse on every input, from a freshly prepared
// plug-in (preparing clears all signal history and brings every ramp to its target).
std::vector<float> impulseResponse (vst2host::Vst2Plugin& plugin, double sampleRate)
{
    plugin.prepare (sampleRate, blockSize);
    // Rounded up to whole samples: 1.5 s at 44100 Hz gives 66150 samples.
    const auto length = static_cast<std::size_t> (std::ceil (responseSeconds * sampleRate));
    std::vector<std::vector<float>> inputs (static_cast<std::size_t> (plugin.numInputs()),
                                            std::vector<float> (blockSize));
    std::vector<std::vector<float>> outputs (static_cast<std::size_t> (plugin.numOutputs()),
                                             std::vector<float> (blockSize));
    std::vector<float*> inputPointers, outputPointers;

    for (auto& channel : inputs)
    {
        // Every input channel gets the impulse at its first sample, so a stereo bus sees the same
        // signal on both sides.
        channel[0] = impulseHeight;
        inputPointers.push_back (channel.data());
    }

    for (auto& channel : outputs)
        outputPointers.push_back (channel.data());

    std::vector<float> response;

    while (response.size() < length)
    {
        const auto frames = std::min (static_cast<std::size_t> (blockSize), length - response.size());
        plugin.process (inputPointers.data(), outputPointers.data(), static_cast<int> (frames));
        response.insert (response.end(), outputs[0].begin(), outputs[0].begin() + static_cast<std::ptrdiff_t> (frames));

        // Runs after every block, so only the first block contains the impulse and every later
        // block feeds silence from the same buffers.
        for (auto& channel : inputs)
            channel[0] = 0.0f;
    }

    return response;
}

ResponseCurve measureCurve (vst2host::Vst2Plugin& plugin, double sampleRate, const std::string& name,
                            const std::vector<double>& frequencies)
{
    const auto response = impulseResponse (plugin, sampleRate);
    ResponseCurve curve { name, {} };

    for (const double hz : frequencies)
        curve.decibels.push_back (magnitudeDecibels (response, hz, sampleRate));

    return curve;
}
} // namespace

std::vector<double> responseFrequencies()
{
    // Worked example: log2(20000 / 20) is about 9.966 octaves. Times 48 that is 478.36, rounded up
    // to 479 steps, giving 480 frequencies. The last step is pow(1000, 1), so the list ends
    // exactly at 20000 Hz.
    const double octaves = std::log2 (highestResponseHz / lowestResponseHz);
    const auto steps = static_cast<int> (std::ceil (octaves * responsePointsPerOctave));
    std::vector<double> frequencies;

    for (int step = 0; step <= steps; ++step)
        frequencies.push_back (lowestResponseHz * std::pow (highestResponseHz / lowestResponseHz, static_cast<double> (step) / steps));

    return frequencies;
}

double magnitudeDecibels (const std::vector<float>& impulseResponse, double hz, double sampleRate)
{
    // The transform's phasor advances by one rotation per sample and restarts exactly
    // every chunk, so rounding cannot accumulate over long responses.
    constexpr std::size_t chunk = 1024;
    // The kernel's angle per sample is negative, for e^(-i omega n). At 1 kHz and 48 kHz it is
    // -2π/48 radians.
    const double omega = -2.0 * pi * hz / sampleRate;
    const double stepRe = std::cos (omega), stepIm = std::sin (omega);
    double sumRe = 0.0, sumIm = 0.0;

    for (std::size_t start = 0; start < impulseResponse.size(); start += chunk)
    {
        // Each chunk restarts the phasor from cos and sin of the exact angle at its first sample,
        // so the rotation recurrence runs at most 1023 steps before it is reset.
        double re = std::cos (omega * static_cast<double> (start));
        double im = std::sin (omega * static_cast<double> (start));
        const std::size_t end = std::min (start + chunk, impulseResponse.size());

        for (std::size_t n = start; n < end; ++n)
        {
            const double sample = impulseResponse[n];
            sumRe += sample * re;
            sumIm += sample * im;
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
        }
    }

    // The impulse's height is taken back out. A plug-in that passes the signal unchanged sums to
    // 1e-4, which gives a magnitude of 1, or 0 dB.
    const double magnitude = std::hypot (sumRe, sumIm) / static_cast<double> (impulseHeight);
    constexpr double floorDecibels = -200.0;
    // A magnitude of zero, or anything below 1e-10, returns -200 dB, so log10 never sees zero and
    // no curve holds minus infinity.
    return magnitude > 0.0 ? std::max (20.0 * std::log10 (magnitude), floorDecibels) : floorDecibels;
}

Response measureResponse (vst2host::Vst2Plugin& plugin, double sampleRate)
{
    const auto asSet = currentValues (plugin);
    // A bypass value of 0 or below counts as the power switch being off. The curve loop then
    // records no stage, and only the total is measured.
    Response result { responseFrequencies(), {}, asSet[static_cast<std::size_t> (indexOf ("bypass"))] <= 0.0f };
    plugin.setOfflineProcessing (true);

    for (const auto& stage : stages)
    {
        // Stages whose own switch is at 0 or below are skipped, so curves holds only the stages
        // that are switched on, followed by the total.
        if (result.switchedOff || asSet[static_cast<std::size_t> (indexOf (stage.switchIdentifier))] <= 0.0f)
            continue;

        // A stage's own curve, without the output level that only the total carries.
        auto alone = asSet;
        // Only the output level and the other stages' switches are changed. Input level, polarity
        // and every other setting stay as the snapshot has them.
        alone[static_cast<std::size_t> (indexOf ("outputVol"))] = parameterDefault (indexOf ("outputVol"));

        for (const auto& other : stages)
            if (&other != &stage)
                alone[static_cast<std::size_t> (indexOf (other.switchIdentifier))] = 0.0f;

        setValues (plugin, alone);
        result.curves.push_back (measureCurve (plugin, sampleRate, stage.name, result.frequencies));
    }

    // Restoring the snapshot before the last recording both measures the total as set and leaves
    // every parameter as it was found. The plug-in stays prepared from that final impulse.
    setValues (plugin, asSet);
    result.curves.push_back (measureCurve (plugin, sampleRate, "Total", result.frequencies));
    return result;
}

} // namespace uma::render
