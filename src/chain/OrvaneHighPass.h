#pragma once

#include "chain/StereoLanes.h"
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
        using Lanes = LanesOf<Value>;
        const Value lowPass = (x * g + Lanes::load (state)) * gInverse;
        // Run with flush-to-zero (see ScopedFlushToZero): after a loud signal the
        // decaying integrator would otherwise stall on a subnormal value for good.
        Lanes::store (state, (x - lowPass) * g + lowPass);
        return x - lowPass;
    }

    float cutoff = 0.0f;
    double g = 0.0;
    double gInverse = 0.0;

private:
    alignas (16) double state[2]; // integrator of [left, right]
};
