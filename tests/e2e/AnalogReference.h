// What the plug-in should measure with one equaliser stage on: the stage's
// analog network, as the equaliser models build it from their controls, times
// the chain's make-up gain, evaluated at the analog frequency that the
// unwarped bilinear transform at the equalisers' own rate maps to a given
// frequency.
#pragma once

#include "AnalogNetworkReference.h"
#include "PluginUnderTest.h"

#include <vector>

namespace uma::e2e
{

using test::Complex;
using test::ProgramControls;

// The mid-range equaliser's six controls, as normalised host values.
struct MidRangeControls
{
    float lowFreq, lowPeak, midFreq, midDip, highFreq, highPeak;
};

// The rate the equalisers run at: twice the host rate below 68100 Hz.
double equaliserRate (double hostRate);

// Host settings with only this stage on (saturation off) and its controls set.
std::vector<Setting> stageAloneSettings (const MidRangeControls& controls);
std::vector<Setting> stageAloneSettings (const ProgramControls& controls);

// The stage's network with its make-up gain at the warped frequency of hz.
Complex analogResponse (const MidRangeControls& controls, double hostRate, double hz);
Complex analogResponse (const ProgramControls& controls, double hostRate, double hz);

} // namespace uma::e2e
