/*
 * Synthesises a short four-bar stereo music clip from simple oscillators, noise and one-pole
 * filters, with no samples or external audio. Each instrument function renders one mono note or
 * hit as a vector of doubles. The add functions place those voices into a StereoMix at
 * beat-derived times with gain and pan. `renderDemoClip` walks the chord progression bar by bar,
 * then normalises the mix to a peak level and interleaves it as floats. One seeded noise generator
 * is passed through every noisy voice in a fixed order, so the output is the same on every run but
 * changes if that order changes.
 */
#include "DemoClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace uma::demo
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double beatSeconds = 0.5; // 120 BPM
constexpr int beatsPerBar = 4;
constexpr int numBars = 4;
constexpr double tailSeconds = 0.5; // lets the last notes ring out

using Voice = std::vector<double>;

// Rounds to the nearest sample count. For instance, at 44100 Hz, 0.25 s gives 11025.5, which
// truncates to 11025.
std::size_t samplesFor (double seconds)
{
    return static_cast<std::size_t> (seconds * sampleRate + 0.5);
}

double noteFrequency (int midiNote)
{
    // Equal temperament with note 69 at 440 Hz, so note 57 gives 220 Hz and note 36 about 65.4 Hz.
    return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
}

// A fixed-seed linear congruential generator: the same noise on every platform,
// unlike the standard library's distributions.
class Noise
{
public:
    explicit Noise (std::uint32_t seed) : state (seed) {}

    double next()
    {
        // The unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
        return static_cast<double> (state >> 8) / static_cast<double> (1u << 23) - 1.0;
    }

private:
    std::uint32_t state;
};

class OnePoleLowPass
{
public:
    // Exponential smoothing coefficient. A higher cutoff moves it toward 1, and the default of 1
    // passes input through until a cutoff is set.
    void setCutoff (double hertz) { coefficient = 1.0 - std::exp (-2.0 * pi * hertz / sampleRate); }
    // The state moves a fraction of the way toward each input, which is the filter's output.
    double process (double x) { return state += coefficient * (x - state); }

private:
    double coefficient = 1.0;
    double state = 0.0;
};

// A naive sawtooth from -1 to 1; every voice that uses it is low-passed.
class Sawtooth
{
public:
    // The increment is cycles per sample; the phase is kept in [0, 1).
    explicit Sawtooth (double hertz, double startPhase = 0.0) : increment (hertz / sampleRate), phase (startPhase) {}

    double next()
    {
        const double value = 2.0 * phase - 1.0;
        phase += increment;
        phase -= std::floor (phase);
        return value;
    }

private:
    double increment;
    double phase;
};

// Short linear fades at both ends, so that no voice starts or stops with a click.
void fadeEdges (Voice& voice, double seconds)
{
    // The fade length is capped at half the voice so the two fades never overlap, and each fade
    // ramps from a gain of 0.
    const std::size_t length = std::min (samplesFor (seconds), voice.size() / 2);

    for (std::size_t i = 0; i < length; ++i)
    {
        const double gain = static_cast<double> (i) / static_cast<double> (length);
        voice[i] *= gain;
        voice[voice.size() - 1 - i] *= gain;
    }
}

Voice kick()
{
    Voice voice (samplesFor (0.4));
    double phase = 0.0;

    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        // The phase is accumulated, not computed as sin(2πft), so the pitch drop from 158 Hz
        // toward 48 Hz stays continuous without jumps.
        phase += 2.0 * pi * (48.0 + 110.0 * std::exp (-t / 0.035)) / sampleRate;
        voice[i] = std::sin (phase) * std::exp (-t / 0.22);
    }

    fadeEdges (voice, 0.002);
    return voice;
}

Voice snare (Noise& noise)
{
    Voice voice (samplesFor (0.25));
    double previous = 0.0;

    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        const double white = noise.next();
        const double bright = white - previous; // first difference: a gentle high-pass
        previous = white;
        // Decaying high-passed noise plus a 185 Hz tone that dies faster gives the drum's body.
        voice[i] = 0.45 * bright * std::exp (-t / 0.09) + 0.5 * std::sin (2.0 * pi * 185.0 * t) * std::exp (-t / 0.05);
    }

    fadeEdges (voice, 0.001);
    return voice;
}

Voice hiHat (Noise& noise, double decaySeconds)
{
    // The length is four decay constants, by which point the envelope has fallen to about 2% of
    // its start.
    Voice voice (samplesFor (decaySeconds * 4.0));
    double previous = 0.0;
    double previousDifference = 0.0;

    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        const double white = noise.next();
        const double difference = white - previous;
        // The second difference of white noise tilts it further toward high frequencies than the
        // snare's single difference.
        voice[i] = 0.25 * (difference - previousDifference) * std::exp (-t / decaySeconds);
        previous = white;
        previousDifference = difference;
    }

    fadeEdges (voice, 0.001);
    return voice;
}

// Filtered sawtooth with a closing filter: a short, round synth bass note.
Voice bassNote (int midiNote, double seconds)
{
    Voice voice (samplesFor (seconds));
    Sawtooth saw (noteFrequency (midiNote));
    OnePoleLowPass first;
    OnePoleLowPass second;

    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        // The cutoff starts at 1650 Hz and settles toward 250 Hz. It is reset every sample, and
        // the two filters in series give a steeper slope than one.
        const double cutoff = 250.0 + 1400.0 * std::exp (-t / 0.06);
        first.setCutoff (cutoff);
        second.setCutoff (cutoff);
        voice[i] = second.process (first.process (saw.next())) * std::exp (-t / 0.35);
    }

    fadeEdges (voice, 0.004);
    return voice;
}

// Plucked string: a noise burst circulating in a delay line one period long,
// averaged on every pass so the high partials die first.
Voice pluck (int midiNote, double seconds, Noise& noise)
{
    // The delay length is rounded to whole samples, so the pitch is only approximately the note's
    // frequency.
    const auto period = static_cast<std::size_t> (std::lround (sampleRate / noteFrequency (midiNote)));
    Voice line (period);
    OnePoleLowPass softenAttack;
    softenAttack.setCutoff (5000.0);

    for (auto& sample : line)
        sample = softenAttack.process (noise.next());

    Voice voice (samplesFor (seconds));

    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        const std::size_t here = i % period;
        const std::size_t next = (i + 1) % period;
        voice[i] = line[here];
        // Averaging each sample with its neighbour low-passes the loop on every pass, and the
        // 0.996 factor makes the note decay.
        line[here] = 0.996 * 0.5 * (line[here] + line[next]);
    }

    fadeEdges (voice, 0.01);
    return voice;
}

// Detuned sawtooths through a low-pass with slow attack and release: a soft pad.
Voice padChord (const std::array<int, 3>& notes, double seconds, double detuneCents)
{
    Voice voice (samplesFor (seconds));
    std::vector<Sawtooth> oscillators;

    // Each chord note gets two oscillators, one detuned each way. Their start phases are staggered
    // by note and by sign (note 1's upper oscillator starts at 0.87), so they do not begin in
    // step.
    for (std::size_t n = 0; n < notes.size(); ++n)
        for (const double cents : { -detuneCents, detuneCents })
            oscillators.emplace_back (noteFrequency (notes[n]) * std::pow (2.0, cents / 1200.0),
                                      0.37 * static_cast<double> (n) + (cents > 0 ? 0.5 : 0.0));

    OnePoleLowPass filter;
    filter.setCutoff (1100.0);
    const double fade = 0.25 * sampleRate;

    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        double sum = 0.0;

        for (auto& oscillator : oscillators)
            sum += oscillator.next();

        const double fromEnd = static_cast<double> (voice.size() - i);
        // The envelope is the smallest of three limits: full level, a 0.25 s rise from the start,
        // and a 0.25 s fall to the end.
        const double envelope = std::min ({ 1.0, static_cast<double> (i) / fade, fromEnd / fade });
        // Dividing by the six oscillators keeps the sum within [-1, 1] before filtering.
        voice[i] = filter.process (sum / static_cast<double> (oscillators.size())) * envelope;
    }

    return voice;
}

class StereoMix
{
public:
    explicit StereoMix (std::size_t length) : left (length), right (length) {}

    // Adds a mono voice at a start time with constant-power panning (-1 left, +1 right).
    void add (const Voice& voice, double startSeconds, double gain, double pan)
    {
        const std::size_t start = samplesFor (startSeconds);
        // Pan -1 to +1 maps to an angle of 0 to π/2. Centre gives cos = sin ≈ 0.707 per side, and
        // cos² + sin² = 1 keeps the total power constant.
        const double angle = (pan + 1.0) * pi / 4.0;
        addTo (left, voice, start, gain * std::cos (angle));
        addTo (right, voice, start, gain * std::sin (angle));
    }

    // Adds a voice to one side only (the pad's two detunings make the width).
    void addLeft (const Voice& voice, double startSeconds, double gain) { addTo (left, voice, samplesFor (startSeconds), gain); }
    void addRight (const Voice& voice, double startSeconds, double gain) { addTo (right, voice, samplesFor (startSeconds), gain); }

    // Interleaved float samples scaled to the given peak.
    std::vector<float> interleaved (double peak) const
    {
        double loudest = 0.0;

        for (std::size_t i = 0; i < left.size(); ++i)
            loudest = std::max ({ loudest, std::abs (left[i]), std::abs (right[i]) });

        // A silent mix gets a scale of 0 instead of dividing by zero.
        const double scale = loudest > 0.0 ? peak / loudest : 0.0;
        std::vector<float> samples;
        samples.reserve (left.size() * 2);

        for (std::size_t i = 0; i < left.size(); ++i)
        {
            samples.push_back (static_cast<float> (left[i] * scale));
            samples.push_back (static_cast<float> (right[i] * scale));
        }

        return samples;
    }

private:
    static void addTo (Voice& side, const Voice& voice, std::size_t start, double gain)
    {
        // Samples past the end of the buffer are dropped; the tail added to the clip length leaves
        // room for the last notes.
        for (std::size_t i = 0; i < voice.size() && start + i < side.size(); ++i)
            side[start + i] += gain * voice[i];
    }

    Voice left;
    Voice right;
};

struct Bar
{
    int bassRoot;             // MIDI note
    std::array<int, 3> chord; // MIDI notes, voice-led
};

// C, A minor, F, G.
constexpr std::array<Bar, numBars> progression { { { 36, { 60, 64, 67 } },
                                                   { 33, { 60, 64, 69 } },
                                                   { 29, { 60, 65, 69 } },
                                                   { 31, { 59, 62, 67 } } } };

// Kicks fall on beats 1 and 3, with an extra kick half a beat later only in the last bar. Snares
// fall on beats 2 and 4, and hats play every eighth, with the offbeat hats longer and louder. Each
// snare and hat is rendered anew, so each draws fresh noise.
void addDrums (StereoMix& mix, double barStart, bool lastBar, Noise& noise)
{
    const Voice kickVoice = kick();
    const std::array<double, 3> kickBeats { 0.0, 2.0, 2.5 };

    for (std::size_t k = 0; k < kickBeats.size(); ++k)
        if (k < 2 || lastBar)
            mix.add (kickVoice, barStart + kickBeats[k] * beatSeconds, 0.9, 0.0);

    for (const double beat : { 1.0, 3.0 })
        mix.add (snare (noise), barStart + beat * beatSeconds, 0.6, -0.1);

    for (int eighth = 0; eighth < beatsPerBar * 2; ++eighth)
    {
        const bool offbeat = eighth % 2 == 1;
        mix.add (hiHat (noise, offbeat ? 0.05 : 0.025), barStart + eighth * beatSeconds / 2.0, offbeat ? 0.55 : 0.4,
                 0.45);
    }
}

void addBass (StereoMix& mix, double barStart, const Bar& bar)
{
    // Semitone offsets from the root: the root, its octave (12) and its fifth (7). Each 0.24 s
    // note ends just before the next 0.25 s eighth.
    static constexpr std::array<int, 8> pattern { 0, 0, 12, 0, 0, 12, 7, 12 };

    for (std::size_t eighth = 0; eighth < pattern.size(); ++eighth)
        mix.add (bassNote (bar.bassRoot + pattern[eighth], 0.24), barStart + static_cast<double> (eighth) * beatSeconds / 2.0,
                 0.8, 0.0);
}

void addArpeggio (StereoMix& mix, double barStart, const Bar& bar, Noise& noise)
{
    static constexpr std::array<int, 8> pattern { 0, 1, 2, 3, 1, 2, 3, 2 };
    // The first three tones are the chord raised one octave, and the fourth is its first note
    // raised two octaves, so the pattern indexes 0 to 3.
    const std::array<int, 4> tones { bar.chord[0] + 12, bar.chord[1] + 12, bar.chord[2] + 12, bar.chord[0] + 24 };

    for (int sixteenth = 0; sixteenth < beatsPerBar * 4; ++sixteenth)
    {
        // The eight-step pattern runs twice across the bar's sixteen sixteenths, and alternate
        // steps are panned to opposite sides.
        const int tone = tones[static_cast<std::size_t> (pattern[static_cast<std::size_t> (sixteenth) % pattern.size()])];
        mix.add (pluck (tone, 0.7, noise), barStart + sixteenth * beatSeconds / 4.0, 0.35,
                 sixteenth % 2 == 0 ? -0.4 : 0.3);
    }
}

void addPad (StereoMix& mix, double barStart, const Bar& bar)
{
    const double barSeconds = beatsPerBar * beatSeconds;
    // The two sides get separately rendered pads with different detuning, and that difference is
    // what gives the pad its width.
    mix.addLeft (padChord (bar.chord, barSeconds, 7.0), barStart, 0.3);
    mix.addRight (padChord (bar.chord, barSeconds, 11.0), barStart, 0.3);
}
} // namespace

std::vector<float> renderDemoClip()
{
    const double barSeconds = beatsPerBar * beatSeconds;
    // Four bars of 2 s plus the 0.5 s tail make 8.5 s.
    StereoMix mix (samplesFor (numBars * barSeconds + tailSeconds));
    Noise noise (0x5eed1234u);

    for (std::size_t barIndex = 0; barIndex < progression.size(); ++barIndex)
    {
        const double barStart = static_cast<double> (barIndex) * barSeconds;
        const Bar& bar = progression[barIndex];
        // Only the final bar gets the extra kick.
        addDrums (mix, barStart, barIndex + 1 == progression.size(), noise);
        addBass (mix, barStart, bar);
        addArpeggio (mix, barStart, bar, noise);
        addPad (mix, barStart, bar);
    }

    return mix.interleaved (peakLevel);
}

} // namespace uma::demo
