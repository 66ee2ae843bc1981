#include "chain/OrvanePtc.h"
#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <gtest/gtest.h>

#include <cmath>

// What the make-up gains achieve: with every amount at 0 the passive networks are flat,
// and the gain in front of each stage lifts that flat loss back to about 0 dB.
namespace
{

template <typename Model>
double flatGain (Model& model)
{
    model.setSampleRate (88200.0f);
    const auto prototype = model.analogPrototype();
    return prototype.numerator[0] / prototype.denominator[0];
}

double decibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

// 1000/3500 x 2500/3010 x 5100/15100 = 0.0801491, which 12.4767 would make up exactly.
TEST (MakeUpGain, LeavesTheFlatMidRangeStageAtUnity)
{
    PultecMeq5Low low;
    PultecMeq5Mid mid;
    PultecMeq5High high;
    const double stage = OrvanePtc::meqMakeUpGain * flatGain (low) * flatGain (mid) * flatGain (high);
    EXPECT_NEAR (decibels (stage), -0.0012, 0.0001);
}

// The flat program equaliser passes 0.0763564 at every selector position and bandwidth,
// which 13.0965 would make up exactly.
TEST (MakeUpGain, LeavesTheFlatProgramEqualiserAtUnity)
{
    for (float selector : { 0.0f, 0.5f, 1.0f })
    {
        PultecEqp1a program;
        program.lowFrequency = selector;
        program.highBoostFrequency = selector;
        program.bandwidth = selector;
        program.highAttenFrequency = selector;
        EXPECT_NEAR (decibels (OrvanePtc::eqpMakeUpGain * flatGain (program)), 0.0023, 0.0001) << selector;
    }
}

} // namespace
