#pragma once

#include <algorithm>

// Polynomial in s with real coefficients in ascending powers, of degree at
// most maxDegree; used to expand network impedances without dividing them out.
struct Polynomial
{
    static constexpr int maxDegree = 5;

    double c[maxDegree + 1] {};
    int degree = 0;
};

constexpr Polynomial operator+ (const Polynomial& p, const Polynomial& q)
{
    Polynomial sum;
    sum.degree = std::max (p.degree, q.degree);
    for (int i = 0; i <= sum.degree; ++i)
        sum.c[i] = p.c[i] + q.c[i];
    return sum;
}

constexpr Polynomial operator* (double factor, const Polynomial& p)
{
    Polynomial scaled = p;
    for (int i = 0; i <= p.degree; ++i)
        scaled.c[i] *= factor;
    return scaled;
}

// The caller keeps the degree of the product within maxDegree.
constexpr Polynomial operator* (const Polynomial& p, const Polynomial& q)
{
    Polynomial product;
    product.degree = p.degree + q.degree;
    for (int i = 0; i <= p.degree; ++i)
        for (int j = 0; j <= q.degree; ++j)
            product.c[i + j] += p.c[i] * q.c[j];
    return product;
}

constexpr Polynomial constant (double c0)
{
    return { { c0 }, 0 };
}

constexpr Polynomial firstOrder (double c0, double c1)
{
    return { { c0, c1 }, 1 };
}

constexpr Polynomial secondOrder (double c0, double c1, double c2)
{
    return { { c0, c1, c2 }, 2 };
}
