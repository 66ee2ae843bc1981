#pragma once

#include "dsp/AnalogPrototypeFilter.h"
#include "dsp/RampLength.h"

// Second-order analog prototype. A finished ramp stays on the accumulated sum
// of its steps.
class SZBase2x : public AnalogPrototypeFilter<2>
{
public:
    void setSampleRate (float rate) override
    {
        DspBase::setSampleRate (rate);
        setRampLength (rampLengthForRate (rate, 1024));
    }

    void processStereo (double& left, double& right) override
    {
        advanceRamp();
        filterStereo (left, right);
    }

    void processMono (double& sample) override
    {
        advanceRamp();
        filter<MonoLane> (sample);
    }
};
