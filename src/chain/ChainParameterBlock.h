#pragma once

// Entries of the chain's parameter block: three stage switches and fourteen equaliser
// settings, normalised as the processor holds them. The order is the chain's own, not
// the processor's parameter order.
namespace ChainParameterBlock {

enum Index : int {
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

}  // namespace ChainParameterBlock
