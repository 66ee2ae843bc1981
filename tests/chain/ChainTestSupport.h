#pragma once

#include "chain/OrvanePtc.h"

#include <cmath>
#include <vector>

// Stages and settings a test brings the chain to, the way the processor does after
// prepare-to-play: rate, reset, every value handed over, coefficients computed, then
// the three switches (which land at once after the reset).
struct ChainSetup
{
    float rate = 44100.0f;
    bool meqOn = false;
    bool eqpOn = false;
    bool saturationOn = false;
    float values[ChainParameterBlock::size] = {};
};

inline void prepare (OrvanePtc& chain, const ChainSetup& setup)
{
    using namespace ChainParameterBlock;
    chain.setSampleRate (setup.rate);
    chain.reset();
    for (int index = 0; index < size; ++index)
        chain.setParameter (index, setup.values[index]);
    chain.setParameter (meqOn, setup.meqOn ? 1.0f : 0.0f);
    chain.setParameter (eqpOn, setup.eqpOn ? 1.0f : 0.0f);
    chain.setParameter (saturationOn, setup.saturationOn ? 1.0f : 0.0f);
    chain.meqLow.updateCoefficients();
    chain.meqMid.updateCoefficients();
    chain.meqHigh.updateCoefficients();
    chain.eqp.updateCoefficients();
    chain.switchSaturationStage();
    chain.switchMeqStage();
    chain.switchEqpStage();
}

// A stage switch as the processor makes it.
inline void switchStage (OrvanePtc& chain, ChainParameterBlock::Index index, bool on)
{
    chain.setParameter (index, on ? 1.0f : 0.0f);
    switch (index)
    {
        case ChainParameterBlock::meqOn: chain.switchMeqStage(); break;
        case ChainParameterBlock::eqpOn: chain.switchEqpStage(); break;
        default: chain.switchSaturationStage(); break;
    }
}

// A test signal with some of everything: two sines and a slow drift.
inline std::vector<float> testSignal (int length, float amplitude = 0.5f)
{
    std::vector<float> signal (static_cast<std::size_t> (length));
    for (int n = 0; n < length; ++n)
        signal[static_cast<std::size_t> (n)] =
            amplitude * static_cast<float> (0.6 * std::sin (0.031 * n) + 0.3 * std::sin (0.77 * n) + 0.1);
    return signal;
}

// Runs a stereo signal through the chain in blocks; the right channel carries the
// inverted signal.
inline void runStereo (OrvanePtc& chain, std::vector<float>& left, std::vector<float>& right, int blockSize)
{
    const int length = static_cast<int> (left.size());
    for (int start = 0; start < length; start += blockSize)
    {
        const int n = std::min (blockSize, length - start);
        chain.processStereoBlock (left.data() + start, right.data() + start, n);
    }
}
