#include "dsp/PolynomialRoots.h"

#include <cmath>
#include <limits>

namespace
{
using Complex = std::complex<double>;
constexpr int maxDegree = 5;
constexpr double epsilon = std::numeric_limits<double>::epsilon();

// p(x) and p'(x) by Horner's scheme.
void evaluate (const Complex* c, int degree, Complex x, Complex& value, Complex& slope)
{
    value = c[degree];
    slope = 0.0;
    for (int j = degree - 1; j >= 0; --j)
    {
        slope = slope * x + value;
        value = value * x + c[j];
    }
}

// Moves x to a root of the polynomial. Laguerre's iteration converges from
// almost anywhere; every tenth step is shortened by a varying fraction, which
// breaks the rare limit cycles.
void laguerre (const Complex* c, int degree, Complex& x)
{
    constexpr int stepsPerCycle = 10;
    constexpr double fractions[] = { 0.5, 0.25, 0.75, 0.13, 0.38, 0.62, 0.88, 1.0 };
    constexpr int maxIterations = stepsPerCycle * 8;
    const double m = degree;

    for (int iteration = 1; iteration <= maxIterations; ++iteration)
    {
        Complex b = c[degree], d = 0.0, f = 0.0;
        double bound = std::abs (b);
        const double size = std::abs (x);
        for (int j = degree - 1; j >= 0; --j)
        {
            f = x * f + d;
            d = x * d + b;
            b = x * b + c[j];
            bound = std::abs (b) + size * bound;
        }
        // Within rounding of the value itself: as close as this precision gets.
        if (std::abs (b) <= bound * epsilon)
            return;

        const Complex g = d / b;
        const Complex g2 = g * g;
        const Complex h = g2 - 2.0 * f / b;
        const Complex root = std::sqrt ((m - 1.0) * (m * h - g2));
        const Complex plus = g + root, minus = g - root;
        const Complex denominator = std::abs (plus) >= std::abs (minus) ? plus : minus;
        const Complex dx = std::abs (denominator) > 0.0 ? m / denominator : std::polar (1.0 + size, double (iteration));
        const Complex next = x - dx;
        if (next == x)
            return;
        if (iteration % stepsPerCycle != 0)
            x = next;
        else
            x -= fractions[iteration / stepsPerCycle - 1] * dx;
    }
}

// A few Newton steps on the full polynomial, each kept only if it lowers |p|:
// removes the error that deflation leaves without ever jumping to another root.
void polish (const Complex* c, int degree, Complex& x)
{
    Complex value, slope;
    evaluate (c, degree, x, value, slope);
    for (int step = 0; step < 4 && std::abs (slope) > 0.0; ++step)
    {
        const Complex next = x - value / slope;
        Complex nextValue, nextSlope;
        evaluate (c, degree, next, nextValue, nextSlope);
        if (! (std::abs (nextValue) < std::abs (value)))
            return;
        x = next;
        value = nextValue;
        slope = nextSlope;
    }
}
} // namespace

void findPolynomialRoots (const double* c, int degree, Complex* roots)
{
    Complex original[maxDegree + 1];
    Complex deflated[maxDegree + 1];
    for (int j = 0; j <= degree; ++j)
        original[j] = deflated[j] = c[j];

    // Starting from 0 finds the smallest roots first, which keeps the
    // deflation (division by x - root) accurate.
    for (int m = degree; m >= 1; --m)
    {
        Complex x = 0.0;
        laguerre (deflated, m, x);
        roots[m - 1] = x;
        Complex carry = deflated[m];
        for (int j = m - 1; j >= 0; --j)
        {
            const Complex next = deflated[j];
            deflated[j] = carry;
            carry = x * carry + next;
        }
    }

    for (int j = 0; j < degree; ++j)
        polish (original, degree, roots[j]);
}
