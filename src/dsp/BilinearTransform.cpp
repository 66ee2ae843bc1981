/*
 * Computes each bilinear-transform coefficient from scratch by expanding every term c[i] s^i, with
 * local helpers for factorials and integer powers.
 */
#include "dsp/BilinearTransform.h"

#include <algorithm>

namespace
{
double factorial (int n)
{
    double result = 1.0;
    for (int i = 2; i <= n; ++i)
        result *= i;
    return result;
}

// base^exponent by repeated squaring.
double integerPower (double base, int exponent)
{
    double result = 1.0;
    while (exponent > 0)
    {
        if ((exponent & 1) != 0)
            result *= base;
        base *= base;
        exponent >>= 1;
    }
    return result;
}
} // namespace

double bilinearCoefficient (const double* c, int order, int k, double rate)
{
    if (order < 0 || k < 0 || k > order)
        return 0.0;

    const double K = 2.0 * rate;
    double zk = 0.0;

    for (int i = 0; i <= order; ++i)
    {
        // Coefficient of z^-k in (1 - z^-1)^i (1 + z^-1)^(order - i).
        double expansion = 0.0;
        // j only runs where every factorial argument is non-negative: j ≤ i, j ≤ k and k - j ≤
        // order - i.
        for (int j = std::max (0, i + k - order); j <= std::min (i, k); ++j)
        {
            const double term = factorial (i) * factorial (order - i)
                                / (factorial (j) * factorial (i - j) * factorial (k - j) * factorial (order - i - k + j));
            expansion += (j % 2 == 0) ? term : -term;
        }
        // For order 1 this gives z0 = c0 + c1 K and z1 = c0 - c1 K, so c0 + c1 s becomes (c0 + c1
        // K) + (c0 - c1 K) z^-1.
        zk += c[i] * integerPower (K, i) * expansion;
    }
    return zk;
}
