#pragma once

#include "dsp/CascadeDesign.h"
#include "dsp/SZBase.h"

#include <algorithm>
#include <cstdint>

// Fifth-order analog prototype, run as a cascade of state-variable sections
// (see designCascade). A new prototype does not move the running filter: a
// second cascade with the new sections starts next to it and the output
// crossfades linearly from the old cascade to the new one over rampLength
// samples; the new one then runs alone, exactly on its target.
//
// Why nothing can burst: both cascades are fixed filters during a fade, each
// stable (every section has g > 0 and, in second order, k > 0, so its poles
// lie in the left half-plane of p, which the bilinear transform maps inside
// the unit circle). The output is a mix of their outputs with weights that
// add up to one, so it is never larger than the larger of the two, and each
// of them is a fixed stable filter whose only transient comes from its
// starting state, which decays. Filters whose coefficients move, in contrast,
// can misbehave even when every frozen filter on the way is stable, and the
// stable coefficients of a fifth-order direct form are not even a convex set.
//
// The new cascade starts from the states of the old one, section by section,
// as far as the two sections correspond (same poles and mix: all of it; far
// apart: none). Small changes, such as the steps of a knob glide, thus keep
// the low frequencies flowing, while a section that changes completely
// starts from rest instead of releasing a state that does not fit it.
//
// A section that is a pure gain (a factor common to numerator and denominator,
// see designCascade) runs as one multiplication and keeps a zero state: its
// output does not depend on its state, and a section taking its place later
// starts from rest, as one that changes completely does.
//
// A prototype arriving during a fade waits for its end; only the latest one
// is kept, and only that one is split into sections, which bounds the cost of
// the design to once per fade however often the prototype changes.
class SZBase5x : public SZBase
{
public:
    static constexpr int order = 5;

    void setSampleRate (float rate) override;
    void clearState() override;
    // Silent sections until the next prototype, which then applies at once.
    void resetCoefficients() override;
    void prepareUpdate() override {}
    // A prototype that gives no stable cascade (see designCascade) is ignored
    // when its fade would start.
    void setAnalogPrototype (const double* denominator, const double* numerator) override;

    void processStereo (double& left, double& right) override
    {
        Double2 pair = { left, right };
        process<StereoLanes> (pair);
        left = pair[0];
        right = pair[1];
    }

    void processMono (double& sample) override { process<MonoLane> (sample); }

    // The sections take this many steps (samples, or pairs) at a time: short parts let the
    // three sections' recursions run side by side.
    static constexpr int partLength = 4;

    // n successive values of a left/right pair (Double2) or of channel 1 (double), in
    // place. Parts that start during a fade go sample by sample; from the first settled one
    // on, each section runs over a part at once (a flat network's one section over all
    // that is left).
    template <typename Value>
    void processRun (Value* run, int n)
    {
        using Lanes = LanesOf<Value>;
        const int settledFrom = fadingParts<Lanes> (run, n, 1);
        Value* const rest = run + settledFrom;
        const int length = n - settledFrom;
        if (endsInTwoPureGains())
        {
            filterSectionRun<Lanes, 2> (currentSteps[0], states[0], rest, length);
            flatTail (rest, length, 1);
            return;
        }
        for (int i = 0; i < length; i += partLength)
        {
            const int part = std::min (partLength, length - i);
            filterSectionRun<Lanes, 2> (currentSteps[0], states[0], rest + i, part);
            filterSectionRun<Lanes, 2> (currentSteps[1], states[1], rest + i, part);
            filterSectionRun<Lanes, 1> (currentSteps[2], states[2], rest + i, part);
        }
    }

    // n pairs of successive values, each pair in two steps at once between fades: the
    // same filter with a recursion half as long per sample, its rounding tied to the
    // pairs, so a caller keeps the same pairing whatever its block sizes. Only the first
    // value of each pair receives its output (the caller keeps no other); the second is
    // left as it is or not, whichever costs less. Parts as in processRun.
    template <typename Value>
    void processPairsKeepingFirst (Value* run, int pairs)
    {
        using Lanes = LanesOf<Value>;
        const int settledFrom = fadingParts<Lanes> (run, pairs, 2);
        Value* const rest = run + 2 * settledFrom;
        const int length = pairs - settledFrom;
        if (endsInTwoPureGains())
        {
            filterSectionPairs<Lanes, 2, PairOutputs::firstOnly> (currentSteps[0], states[0], rest, length);
            flatTail (rest, 2 * length, 2);
            return;
        }
        for (int i = 0; i < length; i += partLength)
        {
            const int part = std::min (partLength, length - i);
            filterSectionPairs<Lanes, 2, PairOutputs::both> (currentSteps[0], states[0], rest + 2 * i, part);
            filterSectionPairs<Lanes, 2, PairOutputs::both> (currentSteps[1], states[1], rest + 2 * i, part);
            filterSectionPairs<Lanes, 1, PairOutputs::firstOnly> (currentSteps[2], states[2], rest + 2 * i, part);
        }
    }

    // The cascade faded in, or running alone once the fade is over.
    SectionParameters currentCoeffs[cascadeSectionCount] {};
    // The cascade faded out.
    SectionParameters previousCoeffs[cascadeSectionCount] {};
    // Both channels' states of each cascade (see SectionState).
    SectionState states[cascadeSectionCount] {};
    SectionState previousStates[cascadeSectionCount] {};
    // Samples of the running fade already done; rampLength when none runs.
    int16_t rampCount = 0;
    bool firstUpdate = true;
    // A prototype that arrived during a fade and waits for its end.
    bool targetWaiting = false;
    AnalogPrototype<order> waitingPrototype {};
    int32_t rampLength = 2048;
    double rampLengthAsDouble = 2048.0;

protected:
    void setRampLength (int32_t length);
    void applyPrototype (const AnalogPrototype<order>& prototype);

private:
    template <typename Lanes>
    void process (typename Lanes::Value& x)
    {
        if (! fadeRunning())
        {
            filterCascade<Lanes> (currentSteps, states, x);
            return;
        }
        const double weight = fadeStep();
        typename Lanes::Value old = x;
        filterCascade<Lanes> (previousSteps, previousStates, old);
        filterCascade<Lanes> (currentSteps, states, x);
        x = old + (x - old) * weight;
    }

    template <typename Lanes>
    static void filterCascade (const SectionStep* sections, SectionState* sectionStates,
                               typename Lanes::Value& sample)
    {
        filterSection<Lanes, 2> (sections[0], sectionStates[0], sample);
        filterSection<Lanes, 2> (sections[1], sectionStates[1], sample);
        filterSection<Lanes, 1> (sections[2], sectionStates[2], sample);
    }

    template <typename Lanes, int sectionOrder>
    static void filterSection (const SectionStep& section, SectionState& state, typename Lanes::Value& sample)
    {
        filterSectionRun<Lanes, sectionOrder> (section, state, &sample, 1);
    }

    template <typename Lanes, int sectionOrder>
    static void filterSectionRun (const SectionStep& section, SectionState& state, typename Lanes::Value* run, int n)
    {
        if (section.pureGain)
        {
            for (int i = 0; i < n; ++i)
                run[i] *= section.inToOut;
        }
        else if constexpr (sectionOrder == 2)
            filterSecondOrder<Lanes> (section, state, run, n);
        else
            filterFirstOrder<Lanes> (section, state, run, n);
    }

    template <typename Lanes, int sectionOrder, PairOutputs outputs>
    static void filterSectionPairs (const SectionStep& section, SectionState& state, typename Lanes::Value* run,
                                    int pairs)
    {
        if (section.pureGain)
        {
            const int step = outputs == PairOutputs::both ? 1 : 2;
            for (int i = 0; i < 2 * pairs; i += step)
                run[i] *= section.inToOut;
        }
        else if constexpr (sectionOrder == 2)
            filterSecondOrderPairs<Lanes, outputs> (section, state, run, pairs);
        else
            filterFirstOrderPairs<Lanes, outputs> (section, state, run, pairs);
    }

    // The last two sections are pure gains, as in a flat network.
    bool endsInTwoPureGains() const { return currentSteps[1].pureGain && currentSteps[2].pureGain; }

    // Those two sections over every stride-th of n values in one pass, each value times the
    // one gain and then the other.
    template <typename Value>
    void flatTail (Value* run, int n, int stride) const
    {
        const double first = currentSteps[1].inToOut, second = currentSteps[2].inToOut;
        for (int i = 0; i < n; i += stride)
            run[i] = run[i] * first * second;
    }

    // The parts of n steps (each of stepSamples samples) that start while a fade runs,
    // sample by sample; returns the steps they took. Once a part starts with no fade
    // running, none starts before the end of the call: a waiting target has either started
    // one at a part's start or been found unusable.
    template <typename Lanes>
    int fadingParts (typename Lanes::Value* run, int n, int stepSamples)
    {
        int step = 0;
        for (; step < n && fadeRunning(); step += partLength)
        {
            const int end = std::min (n, step + partLength) * stepSamples;
            for (int i = step * stepSamples; i < end; ++i)
                process<Lanes> (run[i]);
        }
        return std::min (step, n);
    }

    // Advances the fade; returns the weight of the new cascade for this sample.
    double fadeStep()
    {
        ++rampCount;
        return rampCount / rampLengthAsDouble;
    }

    // Starts the fade to a waiting target once the previous fade is over.
    bool fadeRunning()
    {
        if (rampCount < rampLength)
            return true;
        return targetWaiting && startFade();
    }

    // Designs the waiting prototype's cascade and fades to it; false if it
    // gives no stable cascade.
    bool startFade();

    // The steps of currentCoeffs and previousCoeffs.
    SectionStep currentSteps[cascadeSectionCount] {};
    SectionStep previousSteps[cascadeSectionCount] {};
};
