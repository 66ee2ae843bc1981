// Settings that change while the filters run: no burst, no instability, at
// any update interval and rate. Seeded; UMA_FUZZ_SEED picks another run.

#include "DspTestSupport.h"
#include "MotionFuzz.h"

#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <vector>

using namespace motionfuzz;
using dsptest::ProgramControls;
using dsptest::setProgramControls;

namespace
{
// Peaks during a transition stay within this factor of the larger steady peak.
constexpr double allowedRatio = 2.0;

// The ends of a control's range a fifth of the time each, otherwise anywhere.
float randomControl (Random& random)
{
    const double u = random.uniform();
    return u < 0.2 ? 0.0f : u < 0.4 ? 1.0f
                                    : float (random.uniform());
}

float randomRate (Random& random)
{
    return float (random.logBetween (8000.0, 384000.0));
}

ProgramControls randomProgramControls (Random& random)
{
    ProgramControls c;
    for (float* value : { &c.lowFrequency, &c.lowBoost, &c.lowAtten, &c.highBoostFrequency, &c.highBoost, &c.bandwidth,
                          &c.highAttenFrequency, &c.highAtten })
        *value = randomControl (random);
    return c;
}

struct ProgramEqualiserSubject
{
    std::vector<ProgramControls> settings;

    PultecEqp1a make (float rate) const
    {
        PultecEqp1a eq;
        eq.setSampleRate (rate);
        return eq;
    }

    void apply (PultecEqp1a& eq, int setting) const
    {
        setProgramControls (eq, settings[size_t (setting)]);
        eq.updateCoefficients();
    }

    double process (PultecEqp1a& eq, double x) const
    {
        eq.processMono (x);
        return x;
    }
};

template <class Section>
struct MidRangeSubject
{
    struct Controls
    {
        float frequency, amount;
    };
    std::vector<Controls> settings;

    Section make (float rate) const
    {
        Section section;
        section.setSampleRate (rate);
        return section;
    }

    void apply (Section& section, int setting) const
    {
        section.setFrequency (settings[size_t (setting)].frequency);
        section.setAmount (settings[size_t (setting)].amount);
        section.updateCoefficients();
    }

    double process (Section& section, double x) const
    {
        section.processMono (x);
        return x;
    }
};

void report (const char* what, double worstRatio)
{
    std::printf ("[ measured ] %s: worst transition peak ratio %.3f (seed %llu)\n", what, worstRatio,
                 static_cast<unsigned long long> (fuzzSeed()));
    ::testing::Test::RecordProperty ("worstTransitionPeakRatio", std::to_string (worstRatio));
}

// Random schedules of random settings at random rates; returns the worst ratio.
template <class Subject, class RandomSettings>
double fuzzRandomMoves (int runs, int updatesPerRun, int32_t shortestRamp, RandomSettings&& randomSettings)
{
    Random random (fuzzSeed());
    double worst = 0.0;
    for (int r = 0; r < runs; ++r)
    {
        const float rate = randomRate (random);
        Subject subject;
        for (int j = 0; j < updatesPerRun; ++j)
            subject.settings.push_back (randomSettings (random));
        // Well after the ramp: eight ramp lengths.
        const Schedule schedule = randomSchedule (random, rate, updatesPerRun, 8 * rampLengthForRate (rate, shortestRamp));
        const Outcome outcome = run (subject, schedule, random.state++);
        EXPECT_TRUE (outcome.finite) << "run " << r << " at " << rate << " Hz, sample " << outcome.worstSample;
        EXPECT_LE (outcome.worstRatio, allowedRatio) << "run " << r << " at " << rate << " Hz, sample " << outcome.worstSample;
        worst = std::max (worst, outcome.worstRatio);
    }
    return worst;
}

template <class Section>
void fuzzMidRangeSection (const char* name)
{
    using Subject = MidRangeSubject<Section>;
    const double worst = fuzzRandomMoves<Subject> (20, 30, 32, [] (Random& random)
                                                   { return typename Subject::Controls { randomControl (random), randomControl (random) }; });
    report (name, worst);
}

// Poles in the left half-plane of p, hence inside the unit circle.
bool stableSection (const SectionParameters& c, int order)
{
    return c.g > 0.0 && (order == 1 || c.k > 0.0);
}
} // namespace

TEST (TransitionFuzz, ProgramEqualiserRandomMovesStayBounded)
{
    const double worst = fuzzRandomMoves<ProgramEqualiserSubject> (40, 30, 32, randomProgramControls);
    report ("program equaliser, random moves", worst);
}

TEST (TransitionFuzz, MidRangeLowRandomMovesStayBounded) { fuzzMidRangeSection<PultecMeq5Low> ("mid-range low"); }
TEST (TransitionFuzz, MidRangeMidRandomMovesStayBounded) { fuzzMidRangeSection<PultecMeq5Mid> ("mid-range mid"); }
TEST (TransitionFuzz, MidRangeHighRandomMovesStayBounded) { fuzzMidRangeSection<PultecMeq5High> ("mid-range high"); }

// Low boost, low cut and high cut from 0 to 1 at 44.1 kHz: once as a knob
// glide (eight blocks, one update per block) and once as a jump (a program
// change), at block sizes down to one sample.
TEST (TransitionFuzz, ProgramEqualiserBoostAndCutsFromZeroToOneAtAnyBlockSize)
{
    const ProgramControls start { 0, 0, 0, 0, 0, 0, 0, 0 };
    double worst = 0.0;
    for (int blockSize : { 512, 64, 16, 4, 1 })
        for (int steps : { 8, 1 })
        {
            SCOPED_TRACE (::testing::Message() << "block size " << blockSize << ", " << steps << " step(s)");
            ProgramEqualiserSubject subject;
            Schedule schedule;
            schedule.tail = 8 * 32;
            schedule.warmUp = 4410;
            subject.settings.push_back (start);
            schedule.updateTimes.push_back (0);
            for (int step = 1; step <= steps; ++step)
            {
                const float value = float (step) / float (steps);
                ProgramControls moved = start;
                moved.lowBoost = moved.lowAtten = moved.highAtten = value;
                subject.settings.push_back (moved);
                schedule.updateTimes.push_back (4096 + (step - 1) * blockSize);
            }
            schedule.length = 4096 + 8 * blockSize + 44100;
            const Outcome outcome = run (subject, schedule, fuzzSeed());
            EXPECT_TRUE (outcome.finite);
            EXPECT_LE (outcome.worstRatio, allowedRatio) << "at sample " << outcome.worstSample;
            worst = std::max (worst, outcome.worstRatio);
        }
    report ("program equaliser, boost and cuts 0 -> 1", worst);
}

// Both cascades of every fade, at every sample of fades that are cut short
// by new updates at random points, and the first-order section stays of
// first order.
TEST (TransitionFuzz, ProgramEqualiserSectionsStayStableThroughoutFades)
{
    Random random (fuzzSeed());
    for (int r = 0; r < 20; ++r)
    {
        const float rate = randomRate (random);
        PultecEqp1a eq;
        eq.setSampleRate (rate);
        int unstable = 0, checked = 0;
        for (int update = 0; update < 100; ++update)
        {
            setProgramControls (eq, randomProgramControls (random));
            eq.updateCoefficients();
            const int samples = random.integer (1, eq.rampLength);
            for (int n = 0; n < samples; ++n)
            {
                double sample = noiseAt (random.state, n);
                eq.processMono (sample);
                const bool fading = eq.rampCount < eq.rampLength;
                for (const SectionParameters* cascade : { eq.currentCoeffs, fading ? eq.previousCoeffs : eq.currentCoeffs })
                {
                    for (int s = 0; s < cascadeSectionCount; ++s)
                        unstable += stableSection (cascade[s], cascadeSectionOrders[s]) ? 0 : 1;
                    EXPECT_EQ (cascade[2].k, 0.0);
                    EXPECT_EQ (cascade[2].bandPass, 0.0);
                }
                ++checked;
            }
        }
        EXPECT_EQ (unstable, 0) << "of " << checked << " samples at " << rate << " Hz";
    }
}
