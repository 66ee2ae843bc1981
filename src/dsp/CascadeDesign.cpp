#include "dsp/CascadeDesign.h"

#include "dsp/BilinearTransform.h"
#include "dsp/PolynomialRoots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace
{
using Complex = std::complex<double>;
constexpr int prototypeOrder = 5;
constexpr int sectionOrders[cascadeSectionCount] = { 2, 2, 1 };

// A real root (degree 1) or a conjugate pair (degree 2, root with positive
// imaginary part) of a polynomial in p = s / K.
struct RootGroup
{
    Complex root;
    int degree;
    double logMagnitude;
};

struct FactoredPolynomial
{
    RootGroup groups[prototypeOrder];
    int groupCount = 0;
    double leading = 0.0; // 0 for the zero polynomial
};

double logMagnitude (Complex root)
{
    return std::log (std::abs (root) + std::numeric_limits<double>::min());
}

// Roots whose imaginary part is below this fraction of their size are real.
constexpr double realTolerance = 1e-10;

int groupRoots (const Complex* roots, int count, RootGroup* groups)
{
    bool used[prototypeOrder] = {};
    int groupCount = 0;
    for (int remaining = count; remaining > 0;)
    {
        int top = -1;
        for (int i = 0; i < count; ++i)
            if (! used[i] && (top < 0 || roots[i].imag() > roots[top].imag()))
                top = i;
        used[top] = true;
        --remaining;
        const Complex root = roots[top];

        int partner = -1;
        if (root.imag() > realTolerance * std::abs (root))
            for (int i = 0; i < count; ++i)
                if (! used[i] && (partner < 0 || std::abs (roots[i] - std::conj (root)) < std::abs (roots[partner] - std::conj (root))))
                    partner = i;

        if (partner >= 0)
        {
            used[partner] = true;
            --remaining;
            const Complex pair ((root.real() + roots[partner].real()) * 0.5, (root.imag() - roots[partner].imag()) * 0.5);
            groups[groupCount++] = { pair, 2, logMagnitude (pair) };
        }
        else
        {
            groups[groupCount++] = { Complex (root.real(), 0.0), 1, logMagnitude (root.real()) };
        }
    }
    return groupCount;
}

// Coefficients scaled to p = s / K (which puts the roots of audio filters
// near 1), then factored.
bool factor (const double* s, double K, FactoredPolynomial& result)
{
    double p[prototypeOrder + 1];
    double power = 1.0;
    int degree = -1;
    for (int i = 0; i <= prototypeOrder; ++i)
    {
        if (! std::isfinite (s[i]))
            return false;
        p[i] = s[i] * power;
        power *= K;
        if (p[i] != 0.0)
            degree = i;
    }
    result.groupCount = 0;
    result.leading = degree >= 0 ? p[degree] : 0.0;
    if (degree >= 1)
    {
        Complex roots[prototypeOrder];
        findPolynomialRoots (p, degree, roots);
        result.groupCount = groupRoots (roots, degree, result.groups);
    }
    return true;
}

// Tries every placement of the groups into the sections that keeps each
// section within its order (at most 3^5 candidates) and writes the cheapest.
template <class Cost>
void placeCheapest (const FactoredPolynomial& polynomial, const Cost& cost, int* bestPlacement)
{
    int candidates = 1;
    for (int g = 0; g < polynomial.groupCount; ++g)
        candidates *= cascadeSectionCount;

    double bestCost = std::numeric_limits<double>::infinity();
    for (int candidate = 0; candidate < candidates; ++candidate)
    {
        int placement[prototypeOrder];
        int load[cascadeSectionCount] = {};
        bool fits = true;
        for (int g = 0, code = candidate; g < polynomial.groupCount; ++g, code /= cascadeSectionCount)
        {
            placement[g] = code % cascadeSectionCount;
            load[placement[g]] += polynomial.groups[g].degree;
            fits = fits && load[placement[g]] <= sectionOrders[placement[g]];
        }
        if (! fits)
            continue;
        const double candidateCost = cost (placement);
        if (candidateCost < bestCost)
        {
            bestCost = candidateCost;
            for (int g = 0; g < polynomial.groupCount; ++g)
                bestPlacement[g] = placement[g];
        }
    }
}

// Real poles share a second-order section with the nearest one in frequency.
void placePoles (const FactoredPolynomial& poles, int* placement)
{
    placeCheapest (poles, [&poles] (const int* candidate) {
        double cost = 0.0;
        for (int g = 0; g < poles.groupCount; ++g)
            for (int h = g + 1; h < poles.groupCount; ++h)
                if (candidate[g] == candidate[h])
                    cost += std::abs (poles.groups[g].logMagnitude - poles.groups[h].logMagnitude);
        return cost;
    }, placement);

    // The two second-order sections in the order of their pole frequency.
    double frequency[2] = { 0.0, 0.0 };
    int degree[2] = { 0, 0 };
    for (int g = 0; g < poles.groupCount; ++g)
        if (placement[g] < 2)
        {
            frequency[placement[g]] += poles.groups[g].degree * poles.groups[g].logMagnitude;
            degree[placement[g]] += poles.groups[g].degree;
        }
    const auto meanFrequency = [&] (int section) {
        return degree[section] > 0 ? frequency[section] / degree[section] : std::numeric_limits<double>::infinity();
    };
    if (meanFrequency (0) > meanFrequency (1))
        for (int g = 0; g < poles.groupCount; ++g)
            if (placement[g] < 2)
                placement[g] = 1 - placement[g];
}

// Scale-free distance between two roots.
double rootDistance (const RootGroup& x, const RootGroup& y)
{
    const double size = std::abs (x.root) + std::abs (y.root) + std::numeric_limits<double>::min();
    return std::abs (x.logMagnitude - y.logMagnitude) + std::abs (x.root - y.root) / size;
}

// Each zero goes to the section of its nearest pole.
void placeZeros (const FactoredPolynomial& zeros, const FactoredPolynomial& poles, const int* polePlacement, int* placement)
{
    // Costs more than any distance between roots of one sensible prototype.
    constexpr double sectionWithoutPoles = 1.0e3;
    placeCheapest (zeros, [&] (const int* candidate) {
        double cost = 0.0;
        for (int z = 0; z < zeros.groupCount; ++z)
        {
            double nearest = sectionWithoutPoles;
            for (int p = 0; p < poles.groupCount; ++p)
                if (polePlacement[p] == candidate[z])
                    nearest = std::min (nearest, rootDistance (zeros.groups[z], poles.groups[p]));
            cost += nearest;
        }
        return cost;
    }, placement);
}

// Multiplies the factor of a group into a section polynomial (ascending
// powers of p). The factor is divided by max (|root|, 1) per root, which keeps
// every section's gain near 1 somewhere in the band; returns that divisor.
double multiplyFactor (const RootGroup& group, double* polynomial)
{
    const double scale = std::max (std::abs (group.root), 1.0);
    double factor[3];
    if (group.degree == 1)
    {
        factor[0] = -group.root.real() / scale;
        factor[1] = 1.0 / scale;
        factor[2] = 0.0;
    }
    else
    {
        const double squared = scale * scale;
        factor[0] = std::norm (group.root) / squared;
        factor[1] = -2.0 * group.root.real() / squared;
        factor[2] = 1.0 / squared;
    }

    double product[3] = { 0.0, 0.0, 0.0 };
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; i + j <= 2; ++j)
            product[i + j] += polynomial[i] * factor[j];
    for (int i = 0; i <= 2; ++i)
        polynomial[i] = product[i];
    return group.degree == 1 ? scale : scale * scale;
}
} // namespace

bool designCascade (const double* denominator, const double* numerator, double rate, CoefficientSet<2>* sections)
{
    const double K = 2.0 * rate;
    FactoredPolynomial poles, zeros;
    if (! factor (denominator, K, poles) || ! factor (numerator, K, zeros) || poles.leading == 0.0)
        return false;

    int polePlacement[prototypeOrder] = {};
    int zeroPlacement[prototypeOrder] = {};
    placePoles (poles, polePlacement);
    placeZeros (zeros, poles, polePlacement, zeroPlacement);

    double sectionDenominator[cascadeSectionCount][3] = { { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 } };
    double sectionNumerator[cascadeSectionCount][3] = { { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 } };
    double gain = zeros.leading / poles.leading;
    for (int g = 0; g < poles.groupCount; ++g)
        gain /= multiplyFactor (poles.groups[g], sectionDenominator[polePlacement[g]]);
    for (int g = 0; g < zeros.groupCount; ++g)
        gain *= multiplyFactor (zeros.groups[g], sectionNumerator[zeroPlacement[g]]);

    // In p = s / K the transform is the one at K = 1, that is at rate 0.5.
    constexpr double unitRate = 0.5;
    const double sectionGain = std::cbrt (std::abs (gain));
    CoefficientSet<2> designed[cascadeSectionCount];
    for (int s = 0; s < cascadeSectionCount; ++s)
    {
        const int order = sectionOrders[s];
        const double a0 = bilinearCoefficient (sectionDenominator[s], order, 0, unitRate);
        const double numeratorScale = (s == 0 && gain < 0.0 ? -sectionGain : sectionGain) / a0;
        designed[s].a[0] = a0;
        for (int k = 1; k <= 2; ++k)
            designed[s].a[k] = bilinearCoefficient (sectionDenominator[s], order, k, unitRate) / a0;
        for (int k = 0; k <= 2; ++k)
            designed[s].b[k] = bilinearCoefficient (sectionNumerator[s], order, k, unitRate) * numeratorScale;
    }

    for (const auto& section : designed)
        for (int k = 0; k <= 2; ++k)
            if (! std::isfinite (section.a[k]) || ! std::isfinite (section.b[k]))
                return false;
    for (int s = 0; s < cascadeSectionCount; ++s)
        sections[s] = designed[s];
    return true;
}
