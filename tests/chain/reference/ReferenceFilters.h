#pragma once

// The pieces of the plain reference chain: each recursion written straight from its
// equations, one sample of one channel per call, in double precision. Only the design of
// the equalisers' coefficients is taken from the models; everything that runs here
// (recursions, coefficient ramps, cascade fades, rate conversion, curve, stage fades) is
// written again, without lanes, runs, steps solved ahead or shortcuts.

#include "dsp/AnalogPrototypeFilter.h"
#include "dsp/CascadeDesign.h"
#include "dsp/PultecEqp1a.h"

#include <array>
#include <cstddef>

namespace reference
{

// Two branches of six all-pass sections y[n] = c (x[n] - y[n-2]) + x[n-2]; the output
// averages branch A with branch B one sample late.
class HalfBand
{
public:
    double process (double input);

private:
    struct Section
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        double run (double c, double x);
    };
    std::array<Section, 6> branchA {}, branchB {};
    double previousB = 0.0;
};

// Direct form I of order N: y = sum b(k) x[n-k] - sum a(k) y[n-k], every tap written out.
template <int Order>
class DirectForm
{
public:
    DirectForm (const double (&numerator)[Order + 1], const double (&denominator)[Order + 1]);
    double process (double x);
    void clear();

private:
    double b[Order + 1];
    double a[Order + 1];
    double xs[Order + 1] {};
    double ys[Order + 1] {};
};

DirectForm<14> upsampler2x();
DirectForm<15> upsampler4x();

// A shelf and its exact inverse (numerator and denominator exchanged), each a plain
// direct-form-I biquad on its own state.
class Shelf
{
public:
    void design (bool highShelf, double hz, double q, double gainDb, double rate);
    double emphasise (double x) { return emphasis.run (x); }
    double deemphasise (double x) { return inverse.run (x); }
    void clear();

private:
    struct Biquad
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        double run (double x);
    };
    Biquad emphasis, inverse;
};

// One-pole high-pass from a trapezoidal integrator with the cutoff pre-warped.
class OnePoleHighPass
{
public:
    void design (double hz, double rate);
    double process (double x);
    void clear() { state = 0.0; }

private:
    double gain = 0.0;
    double state = 0.0;
};

// The curve as written: the Pade approximant of tanh (0.3 v) clipped to +-1, then the
// fundamental with its second and third Chebyshev harmonics, scaled by 2.7.
double saturate (double v);

// A second-order section of the mid-range equaliser: the model's target coefficients,
// reached by a linear per-sample ramp of the direct-form coefficients that lands on the
// target (with the poles and zeros of a flat section dropped), then direct form I.
class RampedBiquad
{
public:
    void setRampLength (int length) { rampLength = length; }
    void resetCoefficients();
    void clear() { history = {}; }
    // The first target after resetCoefficients applies at once.
    void moveTo (const CoefficientSet<2>& target, bool flat);
    // Stereo runs both channels on one ramp step.
    void process (double* samples, int channels);

private:
    CoefficientSet<2> target {}, current {}, step {};
    bool flat = false;
    bool first = true;
    int rampLength = 32;
    int rampCount = 0;
    struct History
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };
    std::array<History, 2> history {};
};

// The program equaliser's cascade of state-variable sections (two second-order ones
// and a first-order one) as the model runs it: a new design crossfades from the running
// cascade to a new one that takes over the states of corresponding sections; a design
// arriving during a fade waits for its end.
class FadingCascade
{
public:
    void setRampLength (int length) { rampLength = length; }
    void resetCoefficients();
    void clear();
    void moveTo (const AnalogPrototype<5>& prototype, double rate);
    // Stereo runs both channels on one fade step.
    void process (double* samples, int channels);

private:
    struct State
    {
        double s1 = 0.0, s2 = 0.0;
    };
    using Sections = std::array<SectionParameters, cascadeSectionCount>;
    using States = std::array<std::array<State, 2>, cascadeSectionCount>;

    static double runCascade (const Sections& sections, std::array<State, 2>* states, int channel, double x);
    bool startFade();

    Sections current {}, previous {};
    States states {}, previousStates {};
    AnalogPrototype<5> waiting {};
    double waitingRate = 0.0;
    bool targetWaiting = false;
    bool first = true;
    int rampLength = 32;
    int rampCount = 0;
};

// A stage's crossfade between its input and its output: position walks to the target
// in `length` advances; at either end it stops at the end of the block.
struct Fade
{
    int length = 220;
    double position = 0.0;
    double target = 0.0;
    double step = 0.0;
    bool running = false;
    int count = 0;
    bool first = true;

    void rewind();
    void start();
    // Returns true when the stage has faded out at the end of the block.
    bool advance (bool lastOfBlock);
    double mix (double dry, double wet) const { return dry + position * (wet - dry); }
};

} // namespace reference
