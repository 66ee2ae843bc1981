#pragma once

#include "dsp/StereoLanes.h"

#include <type_traits>

// One section of the fifth-order cascade: a state-variable filter with
// trapezoidal integrators. With p = s / (2 rate), the bilinear transform's
// variable, a second-order section is
//   H(p) = (highPass p^2 + bandPass g p + lowPass g^2) / (p^2 + k g p + g^2)
// and a first-order one H(p) = (highPass p + lowPass g) / (p + g), so each
// runs exactly the bilinear transform of its analog factor. Its states are
// the integrators' contents, of the size of the signal at any pole
// frequency, so a section can take over the state of a similar one; and its
// parameters stay well conditioned for poles far below the sample rate,
// where direct-form coefficients crowd near their limits.
struct SectionParameters
{
    double g;                           // pole frequency in p
    double k;                           // damping, 1 / Q; 0 in the first-order section
    double highPass, bandPass, lowPass; // output mix; bandPass is 0 in the first-order section
};

// Contents of the two integrators (the first-order section uses s1 only) for both
// channels, interleaved [channel 1, channel 2] so that a stereo step runs both in one
// register and a mono step uses channel 1 alone.
struct SectionState
{
    alignas (16) double s1[2];
    alignas (16) double s2[2];
};

// A section's step, worked out once from its parameters: the integrators' new contents
// and the output as sums of products of the input and the old contents. Solving the
// implicit loop ahead like this leaves a recursion of one product and two sums per
// sample instead of a chain through both integrators. With L = 1 / (1 + g (k + g)), the
// loop's highPass output h = L (x - (k + g) s1 - s2) and bandPass output s1 + g h give
//   s1' = s1 + 2 g h,   s2' = s2 + 2 g (s1 + g h),
// and in the first-order section, with its lowPass output s1 + g (x - s1) / (1 + g),
//   s1' = s1 + 2 g (x - s1) / (1 + g).
// Each new state is its old value plus a change from products with coefficients of the
// size of g: no coefficient crowds near 1 for poles far below the sample rate.
//
// Two steps at once, x0 then x1, halve the recursion per sample once more: with E the
// matrix of the changes above and n their input column, the states move by
// (2E + E^2) s + (n + E n) x0 + n x1 over both steps, again small coefficients.
struct SectionStep
{
    double inToS1, s1ToS1, s2ToS1;    // change of s1
    double inToS2, s1ToS2, s2ToS2;    // change of s2
    double inToOut, s1ToOut, s2ToOut; // output
    // Flat section: the output is inToOut times the input and the state stays at rest.
    bool pureGain;

    struct TwoSteps
    {
        double in0ToS1, in1ToS1, s1ToS1, s2ToS1; // change of s1 over both steps
        double in0ToS2, in1ToS2, s1ToS2, s2ToS2; // change of s2 over both steps
    };
    TwoSteps twice;
};

inline SectionStep singleStep (const SectionParameters& c, bool pureGain, int order)
{
    if (pureGain)
        return { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, c.lowPass, 0.0, 0.0, true, {} };
    if (order == 1)
    {
        const double share = c.g / (1.0 + c.g); // of x - s1 in the lowPass output
        const double lowPassOfS1 = 1.0 / (1.0 + c.g);
        return { 2.0 * share,
                 -2.0 * share,
                 0.0,
                 0.0,
                 0.0,
                 0.0,
                 c.highPass + (c.lowPass - c.highPass) * share,
                 (c.lowPass - c.highPass) * lowPassOfS1,
                 0.0,
                 false,
                 {} };
    }
    const double kg = c.k + c.g;
    const double loop = 1.0 / (1.0 + c.g * kg);
    const double twoGL = 2.0 * c.g * loop;
    const double twoGGL = twoGL * c.g;
    // The output is mix h + (bandPass + g lowPass) s1 + lowPass s2, mix = the highPass
    // output's total weight.
    const double mix = c.highPass + c.g * (c.bandPass + c.g * c.lowPass);
    const double inToOut = mix * loop;
    return { twoGL, -twoGL * kg, -twoGL, twoGGL, twoGL, -twoGGL, inToOut, c.bandPass + c.g * c.lowPass - inToOut * kg, c.lowPass - inToOut, false, {} };
}

inline SectionStep::TwoSteps twoSteps (const SectionStep& c)
{
    const double e11 = c.s1ToS1, e12 = c.s2ToS1, e21 = c.s1ToS2, e22 = c.s2ToS2;
    const double n1 = c.inToS1, n2 = c.inToS2;
    return { n1 + (e11 * n1 + e12 * n2), n1, 2.0 * e11 + (e11 * e11 + e12 * e21), 2.0 * e12 + (e11 * e12 + e12 * e22),
             n2 + (e21 * n1 + e22 * n2), n2, 2.0 * e21 + (e21 * e11 + e22 * e21), 2.0 * e22 + (e21 * e12 + e22 * e22) };
}

inline SectionStep sectionStep (const SectionParameters& c, bool pureGain, int order)
{
    SectionStep step = singleStep (c, pureGain, order);
    step.twice = twoSteps (step);
    return step;
}

// Successive values of a left/right pair (Lanes = StereoLanes) or of channel 1
// (MonoLane), in place; the state stays in registers over the run.
template <typename Lanes>
inline void filterSecondOrder (const SectionStep& c, SectionState& state, typename Lanes::Value* run, int n)
{
    using Value = typename Lanes::Value;
    Value s1 = Lanes::load (state.s1), s2 = Lanes::load (state.s2);
    for (int i = 0; i < n; ++i)
    {
        const Value x = run[i];
        const Value newS1 = (s1 + c.inToS1 * x) + (c.s1ToS1 * s1 + c.s2ToS1 * s2);
        const Value newS2 = (s2 + c.inToS2 * x) + (c.s1ToS2 * s1 + c.s2ToS2 * s2);
        run[i] = c.inToOut * x + (c.s1ToOut * s1 + c.s2ToOut * s2);
        s1 = newS1;
        s2 = newS2;
    }
    Lanes::store (state.s1, s1);
    Lanes::store (state.s2, s2);
}

template <typename Lanes>
inline void filterFirstOrder (const SectionStep& c, SectionState& state, typename Lanes::Value* run, int n)
{
    using Value = typename Lanes::Value;
    Value s1 = Lanes::load (state.s1);
    for (int i = 0; i < n; ++i)
    {
        const Value x = run[i];
        run[i] = c.inToOut * x + c.s1ToOut * s1;
        s1 = (s1 + c.inToS1 * x) + c.s1ToS1 * s1;
    }
    Lanes::store (state.s1, s1);
}

// Which outputs of a pair a section's run gives: both, or the first alone where the
// second is of no further use (the last section of a filter whose caller keeps only the
// first of each pair). With firstOnly the second value of each pair is left as it came.
enum class PairOutputs
{
    both,
    firstOnly
};

template <PairOutputs outputs>
inline void filterSecondOrderStereoPairs (const SectionStep& c, SectionState& state, Double2* run, int pairs);

// n pairs of successive values, each pair in two steps at once (see SectionStep): the
// outputs of both (or of the first alone), the state carried over the pair.
template <typename Lanes, PairOutputs outputs = PairOutputs::both>
inline void filterSecondOrderPairs (const SectionStep& c, SectionState& state, typename Lanes::Value* run, int pairs)
{
    using Value = typename Lanes::Value;
    if constexpr (std::is_same_v<Lanes, StereoLanes>)
        filterSecondOrderStereoPairs<outputs> (c, state, run, pairs);
    else
    {
        const SectionStep::TwoSteps& t = c.twice;
        Value s1 = Lanes::load (state.s1), s2 = Lanes::load (state.s2);
        for (int i = 0; i < 2 * pairs; i += 2)
        {
            const Value x0 = run[i], x1 = run[i + 1];
            run[i] = c.inToOut * x0 + (c.s1ToOut * s1 + c.s2ToOut * s2);
            if constexpr (outputs == PairOutputs::both)
            {
                const Value halfS1 = (s1 + c.inToS1 * x0) + (c.s1ToS1 * s1 + c.s2ToS1 * s2);
                const Value halfS2 = (s2 + c.inToS2 * x0) + (c.s1ToS2 * s1 + c.s2ToS2 * s2);
                run[i + 1] = c.inToOut * x1 + (c.s1ToOut * halfS1 + c.s2ToOut * halfS2);
            }
            const Value newS1 = (s1 + (t.in0ToS1 * x0 + t.in1ToS1 * x1)) + (t.s1ToS1 * s1 + t.s2ToS1 * s2);
            const Value newS2 = (s2 + (t.in0ToS2 * x0 + t.in1ToS2 * x1)) + (t.s1ToS2 * s1 + t.s2ToS2 * s2);
            s1 = newS1;
            s2 = newS2;
        }
        Lanes::store (state.s1, s1);
        Lanes::store (state.s2, s2);
    }
}

template <typename Lanes, PairOutputs outputs = PairOutputs::both>
inline void filterFirstOrderPairs (const SectionStep& c, SectionState& state, typename Lanes::Value* run, int pairs)
{
    using Value = typename Lanes::Value;
    const SectionStep::TwoSteps& t = c.twice;
    Value s1 = Lanes::load (state.s1);
    for (int i = 0; i < 2 * pairs; i += 2)
    {
        const Value x0 = run[i], x1 = run[i + 1];
        run[i] = c.inToOut * x0 + c.s1ToOut * s1;
        if constexpr (outputs == PairOutputs::both)
        {
            const Value halfS1 = (s1 + c.inToS1 * x0) + c.s1ToS1 * s1;
            run[i + 1] = c.inToOut * x1 + c.s1ToOut * halfS1;
        }
        s1 = (s1 + (t.in0ToS1 * x0 + t.in1ToS1 * x1)) + t.s1ToS1 * s1;
    }
    Lanes::store (state.s1, s1);
}

// A stereo second-order section keeps both its states in one four-lane vector,
// {s1 left, s1 right, s2 left, s2 right}: one product then serves both states' updates,
// each lane taking the same steps in the same order as the two-lane form above. No
// four-lane value crosses a call, whose passing would differ between instruction sets.
namespace stateVector
{
// The s1 half plus the s2 half.
inline Double2 sumOfHalves (const Double4& v)
{
    return __builtin_shufflevector (v, v, 0, 1) + __builtin_shufflevector (v, v, 2, 3);
}

// Lanes 0 and 1.
inline Double2 firstHalf (const Double4& v)
{
    return __builtin_shufflevector (v, v, 0, 1);
}

inline void store (SectionState& state, const Double4& v)
{
    StereoLanes::store (state.s1, __builtin_shufflevector (v, v, 0, 1));
    StereoLanes::store (state.s2, __builtin_shufflevector (v, v, 2, 3));
}
} // namespace stateVector

template <>
inline void filterSecondOrder<StereoLanes> (const SectionStep& c, SectionState& state, Double2* run, int n)
{
    const Double4 inToS = { c.inToS1, c.inToS1, c.inToS2, c.inToS2 };
    const Double4 s1ToS = { c.s1ToS1, c.s1ToS1, c.s1ToS2, c.s1ToS2 };
    const Double4 s2ToS = { c.s2ToS1, c.s2ToS1, c.s2ToS2, c.s2ToS2 };
    const Double4 toOut = { c.s1ToOut, c.s1ToOut, c.s2ToOut, c.s2ToOut };
    Double4 s = { state.s1[0], state.s1[1], state.s2[0], state.s2[1] };
    for (int i = 0; i < n; ++i)
    {
        const Double2 x = run[i];
        const Double4 xTwice = __builtin_shufflevector (x, x, 0, 1, 0, 1);
        const Double4 s1 = __builtin_shufflevector (s, s, 0, 1, 0, 1), s2 = __builtin_shufflevector (s, s, 2, 3, 2, 3);
        const Double4 newS = (s + inToS * xTwice) + (s1ToS * s1 + s2ToS * s2);
        run[i] = c.inToOut * x + stateVector::sumOfHalves (toOut * s);
        s = newS;
    }
    stateVector::store (state, s);
}

// The stereo pairs: a partial specialisation is not allowed for a function, so the generic
// form hands stereo runs on to this one, on one four-lane state as filterSecondOrder does.
template <PairOutputs outputs>
inline void filterSecondOrderStereoPairs (const SectionStep& c, SectionState& state, Double2* run, int pairs)
{
    const SectionStep::TwoSteps& t = c.twice;
    const Double4 in0ToS = { t.in0ToS1, t.in0ToS1, t.in0ToS2, t.in0ToS2 };
    const Double4 in1ToS = { t.in1ToS1, t.in1ToS1, t.in1ToS2, t.in1ToS2 };
    const double inToOut = c.inToOut;
    if constexpr (outputs == PairOutputs::both)
    {
        const Double4 inToS = { c.inToS1, c.inToS1, c.inToS2, c.inToS2 };
        const Double4 s1ToS = { c.s1ToS1, c.s1ToS1, c.s1ToS2, c.s1ToS2 };
        const Double4 s2ToS = { c.s2ToS1, c.s2ToS1, c.s2ToS2, c.s2ToS2 };
        const Double4 toOut = { c.s1ToOut, c.s1ToOut, c.s2ToOut, c.s2ToOut };
        const Double4 s1ToSTwice = { t.s1ToS1, t.s1ToS1, t.s1ToS2, t.s1ToS2 };
        const Double4 s2ToSTwice = { t.s2ToS1, t.s2ToS1, t.s2ToS2, t.s2ToS2 };
        Double4 s = { state.s1[0], state.s1[1], state.s2[0], state.s2[1] };
        for (int i = 0; i < 2 * pairs; i += 2)
        {
            const Double2 x0 = run[i], x1 = run[i + 1];
            const Double4 x0Twice = __builtin_shufflevector (x0, x0, 0, 1, 0, 1);
            const Double4 x1Twice = __builtin_shufflevector (x1, x1, 0, 1, 0, 1);
            const Double4 s1 = __builtin_shufflevector (s, s, 0, 1, 0, 1);
            const Double4 s2 = __builtin_shufflevector (s, s, 2, 3, 2, 3);
            const Double4 half = (s + inToS * x0Twice) + (s1ToS * s1 + s2ToS * s2);
            run[i] = inToOut * x0 + stateVector::sumOfHalves (toOut * s);
            run[i + 1] = inToOut * x1 + stateVector::sumOfHalves (toOut * half);
            s = (s + (in0ToS * x0Twice + in1ToS * x1Twice)) + (s1ToSTwice * s1 + s2ToSTwice * s2);
        }
        stateVector::store (state, s);
    }
    else
    {
        // Only the first output: the recursion is all that each pair waits on, and it is
        // shortened by keeping each state twice over, s1 as {s1 left, s1 right, s1 left,
        // s1 right} and s2 likewise, each updated there directly, so that no shuffle between
        // lanes lies on it. Lanes 0 and 1 take the very steps of the form above.
        const Double4 s1ToS1Twice = { t.s1ToS1, t.s1ToS1, t.s1ToS1, t.s1ToS1 };
        const Double4 s2ToS1Twice = { t.s2ToS1, t.s2ToS1, t.s2ToS1, t.s2ToS1 };
        const Double4 s1ToS2Twice = { t.s1ToS2, t.s1ToS2, t.s1ToS2, t.s1ToS2 };
        const Double4 s2ToS2Twice = { t.s2ToS2, t.s2ToS2, t.s2ToS2, t.s2ToS2 };
        const double s1ToOut = c.s1ToOut, s2ToOut = c.s2ToOut;
        Double4 s1 = { state.s1[0], state.s1[1], state.s1[0], state.s1[1] };
        Double4 s2 = { state.s2[0], state.s2[1], state.s2[0], state.s2[1] };
        for (int i = 0; i < 2 * pairs; i += 2)
        {
            const Double2 x0 = run[i], x1 = run[i + 1];
            const Double4 x0Twice = __builtin_shufflevector (x0, x0, 0, 1, 0, 1);
            const Double4 x1Twice = __builtin_shufflevector (x1, x1, 0, 1, 0, 1);
            run[i] = inToOut * x0 + (s1ToOut * stateVector::firstHalf (s1) + s2ToOut * stateVector::firstHalf (s2));
            const Double4 inputs = in0ToS * x0Twice + in1ToS * x1Twice;
            const Double4 newS1 = (s1 + __builtin_shufflevector (inputs, inputs, 0, 1, 0, 1))
                                  + (s1ToS1Twice * s1 + s2ToS1Twice * s2);
            const Double4 newS2 = (s2 + __builtin_shufflevector (inputs, inputs, 2, 3, 2, 3))
                                  + (s1ToS2Twice * s1 + s2ToS2Twice * s2);
            s1 = newS1;
            s2 = newS2;
        }
        StereoLanes::store (state.s1, stateVector::firstHalf (s1));
        StereoLanes::store (state.s2, stateVector::firstHalf (s2));
    }
}
