#pragma once

#include <cstddef>

// Digital filter H(z) = (b0 + b1 z^-1 + ... + bN z^-N) / (1 + a1 z^-1 + ... + aN z^-N).
// a[0] is not used by the difference equation; in a target set it holds the
// transformed a0 that the other entries were divided by.
template <int Order>
struct CoefficientSet
{
    double a[static_cast<std::size_t> (Order) + 1];
    double b[static_cast<std::size_t> (Order) + 1];
};

// Last inputs and outputs of one channel, most recent first.
template <int Order>
struct ChannelHistory
{
    double x[static_cast<std::size_t> (Order)];
    double y[static_cast<std::size_t> (Order)];
};

// Neutral coefficients: silence (all b are 0), a0 = 1.
template <int Order>
constexpr CoefficientSet<Order> silentCoefficients()
{
    CoefficientSet<Order> set {};
    set.a[0] = 1.0;
    return set;
}

// The per-sample increments of a linear ramp from current to target in
// 1 / stepScale samples.
template <int Order>
void setRampSteps (const CoefficientSet<Order>& target, const CoefficientSet<Order>& current, CoefficientSet<Order>& step, double stepScale)
{
    for (int k = 1; k <= Order; ++k)
        step.a[k] = (target.a[k] - current.a[k]) * stepScale;
    for (int k = 0; k <= Order; ++k)
        step.b[k] = (target.b[k] - current.b[k]) * stepScale;
}

template <int Order>
void addRampStep (CoefficientSet<Order>& current, const CoefficientSet<Order>& step)
{
    for (int k = 1; k <= Order; ++k)
        current.a[k] += step.a[k];
    for (int k = 0; k <= Order; ++k)
        current.b[k] += step.b[k];
}

// Copies the coefficients the difference equation uses (a1 ... aN, b0 ... bN).
template <int Order>
void copyFilterCoefficients (const CoefficientSet<Order>& from, CoefficientSet<Order>& to)
{
    for (int k = 1; k <= Order; ++k)
        to.a[k] = from.a[k];
    for (int k = 0; k <= Order; ++k)
        to.b[k] = from.b[k];
}

// Direct form I, in place. It keeps the real past inputs and outputs, so a
// coefficient change never meets an internal state built for other coefficients.
template <int Order>
void filterDirectFormOne (const CoefficientSet<Order>& c, ChannelHistory<Order>& history, double& sample)
{
    const double x = sample;
    double y = c.b[0] * x;
    for (int k = 0; k < Order; ++k)
        y += c.b[k + 1] * history.x[k] - c.a[k + 1] * history.y[k];

    // Flushes values below about 7.5e-37 to exactly 0 so that a decaying
    // recursion never reaches subnormal numbers.
    y = (y - 1e-20) + 1e-20;

    for (int k = Order - 1; k > 0; --k)
    {
        history.x[k] = history.x[k - 1];
        history.y[k] = history.y[k - 1];
    }
    history.x[0] = x;
    history.y[0] = y;
    sample = y;
}
