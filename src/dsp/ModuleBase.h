#pragma once

#include "dsp/DspBase.h"

// A module filters one sample (or one stereo pair) per call, in place, in
// double precision. Both channels share coefficients but keep their own history.
// Recursions do not flush tiny values themselves: run modules under a
// ScopedFlushToZero (dsp/FlushToZero.h), as the chain does, or decaying signals end up on slow
// subnormal numbers.
class ModuleBase : public DspBase
{
public:
    // Advances any coefficient ramp once, then filters both channels.
    virtual void processStereo (double& left, double& right) = 0;
    // Filters the first channel only; advances the same ramp as processStereo.
    virtual void processMono (double& sample) = 0;
};
