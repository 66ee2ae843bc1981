#pragma once

// Entries of the chain's parameter block: three stage switches and fourteen equaliser
// settings, normalised as the processor holds them. The order is the chain's own, not
// the processor's parameter order.
#include "parameters/ParameterTable.h"

#include <array>

namespace ChainParameterBlock
{

enum Index : int
{
    meqOn = 0,
    meqLowFreq,
    meqLowPeak,
    meqMidFreq,
    meqMidDip,
    meqHighFreq,
    meqHighPeak,
    eqpOn,
    eqpLowFreq,
    eqpLowBoost,
    eqpLowAtten,
    eqpHighBoostFreq,
    eqpHighBoost,
    eqpHighBoostBandwidth,
    eqpHighAttenFreq,
    eqpHighAtten,
    saturationOn,
    size
};

// A complete setting: a value for every entry (an on/off entry is on above 0).
using Values = std::array<float, size>;

// The host parameter each entry carries, by entry.
constexpr uma::ParameterIndex hostParameters[size] = {
    uma::meqOn,
    uma::meqLowFreq,
    uma::meqLowPeak,
    uma::meqMidFreq,
    uma::meqMidDip,
    uma::meqHighFreq,
    uma::meqHighPeak,
    uma::eqpOn,
    uma::eqpLowFreq,
    uma::eqpLowBoost,
    uma::eqpLowAtten,
    uma::eqpHighBoostFreq,
    uma::eqpHighBoost,
    uma::eqpHighBoostBandwidth,
    uma::eqpHighAttenFreq,
    uma::eqpHighAtten,
    uma::saturationOn,
};

} // namespace ChainParameterBlock
