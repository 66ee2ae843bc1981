#pragma once

#include "dsp/StereoLanes.h"
#include "dsp/ModuleBase.h"

// One-pole high-pass from the bilinear transform with a pre-warped cutoff (-3.01 dB
// exactly at the cutoff). Removes the offset that the saturation curve creates.
class OrvaneHighPass final : public ModuleBase
{
public:
    OrvaneHighPass();

    // Stores the cutoff and computes the coefficients for the current sample rate.
    void setCutoff (float hz);

    void clearState() override;
    // Cutoff and coefficients to zero: a pass-through.
    void resetCoefficients() override;

    void processStereo (double& left, double& right) override
    {
        const Double2 y = filter (Double2 { left, right });
        left = y[0];
        right = y[1];
    }
    void processMono (double& sample) override { sample = filter (sample); }

    // One step on a left/right pair (Double2) or on the first channel (double).
    template <typename Value>
    Value filter (Value x)
    {
        filter (&x, 1);
        return x;
    }

    // n successive values in place, the integrator in a register over the run.
    template <typename Value>
    void filter (Value* run, int n)
    {
        using Lanes = LanesOf<Value>;
        Value integrator = Lanes::load (state);
        for (int i = 0; i < n; ++i)
        {
            Value& x = run[i];
            const Value lowPass = (x * g + integrator) * gInverse;
            // Run with flush-to-zero (see ScopedFlushToZero): after a loud signal the
            // decaying integrator would otherwise stall on a subnormal value for good.
            integrator = (x - lowPass) * g + lowPass;
            x = x - lowPass;
        }
        Lanes::store (state, integrator);
    }

    float cutoff = 0.0f;
    double g = 0.0;
    double gInverse = 0.0;

private:
    alignas (16) double state[2]; // integrator of [left, right]
};
