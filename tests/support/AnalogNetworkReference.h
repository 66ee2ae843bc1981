// What the equalisers' analog networks are checked with, by the models' own tests and by the
// end-to-end tests of the built plug-in: the program equaliser's controls as one value, and
// the network's response at the frequency the bilinear transform maps to a given one.
#pragma once

#include "dsp/PultecEqp1a.h"

#include <cmath>
#include <complex>

namespace uma::test
{
using Complex = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// The program equaliser's eight controls.
struct ProgramControls
{
    float lowFrequency, lowBoost, lowAtten, highBoostFrequency, highBoost, bandwidth, highAttenFrequency, highAtten;
};

inline void setProgramControls (PultecEqp1a& eq, const ProgramControls& c)
{
    eq.setLowFrequency (c.lowFrequency);
    eq.setLowBoost (c.lowBoost);
    eq.setLowAtten (c.lowAtten);
    eq.setHighBoostFrequency (c.highBoostFrequency);
    eq.setHighBoost (c.highBoost);
    eq.setBandwidth (c.bandwidth);
    eq.setHighAttenFrequency (c.highAttenFrequency);
    eq.setHighAtten (c.highAtten);
}

// Value of a polynomial given in ascending powers at s.
inline Complex evaluate (const double* c, int order, Complex s)
{
    Complex result = 0.0;
    for (int i = order; i >= 0; --i)
        result = result * s + c[i];
    return result;
}

// The analog frequency (rad/s) that the unwarped bilinear transform maps to
// digital frequency hz at the given rate.
inline double warpedAnalogFrequency (double hz, double rate)
{
    return 2.0 * rate * std::tan (pi * hz / rate);
}
} // namespace uma::test
