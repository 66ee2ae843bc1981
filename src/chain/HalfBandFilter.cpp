#include "chain/HalfBandFilter.h"

void HalfBandFilter::clear()
{
    for (Phase& phase : phases)
    {
        for (Double2& output : phase.outputs)
            output = Double2 { 0.0, 0.0 };
        phase.input = 0.0;
        phase.silent = true;
    }
    current = 0;
    previousBranchB = 0.0;
}

void HalfBandFilter::markSamples (const float* x, int n)
{
    Phase& phase = phases[current];
    for (int i = 0; i < n && phase.silent; ++i)
        phase.silent = x[i] == 0.0f;
}

namespace
{

// Both branches of both channels side by side: left A, left B, right A, right B.
typedef double Double4 __attribute__ ((vector_size (32)));

} // namespace

// The stereo run written once on four lanes. Compiled for AVX each operation is one
// instruction; compiled for plain x86-64 the compiler splits it into two SSE2 halves,
// which are the very operations of the one-channel run. No target here has FMA, so no
// product and sum are contracted and both give the one-channel results bit for bit.
struct HalfBandFilter::StereoRun
{
    [[gnu::always_inline]] static inline void run (HalfBandFilter& left, HalfBandFilter& right, const float* xLeft,
                                                   const float* xRight, int n, double* u0, double* u1)
    {
        left.markSamples (xLeft, n);
        right.markSamples (xRight, n);
        Phase& leftPhase = left.phases[left.current];
        Phase& rightPhase = right.phases[right.current];
        Double4 c[sectionsPerBranch], outputs[sectionsPerBranch];
        for (int k = 0; k < sectionsPerBranch; ++k)
        {
            const Double2 a = coefficients[k], l = leftPhase.outputs[k], r = rightPhase.outputs[k];
            c[k] = Double4 { a[0], a[1], a[0], a[1] };
            outputs[k] = Double4 { l[0], l[1], r[0], r[1] };
        }
        Double4 input = { leftPhase.input, leftPhase.input, rightPhase.input, rightPhase.input };
        // Added to the outputs of A; B's delayed output is exactly 0 (its phase is silent).
        Double4 previous = { left.previousBranchB, 0.0, right.previousBranchB, 0.0 };
        for (int i = 0; i < n; ++i)
        {
            const double doubledLeft = 2.0f * xLeft[i], doubledRight = 2.0f * xRight[i];
            Double4 value = { doubledLeft, doubledLeft, doubledRight, doubledRight };
            Double4 sectionInput = input;
            input = value;
            for (int k = 0; k < sectionsPerBranch; ++k)
            {
                const Double4 y = c[k] * (value - outputs[k]) + sectionInput;
                sectionInput = outputs[k];
                outputs[k] = y;
                value = y;
            }
            const Double4 sum = (value + previous) * 0.5;
            previous = Double4 {};
            u0[2 * i] = sum[0];
            u0[2 * i + 1] = sum[2];
            u1[2 * i] = sum[1];
            u1[2 * i + 1] = sum[3];
        }
        for (int k = 0; k < sectionsPerBranch; ++k)
        {
            leftPhase.outputs[k] = Double2 { outputs[k][0], outputs[k][1] };
            rightPhase.outputs[k] = Double2 { outputs[k][2], outputs[k][3] };
        }
        leftPhase.input = input[0];
        rightPhase.input = input[2];
        left.previousBranchB = 0.0;
        right.previousBranchB = 0.0;
    }

    static void runSse2 (HalfBandFilter& left, HalfBandFilter& right, const float* xLeft, const float* xRight, int n,
                         double* u0, double* u1)
    {
        run (left, right, xLeft, xRight, n, u0, u1);
    }

    [[gnu::target ("avx")]] static void runAvx (HalfBandFilter& left, HalfBandFilter& right, const float* xLeft,
                                                const float* xRight, int n, double* u0, double* u1)
    {
        run (left, right, xLeft, xRight, n, u0, u1);
    }
};

void HalfBandFilter::interpolateStereoRun (InstructionSet instructions, HalfBandFilter& left, HalfBandFilter& right,
                                           const float* xLeft, const float* xRight, int n, double* u0, double* u1)
{
    if (n <= 0)
        return;
    // A zero phase that has seen signal (only after process() calls) runs channel by channel.
    if (! left.zeroPhaseSilent() || ! right.zeroPhaseSilent())
    {
        left.interpolateRun (xLeft, n, u0, u1, 2);
        right.interpolateRun (xRight, n, u0 + 1, u1 + 1, 2);
    }
    else if (instructions == InstructionSet::avx)
        StereoRun::runAvx (left, right, xLeft, xRight, n, u0, u1);
    else
        StereoRun::runSse2 (left, right, xLeft, xRight, n, u0, u1);
}
