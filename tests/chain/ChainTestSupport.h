#pragma once

#include "chain/OrvanePtc.h"

#include <cmath>
#include <vector>

// Stages and settings a test starts the chain at: the host rate, the three switches and
// the equaliser values.
struct ChainSetup
{
    float rate = 44100.0f;
    bool meqOn = false;
    bool eqpOn = false;
    bool saturationOn = false;
    ChainParameterBlock::Values values {};
};

// The chain at its rate and the setup's setting, as the processor starts it after
// prepare-to-play.
inline void prepare (OrvanePtc& chain, const ChainSetup& setup)
{
    using namespace ChainParameterBlock;
    Values values = setup.values;
    values[meqOn] = setup.meqOn ? 1.0f : 0.0f;
    values[eqpOn] = setup.eqpOn ? 1.0f : 0.0f;
    values[saturationOn] = setup.saturationOn ? 1.0f : 0.0f;
    chain.setSampleRate (setup.rate);
    chain.start (values);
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
