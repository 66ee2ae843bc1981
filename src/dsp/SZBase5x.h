#pragma once

#include "dsp/AnalogPrototypeFilter.h"
#include "dsp/RampLength.h"

// Fifth-order analog prototype. A finished ramp lands exactly on its target.
class SZBase5x : public AnalogPrototypeFilter<5>
{
public:
    void setSampleRate (float rate) override
    {
        DspBase::setSampleRate (rate);
        setRampLength (rampLengthForRate (rate, 1024));
    }

    void processStereo (double& left, double& right) override
    {
        stepRamp();
        filter (history1, left);
        filter (history2, right);
    }

    void processMono (double& sample) override
    {
        stepRamp();
        filter (history1, sample);
    }

private:
    void stepRamp()
    {
        if (advanceRamp())
            copyTargetToCurrent();
    }
};
