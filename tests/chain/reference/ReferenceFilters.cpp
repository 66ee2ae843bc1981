/*
 * Implements the reference building blocks: a polyphase half-band upsampler, direct-form filters
 * for the saturation's resampling, cookbook shelves with exact inverses, a one-pole high-pass, the
 * saturation curve, a linearly ramped biquad, a crossfading cascade of state-variable sections and
 * the stage fade. The biquad and the cascade follow a first call that jumps and later calls that
 * move toward a new target over rampLength samples. The cascade keeps the old sections running in
 * parallel while it fades to the new ones.
 */
#include "reference/ReferenceFilters.h"

#include <algorithm>
#include <cmath>

namespace reference
{

// The fixed tables are written here again from the filters' published coefficients, so
// that a changed table in the chain shows as a difference.
namespace
{
constexpr double branchACoefficients[6] = { 0.036681502163648017, 0.2746317593794541, 0.5610989697879195,
                                            0.769741833862266, 0.8922608180038789, 0.962094548378084 };
constexpr double branchBCoefficients[6] = { 0.13654762463195771, 0.42313861743656667, 0.6775400499741616,
                                            0.839889624849638, 0.9315419599631839, 0.9878163707328971 };

constexpr double numerator2x[15] = { 0.00228320314424757, 0.0104022564523014, 0.0326651898064719, 0.0738828422128532,
                                     0.134697772104626, 0.202262793238286, 0.256757701856597, 0.277564345169864,
                                     0.256757701856597, 0.202262793238286, 0.134697772104626, 0.0738828422128532,
                                     0.0326651898064719, 0.0104022564523014, 0.00228320314424757 };
constexpr double denominator2x[15] = { 1.0,
                                       -2.94838710999826,
                                       7.91930421745835,
                                       -13.6366838756675,
                                       20.4407576900808,
                                       -23.9703564766095,
                                       24.3175194406467,
                                       -20.334639597259,
                                       14.5427963216161,
                                       -8.60204020404092,
                                       4.22090478347242,
                                       -1.64763973368689,
                                       0.49164186431698,
                                       -0.100757458523794,
                                       0.0110480009951121 };
constexpr double numerator4x[16] = { 0.000133886445546638, -0.00072940493374975, 0.00224187933728392, -0.00458803975531573,
                                     0.00693206172610851, -0.00777362071039186, 0.00621672801454279, -0.00235411042444469,
                                     -0.00235411042444469, 0.00621672801454279, -0.00777362071039186, 0.00693206172610851,
                                     -0.00458803975531573, 0.00224187933728392, -0.00072940493374975, 0.000133886445546638 };
constexpr double denominator4x[16] = { 1.0,
                                       -10.6297283117038,
                                       54.6905709145593,
                                       -179.9399941626,
                                       422.216453784336,
                                       -746.882396357365,
                                       1027.39306218948,
                                       -1117.76106976387,
                                       968.860993674569,
                                       -668.628015289808,
                                       364.210128249404,
                                       -153.7310020977,
                                       48.6658415218735,
                                       -10.9079058361976,
                                       1.54814153205503,
                                       -0.104921287635143 };

// How far apart two sections' poles and mixes are, g on a log scale; a new section takes
// over the share 1 - distance / 0.5 (at least none) of the state of the one it replaces.
double distance (const SectionParameters& x, const SectionParameters& y)
{
    // A g at or below zero on either side makes the distance 1000, so no state is carried over.
    // Example: g 1.0 against 1.1 with equal mixes gives about 0.095, and a carry of about 0.81.
    const double poleShift = x.g > 0.0 && y.g > 0.0 ? std::abs (std::log (x.g / y.g)) : 1.0e3;
    return poleShift + std::abs (x.k - y.k) + std::abs (x.highPass - y.highPass) + std::abs (x.bandPass - y.bandPass)
           + std::abs (x.lowPass - y.lowPass);
}
constexpr double carryRange = 0.5;
} // namespace

double HalfBand::Section::run (double c, double x)
{
    // A first-order allpass in z^-2: it uses the input and output from two samples back, so each
    // branch runs at half the rate.
    const double y = c * (x - y2) + x2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

double HalfBand::process (double input)
{
    double a = input;
    for (std::size_t k = 0; k < branchA.size(); ++k)
        a = branchA[k].run (branchACoefficients[k], a);
    // Branch B's output enters one sample late; averaging it with branch A's current output gives
    // the half-band response.
    const double output = (a + previousB) * 0.5;
    double b = input;
    for (std::size_t k = 0; k < branchB.size(); ++k)
        b = branchB[k].run (branchBCoefficients[k], b);
    previousB = b;
    return output;
}

template <int Order>
DirectForm<Order>::DirectForm (const double (&numerator)[Order + 1], const double (&denominator)[Order + 1])
{
    std::copy (numerator, numerator + Order + 1, b);
    std::copy (denominator, denominator + Order + 1, a);
}

template <int Order>
double DirectForm<Order>::process (double x)
{
    // xs[0] holds the newest input and xs[k] the input k samples back; ys[0] holds the previous
    // output.
    std::copy_backward (xs, xs + Order, xs + Order + 1);
    xs[0] = x;
    double y = 0.0;
    for (int k = 0; k <= Order; ++k)
        y += b[k] * xs[k];
    // a[0] is never read, so the denominator must already be normalised to a leading 1.0, as both
    // tables are.
    for (int k = 1; k <= Order; ++k)
        y -= a[k] * ys[k - 1];
    std::copy_backward (ys, ys + Order - 1, ys + Order);
    ys[0] = y;
    return y;
}

template <int Order>
void DirectForm<Order>::clear()
{
    std::fill (xs, xs + Order + 1, 0.0);
    std::fill (ys, ys + Order + 1, 0.0);
}

// The template's members are defined in this file, so these two orders must be instantiated here
// for the chain to link.
template class DirectForm<14>;
template class DirectForm<15>;

DirectForm<14> upsampler2x() { return DirectForm<14> (numerator2x, denominator2x); }
DirectForm<15> upsampler4x() { return DirectForm<15> (numerator4x, denominator4x); }

double Shelf::Biquad::run (double x)
{
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// The shelves of the Audio EQ Cookbook.
void Shelf::design (bool highShelf, double hz, double q, double gainDb, double rate)
{
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = 2.0 * M_PI * hz / rate;
    const double cs = std::cos (w0);
    // beta is sqrt(A) * sin(w0) / q, the cookbook's 2 * sqrt(A) * alpha with alpha = sin(w0) /
    // (2q). A = 10^(gainDb / 40), so +6 dB gives A ≈ 1.995.
    const double beta = std::sqrt (A) / q * std::sin (w0);
    double b0, b1, b2, a0, a1, a2;
    if (! highShelf)
    {
        b0 = A * ((A + 1.0) - (A - 1.0) * cs + beta);
        b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cs);
        b2 = A * ((A + 1.0) - (A - 1.0) * cs - beta);
        a0 = (A + 1.0) + (A - 1.0) * cs + beta;
        a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cs);
        a2 = (A + 1.0) + (A - 1.0) * cs - beta;
    }
    else
    {
        b0 = A * ((A + 1.0) + (A - 1.0) * cs + beta);
        b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cs);
        b2 = A * ((A + 1.0) + (A - 1.0) * cs - beta);
        a0 = (A + 1.0) - (A - 1.0) * cs + beta;
        a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cs);
        a2 = (A + 1.0) - (A - 1.0) * cs - beta;
    }
    emphasis.b0 = b0 / a0;
    emphasis.b1 = b1 / a0;
    emphasis.b2 = b2 / a0;
    emphasis.a1 = a1 / a0;
    emphasis.a2 = a2 / a0;
    // The inverse swaps numerator and denominator and normalises by b0, so deemphasise undoes
    // emphasise exactly in the linear case; b0 must not be zero.
    inverse.b0 = a0 / b0;
    inverse.b1 = a1 / b0;
    inverse.b2 = a2 / b0;
    inverse.a1 = b1 / b0;
    inverse.a2 = b2 / b0;
}

void Shelf::clear()
{
    emphasis.x1 = emphasis.x2 = emphasis.y1 = emphasis.y2 = 0.0;
    inverse.x1 = inverse.x2 = inverse.y1 = inverse.y2 = 0.0;
}

void OnePoleHighPass::design (double hz, double rate)
{
    // The trapezoidal one-pole: g = tan(pi * hz / rate), about 1.78e-4 for 10 Hz at 176400 Hz.
    const double g = std::tan (M_PI * hz / rate);
    gain = g / (1.0 + g);
}

double OnePoleHighPass::process (double x)
{
    const double v = (x - state) * gain;
    const double lowPass = v + state;
    state = lowPass + v;
    // Returning the input minus the low-pass gives the high-pass from the same state.
    return x - lowPass;
}

double saturate (double v)
{
    // The input is scaled by 0.3, so the hard branch starts at |v| = 16.67; below that, the clamp
    // catches the range where the rational curve passes 1.
    const double u = 0.3 * v;
    double t;
    if (std::abs (u) >= 5.0) // far beyond the point where the approximant passes 1
        t = u > 0.0 ? 1.0 : -1.0;
    else
    {
        const double s = u * u;
        t = u * (((s + 378.0) * s + 17325.0) * s + 135135.0) / (((28.0 * s + 3150.0) * s + 62370.0) * s + 135135.0);
        t = std::clamp (t, -1.0, 1.0);
    }
    // A sum of t and the Chebyshev terms T2 = 2t² - 1 and T3 = 4t³ - 3t. The final -0.1 cancels
    // the +0.1 that -0.1 * T2 gives at t = 0, so zero maps to zero. t = 1 gives 2.7 * (0.8 -
    // 0.0562...) ≈ 2.0082 and t = -1 gives 2.7 * (-1.2 + 0.0562...) ≈ -3.0882, which are the two
    // clip limits.
    return 2.7 * (t - 0.1 * (2.0 * t * t - 1.0) - 0.05623413251903491 * (4.0 * t * t * t - 3.0 * t) - 0.1);
}

void RampedBiquad::resetCoefficients()
{
    target = current = step = CoefficientSet<2> {};
    // With first set, the next moveTo sets current to the target and ramps by zero steps.
    first = true;
    rampCount = 0;
}

void RampedBiquad::moveTo (const CoefficientSet<2>& newTarget, bool isFlat)
{
    target = newTarget;
    flat = isFlat;
    if (first)
    {
        current = target;
        first = false;
    }
    rampCount = 0;
    for (int k = 0; k <= 2; ++k)
    {
        // Linear steps per coefficient: a change of 0.32 over a rampLength of 32 moves 0.01 per
        // sample.
        step.a[k] = (target.a[k] - current.a[k]) / rampLength;
        step.b[k] = (target.b[k] - current.b[k]) / rampLength;
    }
}

void RampedBiquad::process (double* samples, int channels)
{
    if (rampCount < rampLength)
    {
        ++rampCount;
        // a[0] is not stepped, because the difference equation never reads it.
        for (int k = 1; k <= 2; ++k)
            current.a[k] += step.a[k];
        for (int k = 0; k <= 2; ++k)
            current.b[k] += step.b[k];
        if (rampCount == rampLength)
        {
            // The last step snaps to the target so that the rounding of the repeated additions
            // does not remain.
            current = target;
            if (flat)
                current.a[1] = current.a[2] = current.b[1] = current.b[2] = 0.0;
        }
    }
    for (int channel = 0; channel < channels; ++channel)
    {
        History& h = history[static_cast<std::size_t> (channel)];
        const double x = samples[channel];
        const double y = current.b[0] * x + current.b[1] * h.x1 + current.b[2] * h.x2 - current.a[1] * h.y1 - current.a[2] * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        samples[channel] = y;
    }
}

void FadingCascade::resetCoefficients()
{
    current = previous = Sections {};
    first = true;
    targetWaiting = false;
    rampCount = 0;
}

void FadingCascade::clear()
{
    states = previousStates = States {};
}

void FadingCascade::moveTo (const AnalogPrototype<5>& prototype, double rate)
{
    waiting = prototype;
    waitingRate = rate;
    targetWaiting = true;
    // The first design jumps with no fade: rampCount is set to rampLength. If the design fails,
    // first stays set and targetWaiting is false, so the next moveTo tries again.
    if (first)
    {
        targetWaiting = false;
        Sections designed;
        if (! designCascade (prototype.denominator, prototype.numerator, rate, designed.data()))
            return;
        current = designed;
        for (int s = 0; s < cascadeSectionCount; ++s)
            if (isPureGain (current[static_cast<std::size_t> (s)]))
                states[static_cast<std::size_t> (s)] = {};
        first = false;
        rampCount = rampLength;
        return;
    }
    // During a fade only the newest target is kept in waiting; process starts it once the running
    // fade ends.
    if (rampCount >= rampLength)
        startFade();
}

bool FadingCascade::startFade()
{
    targetWaiting = false;
    Sections designed;
    if (! designCascade (waiting.denominator, waiting.numerator, waitingRate, designed.data()))
        return false;
    // Swaps the first two new sections if that pairs each with a nearer old section, so that more
    // state is carried over.
    if (distance (designed[0], current[1]) + distance (designed[1], current[0])
        < distance (designed[0], current[0]) + distance (designed[1], current[1]))
        std::swap (designed[0], designed[1]);
    previous = current;
    previousStates = states;
    for (std::size_t s = 0; s < designed.size(); ++s)
    {
        // carry is 1 for identical sections, falls linearly, and is 0 from a distance of 0.5 on.
        // Pure-gain sections keep no state at all.
        const double carry = std::max (0.0, 1.0 - distance (designed[s], previous[s]) / carryRange);
        for (State& state : states[s])
        {
            state.s1 *= carry;
            state.s2 *= carry;
        }
        if (isPureGain (designed[s]))
            states[s] = {};
    }
    // previous and previousStates keep the old cascade running alongside the new one for the
    // crossfade.
    current = designed;
    rampCount = 0;
    return true;
}

// Each section straight from its trapezoidal state-variable equations: the high-pass
// output from the implicit loop, then band-pass and low-pass, then the integrators.
double FadingCascade::runCascade (const Sections& sections, std::array<State, 2>* sectionStates, int channel, double x)
{
    for (std::size_t s = 0; s < sections.size(); ++s)
    {
        const SectionParameters& c = sections[s];
        State& state = sectionStates[s][static_cast<std::size_t> (channel)];
        if (isPureGain (c))
        {
            // A pure-gain section only scales by its low-pass mix and leaves its state untouched.
            x *= c.lowPass;
            continue;
        }
        if (cascadeSectionOrders[s] == 2)
        {
            // The implicit loop is solved in closed form: the denominator 1 + g(k + g) removes the
            // feedback of the same-sample output.
            const double highPass = (x - (c.k + c.g) * state.s1 - state.s2) / (1.0 + c.g * (c.k + c.g));
            const double bandPass = c.g * highPass + state.s1;
            const double lowPass = c.g * bandPass + state.s2;
            state.s1 = bandPass + c.g * highPass;
            state.s2 = lowPass + c.g * bandPass;
            x = c.highPass * highPass + c.bandPass * bandPass + c.lowPass * lowPass;
        }
        else
        {
            const double v = c.g * (x - state.s1) / (1.0 + c.g);
            const double lowPass = v + state.s1;
            state.s1 = lowPass + v;
            x = c.highPass * (x - lowPass) + c.lowPass * lowPass;
        }
    }
    return x;
}

void FadingCascade::process (double* samples, int channels)
{
    // A target that waited during the last fade starts once that fade has ended.
    if (rampCount >= rampLength && targetWaiting)
        startFade();
    if (rampCount >= rampLength)
    {
        for (int channel = 0; channel < channels; ++channel)
            samples[channel] = runCascade (current, states.data(), channel, samples[channel]);
        return;
    }
    ++rampCount;
    // The weight rises by 1 / rampLength per sample and ends at exactly 1: with 32, the first
    // sample is 1/32 new and the 32nd fully new.
    const double weight = static_cast<double> (rampCount) / rampLength;
    for (int channel = 0; channel < channels; ++channel)
    {
        // Both cascades read the same input, each with its own state, so the old one keeps
        // producing output until its weight falls to zero.
        const double old = runCascade (previous, previousStates.data(), channel, samples[channel]);
        const double fresh = runCascade (current, states.data(), channel, samples[channel]);
        samples[channel] = (1.0 - weight) * old + weight * fresh;
    }
}

void Fade::rewind()
{
    count = 0;
    position = 0.0;
    step = 0.0;
    first = true;
}

void Fade::start()
{
    count = 0;
    running = true;
    // The step spreads the distance to the target evenly over length advances: 0.5 to 0 over 4
    // gives -0.125.
    step = (target - position) / length;
}

bool Fade::advance (bool lastOfBlock)
{
    if (count < length)
    {
        ++count;
        position += step;
        // The last step lands on the target exactly rather than on an accumulated sum.
        if (count == length)
            position = target;
    }
    // Within 1e-15 of a bound the position snaps to it and stops stepping; running is cleared only
    // on the last frame of a block, so a block never changes mode midway.
    if (position > 0.999999999999999)
    {
        position = 1.0;
        count = length;
        if (lastOfBlock)
            running = false;
    }
    if (position <= 1e-15)
    {
        position = 0.0;
        count = length;
        if (lastOfBlock)
        {
            running = false;
            // Only this case returns true, which is the caller's signal to deactivate the stage.
            return true;
        }
    }
    return false;
}

} // namespace reference
