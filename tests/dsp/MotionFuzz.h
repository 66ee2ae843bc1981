#pragma once

// Seeded motion fuzz for filters whose settings change while they run: a
// moving instance goes through a schedule of updates, and every output sample
// is compared with the steady peaks of instances held at the settings around
// it, all fed the same noise.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace motionfuzz
{
// A fixed default; UMA_FUZZ_SEED chooses another run.
inline uint64_t fuzzSeed()
{
    const char* text = std::getenv ("UMA_FUZZ_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull (text, nullptr, 10) : 20261214u;
}

inline uint64_t mix (uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// White noise of peak 0.3 as a function of the sample index, so that every
// instance hears the same noise at the same time wherever it starts.
inline double noiseAt (uint64_t seed, int64_t index)
{
    const uint64_t bits = mix (seed ^ mix (static_cast<uint64_t> (index)));
    return 0.3 * (double (bits >> 11) * 0x1.0p-52 - 1.0);
}

// Small deterministic generator for the schedules; neighbouring seeds give
// unrelated streams.
struct Random
{
    explicit Random (uint64_t seed) : state (mix (seed ^ 0x5851f42d4c957f2dull)) {}

    uint64_t state;

    double uniform() { return double (mix (state++) >> 11) * 0x1.0p-53; }
    double between (double low, double high) { return low + (high - low) * uniform(); }
    double logBetween (double low, double high) { return low * std::exp (std::log (high / low) * uniform()); }
    int integer (int low, int high) { return low + int (uniform() * (high - low + 1)); }
};

struct Schedule
{
    float rate = 44100.0f;
    std::vector<int64_t> updateTimes; // the first is 0: the setting the run starts with
    int64_t length = 0;
    int64_t tail = 0;   // how long after the next update a transition still counts
    int64_t warmUp = 0; // noise heard before a measurement starts
};

struct Outcome
{
    double worstRatio = 0.0;
    int64_t worstSample = -1;
    bool finite = true;
};

// Subject: Module make (float rate), apply (Module&, int setting) (sets the
// controls of update `setting` and recomputes) and double process (Module&, double).
// The ratio is each moving output over the largest steady peak of the settings
// whose window [update - tail, next update + tail) covers that sample.
template <class Subject>
Outcome run (const Subject& subject, const Schedule& schedule, uint64_t noiseSeed)
{
    const auto updates = static_cast<int> (schedule.updateTimes.size());
    std::vector<double> allowed (static_cast<size_t> (schedule.length), 0.0);
    for (int j = 0; j < updates; ++j)
    {
        const int64_t next = j + 1 < updates ? schedule.updateTimes[size_t (j + 1)] : schedule.length;
        const int64_t begin = std::max<int64_t> (0, schedule.updateTimes[size_t (j)] - schedule.tail);
        const int64_t end = std::min (schedule.length, next + schedule.tail);
        auto held = subject.make (schedule.rate);
        subject.apply (held, j);
        double peak = 0.0;
        for (int64_t n = begin - schedule.warmUp; n < end; ++n)
        {
            const double y = subject.process (held, noiseAt (noiseSeed, n));
            if (n >= begin)
                peak = std::max (peak, std::abs (y));
        }
        for (int64_t n = begin; n < end; ++n)
            allowed[size_t (n)] = std::max (allowed[size_t (n)], peak);
    }

    Outcome outcome;
    auto moving = subject.make (schedule.rate);
    subject.apply (moving, 0);
    int nextUpdate = 1;
    for (int64_t n = -schedule.warmUp; n < schedule.length; ++n)
    {
        if (nextUpdate < updates && n == schedule.updateTimes[size_t (nextUpdate)])
            subject.apply (moving, nextUpdate++);
        const double y = subject.process (moving, noiseAt (noiseSeed, n));
        if (! std::isfinite (y))
        {
            outcome.finite = false;
            outcome.worstSample = n;
            return outcome;
        }
        if (n >= 0 && allowed[size_t (n)] > 0.0 && std::abs (y) / allowed[size_t (n)] > outcome.worstRatio)
        {
            outcome.worstRatio = std::abs (y) / allowed[size_t (n)];
            outcome.worstSample = n;
        }
    }
    return outcome;
}

// Random update intervals of 1 ... 4096 samples, spread evenly in log scale so
// that tiny blocks are as common as large ones.
inline Schedule randomSchedule (Random& random, float rate, int updates, int64_t tail)
{
    Schedule schedule;
    schedule.rate = rate;
    schedule.tail = tail;
    schedule.warmUp = std::max<int64_t> (2048, int64_t (rate * 0.1f));
    int64_t time = 0;
    for (int j = 0; j < updates; ++j)
    {
        schedule.updateTimes.push_back (time);
        time += int64_t (random.logBetween (1.0, 4097.0));
    }
    schedule.length = time + 4 * tail;
    return schedule;
}
} // namespace motionfuzz
