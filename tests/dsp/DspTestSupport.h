#pragma once

#include "AnalogNetworkReference.h"
#include "dsp/AnalogPrototypeFilter.h"
#include "dsp/CascadeDesign.h"
#include "dsp/PultecEqp1a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace dsptest
{
using uma::test::Complex;
using uma::test::evaluate;
using uma::test::pi;
using uma::test::ProgramControls;
using uma::test::setProgramControls;
using uma::test::warpedAnalogFrequency;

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
} // namespace dsptest
