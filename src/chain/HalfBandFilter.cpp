#include "chain/HalfBandFilter.h"

#include <algorithm>
#include <cstring>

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

// The stereo run written once on four lanes, both channels' branches A and then both
// channels' branches B, so that a sample's four outputs are its frame of four as they
// stand. Compiled for AVX each operation is one instruction; compiled for plain x86-64
// the compiler splits it into two SSE2 halves. Each lane takes the very steps of the
// one-channel run, and no target here has FMA, so no product and sum are contracted:
// both give the one-channel results bit for bit.
struct HalfBandFilter::StereoRun
{
    [[gnu::always_inline]] static inline void run (HalfBandFilter& left, HalfBandFilter& right, const float* xLeft,
                                                   const float* xRight, int n, double* frames)
    {
        left.markSamples (xLeft, n);
        right.markSamples (xRight, n);
        Phase& leftPhase = left.phases[left.current];
        Phase& rightPhase = right.phases[right.current];
        Double4 c[sectionsPerBranch], outputs[sectionsPerBranch];
        for (int k = 0; k < sectionsPerBranch; ++k)
        {
            const Double2 a = coefficients[k], l = leftPhase.outputs[k], r = rightPhase.outputs[k];
            c[k] = Double4 { a[0], a[0], a[1], a[1] };
            outputs[k] = Double4 { l[0], r[0], l[1], r[1] };
        }
        Double4 input = { leftPhase.input, rightPhase.input, leftPhase.input, rightPhase.input };
        // A sample's section outputs go into one set while the other holds the previous
        // sample's; taking two samples per turn, the sets swap roles with no copying.
        Double4 others[sectionsPerBranch];
        // Sample i in, `in` holding the last input and then this one.
        const auto step = [&] (int i, Double4& in, const Double4* last, Double4* next)
        {
            const Float2 doubled = Float2 { xLeft[i], xRight[i] } * 2.0f;
            const Double2 pair = __builtin_convertvector(doubled, Double2);
            Double4 value = __builtin_shufflevector (pair, pair, 0, 1, 0, 1);
            Double4 sectionInput = in;
            in = value;
            for (int k = 0; k < sectionsPerBranch; ++k)
            {
                next[k] = c[k] * (value - last[k]) + sectionInput;
                sectionInput = last[k];
                value = next[k];
            }
        };
        const auto store = [frames] (int i, const Double4& frame)
        { std::memcpy (frames + 4 * i, &frame, sizeof frame); };
        // Added to the first sample's outputs of A; B's delayed output is exactly 0 (its
        // phase is silent), as is A's after the first sample.
        const Double4 previous = { left.previousBranchB, right.previousBranchB, 0.0, 0.0 };
        step (0, input, outputs, others);
        store (0, (others[sectionsPerBranch - 1] + previous) * 0.5);
        int i = 1;
        for (; i + 2 <= n; i += 2)
        {
            step (i, input, others, outputs);
            store (i, outputs[sectionsPerBranch - 1] * 0.5);
            step (i + 1, input, outputs, others);
            store (i + 1, others[sectionsPerBranch - 1] * 0.5);
        }
        if (i < n)
        {
            step (i, input, others, outputs);
            store (i, outputs[sectionsPerBranch - 1] * 0.5);
        }
        else
            std::copy (others, others + sectionsPerBranch, outputs);
        for (int k = 0; k < sectionsPerBranch; ++k)
        {
            leftPhase.outputs[k] = Double2 { outputs[k][0], outputs[k][2] };
            rightPhase.outputs[k] = Double2 { outputs[k][1], outputs[k][3] };
        }
        leftPhase.input = input[0];
        rightPhase.input = input[1];
        left.previousBranchB = 0.0;
        right.previousBranchB = 0.0;
    }

    static void runSse2 (HalfBandFilter& left, HalfBandFilter& right, const float* xLeft, const float* xRight, int n,
                         double* frames)
    {
        run (left, right, xLeft, xRight, n, frames);
    }

    [[gnu::target ("avx")]] static void runAvx (HalfBandFilter& left, HalfBandFilter& right, const float* xLeft,
                                                const float* xRight, int n, double* frames)
    {
        run (left, right, xLeft, xRight, n, frames);
    }
};

void HalfBandFilter::interpolateStereoRun (InstructionSet instructions, HalfBandFilter& left, HalfBandFilter& right,
                                           const float* xLeft, const float* xRight, int n, double* frames)
{
    if (n <= 0)
        return;
    // A zero phase that has seen signal (only after process() calls) runs channel by channel.
    if (! left.zeroPhaseSilent() || ! right.zeroPhaseSilent())
    {
        left.interpolateRun (xLeft, n, frames, frames + 2, 4);
        right.interpolateRun (xRight, n, frames + 1, frames + 3, 4);
    }
    else if (instructions == InstructionSet::avx)
        StereoRun::runAvx (left, right, xLeft, xRight, n, frames);
    else
        StereoRun::runSse2 (left, right, xLeft, xRight, n, frames);
}
