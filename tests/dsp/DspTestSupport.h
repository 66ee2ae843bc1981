#pragma once

#include "dsp/AnalogPrototypeFilter.h"
#include "dsp/CascadeDesign.h"
#include "dsp/PultecEqp1a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <complex>

namespace dsptest
{
using Complex = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// Passes when actual rounds to expected at the given number of significant
// digits (half a unit in the last digit, plus a hair for the rounding of the
// reference itself).
inline ::testing::AssertionResult matchesSignificantDigits (double actual, double expected, int digits = 10)
{
    const double magnitude = std::pow (10.0, std::floor (std::log10 (std::abs (expected))) - (digits - 1));
    const double tolerance = 0.5 * magnitude * (1.0 + 1e-6);
    if (std::abs (actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << std::setprecision (15) << actual << " vs expected " << expected
                                         << " (tolerance " << tolerance << ")";
}

// Digital H(e^{j omega}) of a coefficient set with normalised a0.
template <int Order>
Complex digitalResponse (const CoefficientSet<Order>& c, double omega)
{
    Complex numerator = c.b[0], denominator = 1.0;
    for (int k = 1; k <= Order; ++k)
    {
        const Complex zk = std::polar (1.0, -omega * k);
        numerator += c.b[k] * zk;
        denominator += c.a[k] * zk;
    }
    return numerator / denominator;
}

// The digital filter (a0 = 1) of one cascade section: its analog factor in
// p = s / K mapped by the bilinear transform at K = 1 (rate 0.5).
inline CoefficientSet<2> digitalSection (const SectionParameters& c, int order)
{
    const double g = c.g;
    const double secondDen[] = { g * g, c.k * g, 1.0 }, secondNum[] = { c.lowPass * g * g, c.bandPass * g, c.highPass };
    const double firstDen[] = { g, 1.0, 0.0 }, firstNum[] = { c.lowPass * g, c.highPass, 0.0 };
    const double* den = order == 2 ? secondDen : firstDen;
    const double* num = order == 2 ? secondNum : firstNum;
    const double a0 = bilinearCoefficient (den, order, 0, 0.5);
    CoefficientSet<2> set {};
    set.a[0] = 1.0;
    for (int k = 1; k <= 2; ++k)
        set.a[k] = bilinearCoefficient (den, order, k, 0.5) / a0;
    for (int k = 0; k <= 2; ++k)
        set.b[k] = bilinearCoefficient (num, order, k, 0.5) / a0;
    return set;
}

// The fifth-order digital filter that the cascade multiplies out to.
inline CoefficientSet<5> multipliedOut (const SectionParameters* sections)
{
    double a[7] = { 1.0 }, b[7] = { 1.0 };
    for (int s = 0; s < cascadeSectionCount; ++s)
    {
        const CoefficientSet<2> section = digitalSection (sections[s], cascadeSectionOrders[s]);
        double nextA[7] = {}, nextB[7] = {};
        for (int i = 0; i + 2 < 7; ++i)
            for (int k = 0; k <= 2; ++k)
            {
                nextA[i + k] += a[i] * section.a[k];
                nextB[i + k] += b[i] * section.b[k];
            }
        std::copy (nextA, nextA + 7, a);
        std::copy (nextB, nextB + 7, b);
    }
    CoefficientSet<5> product {};
    std::copy (a, a + 6, product.a);
    std::copy (b, b + 6, product.b);
    return product;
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

// Runs a model's ramp to its end on silence.
template <class Module>
void runSilence (Module& module, int samples)
{
    for (int i = 0; i < samples; ++i)
    {
        double left = 0.0, right = 0.0;
        module.processStereo (left, right);
    }
}

// Discrete-time Fourier transform of a module's impulse response at omega:
// checks the running filter against its coefficients.
template <class Module>
Complex impulseResponseAt (Module& module, double omega, int length)
{
    Complex sum = 0.0;
    for (int n = 0; n < length; ++n)
    {
        double sample = (n == 0) ? 1.0 : 0.0;
        module.processMono (sample);
        sum += sample * std::polar (1.0, -omega * n);
    }
    return sum;
}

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
} // namespace dsptest
