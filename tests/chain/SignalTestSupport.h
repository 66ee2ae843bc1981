#pragma once

#include "dsp/FlushToZero.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

// Magnitude in dB of a linear system at `hz`, from its impulse response (which must have
// decayed within the given length): the discrete-time Fourier transform at one point.
inline double magnitudeDb (const std::vector<double>& impulseResponse, double hz, double rate)
{
    const double w = 2.0 * M_PI * hz / rate;
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < impulseResponse.size(); ++n)
        sum += impulseResponse[n] * std::polar (1.0, -w * static_cast<double> (n));
    return 20.0 * std::log10 (std::abs (sum));
}

// Impulse response of a per-sample process (double in, double out).
template <typename Process>
std::vector<double> impulseResponse (int length, Process&& process)
{
    std::vector<double> response (static_cast<std::size_t> (length));
    for (int n = 0; n < length; ++n)
        response[static_cast<std::size_t> (n)] = process (n == 0 ? 1.0 : 0.0);
    return response;
}

// Runs a per-sample process on a loud signal and then on silence, with flush-to-zero
// set as the chain sets it around every block. What must never happen is a subnormal
// number. Returns the largest output of the silent tail, or infinity as soon as an
// output is subnormal.
template <typename Process>
double silentTailAfterLoudSignal (int silentSamples, Process&& process)
{
    const ScopedFlushToZero flushToZero;
    for (int n = 0; n < 1000; ++n)
        process (n % 7 ? 1e5 : -3e5);
    double largest = 0.0;
    for (int n = 0; n < silentSamples; ++n)
    {
        const double output = process (0.0);
        if (std::fpclassify (output) == FP_SUBNORMAL)
            return std::numeric_limits<double>::infinity();
        if (n >= silentSamples / 2)
            largest = std::max (largest, std::abs (output));
    }
    return largest;
}
