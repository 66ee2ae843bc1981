/*
 * Sets up the one-pole high-pass with its integrators cleared and its coefficients zeroed until
 * setCutoff computes them.
 */
#include "chain/OrvaneHighPass.h"

#include <cmath>

OrvaneHighPass::OrvaneHighPass()
{
    OrvaneHighPass::clearState();
    OrvaneHighPass::resetCoefficients();
}

void OrvaneHighPass::setCutoff (float hz)
{
    cutoff = hz;
    // Pre-warped gain tan(pi·fc/fs); for example, 10 Hz at 176400 Hz gives about 0.000178.
    g = std::tan (hz * 3.141592653589793 / sampleRate);
    gInverse = 1.0 / (g + 1.0);
}

void OrvaneHighPass::clearState()
{
    state[0] = state[1] = 0.0;
}

void OrvaneHighPass::resetCoefficients()
{
    cutoff = 0.0f;
    g = 0.0;
    gInverse = 0.0;
}
