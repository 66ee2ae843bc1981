#pragma once

#include "dsp/InstructionSet.h"
#include "dsp/StereoLanes.h"

// Twelfth-order polyphase IIR half-band low-pass for one channel: two branches of six
// all-pass sections y[n] = c (x[n] - y[n-2]) + x[n-2], averaged with the second branch
// delayed by one sample. Used to interpolate the chain input to twice the host rate.
//
// Every section looks back exactly two samples, so even and odd samples run through
// two independent sets of state (phases). Both branches see the same input and run
// side by side in one SIMD register, branch A in the first lane, branch B in the second.
class HalfBandFilter
{
public:
    HalfBandFilter() { clear(); }

    double process (double input);

    // Interpolation by two: feeds 2x (formed in single precision) and then a zero.
    void interpolate (float x, double& u0, double& u1) { interpolateRun (&x, 1, &u0, &u1, 1); }

    // The same for n successive samples, the state in registers over the run; u0[i * stride]
    // and u1[i * stride] receive sample i's pair, so a stereo run can fill interleaved frames.
    void interpolateRun (const float* x, int n, double* u0, double* u1, int stride);

    // Both channels of a stereo block at once, sample i's pairs as one frame of four,
    // frames[4i ... 4i + 3] = u0 left, u0 right, u1 left, u1 right: like
    // left.interpolateRun (xLeft, n, frames, frames + 2, 4) and
    // right.interpolateRun (xRight, n, frames + 1, frames + 3, 4), with the same results.
    // Both channels' branches lie in one four-lane register: one instruction each on AVX
    // (only where avxAvailable()), two on SSE2.
    static void interpolateStereoRun (InstructionSet instructions, HalfBandFilter& left, HalfBandFilter& right,
                                      const float* xLeft, const float* xRight, int n, double* frames);

    void clear();

    static constexpr int sectionsPerBranch = 6;

    // Section coefficients of branches A and B, section by section. The elliptic half-band
    // design of tools/design/design_filters.py (transition band 0.49 to 0.51 of Nyquist):
    // flat within 2e-10 dB up to 0.49, -3.01 dB at 0.5, 103.9 dB down from 0.51 on; poles
    // within radius 0.9939. Two entries of branch A differ from the design (third section
    // by 2.7e-7, fourth by 9.6e-13), which costs 0.5 of the design's 104.5 dB of rejection.
    static constexpr Double2 coefficients[sectionsPerBranch] = {
        { 0.036681502163648017, 0.13654762463195771 },
        { 0.2746317593794541, 0.42313861743656667 },
        { 0.5610989697879195, 0.6775400499741616 },
        { 0.769741833862266, 0.839889624849638 },
        { 0.8922608180038789, 0.9315419599631839 },
        { 0.962094548378084, 0.9878163707328971 }
    };

private:
    struct Phase
    {
        // Last outputs of the sections of branches A and B; a section's last input is
        // the previous section's last output, the first one's is `input`.
        Double2 outputs[sectionsPerBranch];
        double input;
        // Only zeros have entered this phase since the last clear, so all of it is zero.
        bool silent;
    };

    // Runs x through both branches of a phase; returns the outputs of A and B.
    static Double2 runPhase (Phase& phase, double x);

    // Whether the phase that takes the zeros of an interpolation has only ever seen zeros,
    // so that it may be left out.
    bool zeroPhaseSilent() const { return phases[current ^ 1].silent; }
    // Clears the silent mark of the phase that takes the samples if one of x[0 .. n-1] is
    // not zero.
    void markSamples (const float* x, int n);

    struct StereoRun;

    Phase phases[2];
    int current;
    double previousBranchB;
};

inline Double2 HalfBandFilter::runPhase (Phase& phase, double x)
{
    Double2 value = { x, x };
    Double2 sectionInput = { phase.input, phase.input };
    for (int k = 0; k < sectionsPerBranch; ++k)
    {
        const Double2 y = coefficients[k] * (value - phase.outputs[k]) + sectionInput;
        sectionInput = phase.outputs[k];
        phase.outputs[k] = y;
        value = y;
    }
    phase.input = x;
    return value;
}

inline double HalfBandFilter::process (double x)
{
    Phase& phase = phases[current];
    const Double2 branches = runPhase (phase, x);
    const double output = (branches[0] + previousBranchB) * 0.5;
    previousBranchB = branches[1];
    phase.silent = phase.silent && x == 0.0;
    current ^= 1;
    return output;
}

inline void HalfBandFilter::interpolateRun (const float* x, int n, double* u0, double* u1, int stride)
{
    int i = 0;
    for (; i < n && ! zeroPhaseSilent(); ++i)
    {
        u0[i * stride] = process (2.0f * x[i]);
        u1[i * stride] = process (0.0);
    }
    if (i == n)
        return;

    // The zeros go into a phase that has only ever seen zeros, and it stays so: both of its
    // branches give exactly 0, so only the first phase needs computing.
    markSamples (x + i, n - i);
    Phase phase = phases[current];
    double previous = previousBranchB;
    for (; i < n; ++i)
    {
        const Double2 branches = runPhase (phase, 2.0f * x[i]);
        u0[i * stride] = (branches[0] + previous) * 0.5;
        u1[i * stride] = (0.0 + branches[1]) * 0.5;
        previous = 0.0;
    }
    phases[current] = phase;
    previousBranchB = previous;
}
