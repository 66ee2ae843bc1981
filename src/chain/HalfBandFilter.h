#pragma once

#include "chain/FlushTiny.h"

// Twelfth-order polyphase IIR half-band low-pass for one channel: two branches of six
// all-pass sections y[n] = c (x[n] - y[n-2]) + x[n-2], averaged with the second branch
// delayed by one sample. Used to interpolate the chain input to twice the host rate.
class HalfBandFilter {
public:
    HalfBandFilter() { clear(); }

    double process(double input);

    // Interpolation by two: feeds 2x (formed in single precision) and then a zero.
    void interpolate(float x, double& u0, double& u1) {
        u0 = process(static_cast<double>(2.0f * x));
        u1 = process(0.0);
    }

    void clear();

    static constexpr int sectionsPerBranch = 6;

private:
    // Each section reads only its input and output from two samples back, and a
    // section's input is the previous section's output, so the history of a branch is
    // the shared filter input plus the outputs of its six sections (newest first).
    struct History {
        double newest;
        double older;
    };

    static double runBranch(const double* coefficients, History* outputs, const History& input,
                            double x);

    History input;
    History branchA[sectionsPerBranch];
    History branchB[sectionsPerBranch];
    double previousBranchB;
};

inline double HalfBandFilter::runBranch(const double* coefficients, History* outputs,
                                        const History& filterInput, double x) {
    History sectionInput = filterInput;
    for (int k = 0; k < sectionsPerBranch; ++k) {
        History& out = outputs[k];
        // Flushed like the other recursions of the chain, so that silence decays to
        // zero instead of into subnormal numbers.
        const double y = flushTiny(coefficients[k] * (x - out.older) + sectionInput.older);
        sectionInput = out;  // this section's old outputs are the next one's old inputs
        out.older = out.newest;
        out.newest = y;
        x = y;
    }
    return x;
}

inline double HalfBandFilter::process(double x) {
    static constexpr double coefficientsA[sectionsPerBranch] = {
        0.036681502163648017, 0.2746317593794541, 0.5610989697879195,
        0.769741833862266,    0.8922608180038789, 0.962094548378084};
    static constexpr double coefficientsB[sectionsPerBranch] = {
        0.13654762463195771, 0.42313861743656667, 0.6775400499741616,
        0.839889624849638,   0.9315419599631839,  0.9878163707328971};

    const double a = runBranch(coefficientsA, branchA, input, x);
    const double output = (a + previousBranchB) * 0.5;
    previousBranchB = runBranch(coefficientsB, branchB, input, x);
    input.older = input.newest;
    input.newest = x;
    return output;
}
