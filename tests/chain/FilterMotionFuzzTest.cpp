// The chain's own filters while what sets their coefficients changes: the
// emphasis filters in both directions and the high-pass, through the same
// seeded motion fuzz as the equaliser models (UMA_FUZZ_SEED picks another run).

#include "../dsp/MotionFuzz.h"
#include "chain/EmphasisFilter.h"
#include "chain/OrvaneHighPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace motionfuzz;

namespace
{

constexpr double allowedRatio = 2.0;
constexpr int runs = 20;
constexpr int updatesPerRun = 30;

// The saturation stage runs at 32 to 768 kHz.
float randomRate (Random& random) { return static_cast<float> (random.logBetween (32000.0, 768000.0)); }

struct EmphasisSetting
{
    float rate;
    bool highShelf;
    float hz, gainDb, q;
};

// An emphasis filter in one direction; each update brings a random rate and
// random settings (the chain itself changes them only with the rate).
template <bool inverseDirection>
struct EmphasisSubject
{
    std::vector<EmphasisSetting> settings;

    EmphasisFilter make (float rate) const
    {
        EmphasisFilter filter;
        filter.setSampleRate (rate);
        return filter;
    }
    void apply (EmphasisFilter& filter, int index) const
    {
        const EmphasisSetting& s = settings[static_cast<size_t> (index)];
        filter.setSampleRate (s.rate);
        filter.setHighShelf (s.highShelf);
        filter.setFrequency (s.hz);
        filter.setGainDb (s.gainDb);
        filter.setQ (s.q);
        filter.updateCoefficients();
    }
    double process (EmphasisFilter& filter, double x) const
    {
        if (inverseDirection)
            filter.processInverseMono (x);
        else
            filter.processMono (x);
        return x;
    }
};

struct HighPassSubject
{
    std::vector<float> cutoffs;

    OrvaneHighPass make (float rate) const
    {
        OrvaneHighPass filter;
        filter.setSampleRate (rate);
        return filter;
    }
    void apply (OrvaneHighPass& filter, int index) const { filter.setCutoff (cutoffs[static_cast<size_t> (index)]); }
    double process (OrvaneHighPass& filter, double x) const
    {
        filter.processMono (x);
        return x;
    }
};

// Runs random schedules; `fill` adds one random setting for the given rate.
template <typename Subject, typename Fill>
double fuzz (Fill&& fill)
{
    Random random (fuzzSeed());
    double worst = 0.0;
    for (int r = 0; r < runs; ++r)
    {
        const float rate = randomRate (random);
        Subject subject;
        for (int j = 0; j < updatesPerRun; ++j)
            fill (subject, random, rate);
        // These filters change at once; a transition lasts as long as its
        // slowest pole takes to settle, which the tail of 4096 samples covers.
        const Schedule schedule = randomSchedule (random, rate, updatesPerRun, 4096);
        const Outcome outcome = run (subject, schedule, random.state++);
        EXPECT_TRUE (outcome.finite) << "run " << r << " at " << rate << " Hz";
        EXPECT_LE (outcome.worstRatio, allowedRatio)
            << "run " << r << " at " << rate << " Hz, sample " << outcome.worstSample;
        worst = std::max (worst, outcome.worstRatio);
    }
    return worst;
}

void report (const char* what, double worstRatio)
{
    std::printf ("[ measured ] %s: worst transition peak ratio %.3f (seed %llu)\n", what, worstRatio,
                 static_cast<unsigned long long> (fuzzSeed()));
    ::testing::Test::RecordProperty ("worstTransitionPeakRatio", std::to_string (worstRatio));
}

} // namespace

template <bool inverseDirection>
double fuzzEmphasis()
{
    return fuzz<EmphasisSubject<inverseDirection>> ([] (auto& subject, Random& random, float)
                                                    {
        const float rate = randomRate(random);
        const double highestHz = std::min(20000.0, 0.4 * rate);
        subject.settings.push_back({rate, random.uniform() < 0.5, static_cast<float>(random.logBetween(20.0, highestHz)),
                                    static_cast<float>(random.between(-12.0, 12.0)),
                                    static_cast<float>(random.between(0.3, 2.0))}); });
}

TEST (FilterMotionFuzz, EmphasisRandomMovesStayBounded) { report ("emphasis", fuzzEmphasis<false>()); }

TEST (FilterMotionFuzz, DeEmphasisRandomMovesStayBounded) { report ("de-emphasis", fuzzEmphasis<true>()); }

TEST (FilterMotionFuzz, HighPassRandomCutoffsStayBounded)
{
    const double worst = fuzz<HighPassSubject> ([] (HighPassSubject& subject, Random& random, float)
                                                { subject.cutoffs.push_back (static_cast<float> (random.logBetween (2.0, 500.0))); });
    report ("high-pass", worst);
}
