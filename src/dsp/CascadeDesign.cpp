#include "dsp/CascadeDesign.h"

#include "dsp/PolynomialRoots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace
{
using Complex = std::complex<double>;
constexpr int prototypeOrder = 5;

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
    int degree = -1;      // -1 for the zero polynomial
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
    result.degree = degree;
    result.leading = degree >= 0 ? p[degree] : 0.0;
    if (degree >= 1)
    {
        Complex roots[prototypeOrder];
        findPolynomialRoots (p, degree, roots);
        result.groupCount = groupRoots (roots, degree, result.groups);
    }
    return true;
}

// Every placement of the groups into the sections that keeps each section
// within its order; at most 3^5 candidates, of which at most 30 fit.
struct Placements
{
    static constexpr int capacity = 243;
    int section[capacity][prototypeOrder];
    int count = 0;
};

void listPlacements (const FactoredPolynomial& polynomial, Placements& placements)
{
    int candidates = 1;
    for (int g = 0; g < polynomial.groupCount; ++g)
        candidates *= cascadeSectionCount;

    placements.count = 0;
    for (int candidate = 0; candidate < candidates; ++candidate)
    {
        int* placement = placements.section[placements.count];
        int load[cascadeSectionCount] = {};
        bool fits = true;
        for (int g = 0, code = candidate; g < polynomial.groupCount; ++g, code /= cascadeSectionCount)
        {
            placement[g] = code % cascadeSectionCount;
            load[placement[g]] += polynomial.groups[g].degree;
            fits = fits && load[placement[g]] <= cascadeSectionOrders[placement[g]];
        }
        if (fits)
            ++placements.count;
    }
}

// Scale-free distance between two roots.
double rootDistance (const RootGroup& x, const RootGroup& y)
{
    const double size = std::abs (x.root) + std::abs (y.root) + std::numeric_limits<double>::min();
    return std::abs (x.logMagnitude - y.logMagnitude) + std::abs (x.root - y.root) / size;
}

// Among all placements of poles and zeros, the one that keeps each zero
// nearest a pole of its own section (a factor common to both cancels within
// one section); among equals, real poles that lie close together share a
// section. Sections of moderate gain over frequency keep their precision, and
// nearby prototypes give nearby sections, whose states can carry over.
void placeRoots (const FactoredPolynomial& poles, const FactoredPolynomial& zeros, int* polePlacement, int* zeroPlacement)
{
    // Costs more than any distance between roots of one sensible prototype.
    constexpr double sectionWithoutPoles = 1.0e3;
    constexpr double poleSpreadWeight = 1.0e-3;

    double distance[prototypeOrder][prototypeOrder];
    for (int z = 0; z < zeros.groupCount; ++z)
        for (int p = 0; p < poles.groupCount; ++p)
            distance[z][p] = zeros.groups[z].degree * rootDistance (zeros.groups[z], poles.groups[p]);

    Placements poleCandidates, zeroCandidates;
    listPlacements (poles, poleCandidates);
    listPlacements (zeros, zeroCandidates);

    double bestCost = std::numeric_limits<double>::infinity();
    for (int pc = 0; pc < poleCandidates.count; ++pc)
    {
        const int* poleCandidate = poleCandidates.section[pc];
        double cost = 0.0;
        for (int g = 0; g < poles.groupCount; ++g)
            for (int h = g + 1; h < poles.groupCount; ++h)
                if (poleCandidate[g] == poleCandidate[h])
                    cost += poleSpreadWeight * std::abs (poles.groups[g].logMagnitude - poles.groups[h].logMagnitude);

        // What each zero costs in each section: its distance to the nearest pole there.
        double nearest[prototypeOrder][cascadeSectionCount];
        for (int z = 0; z < zeros.groupCount; ++z)
        {
            std::fill (nearest[z], nearest[z] + cascadeSectionCount, sectionWithoutPoles);
            for (int p = 0; p < poles.groupCount; ++p)
                nearest[z][poleCandidate[p]] = std::min (nearest[z][poleCandidate[p]], distance[z][p]);
        }

        for (int zc = 0; zc < zeroCandidates.count; ++zc)
        {
            const int* zeroCandidate = zeroCandidates.section[zc];
            double total = cost;
            for (int z = 0; z < zeros.groupCount; ++z)
                total += nearest[z][zeroCandidate[z]];
            if (total < bestCost)
            {
                bestCost = total;
                std::copy (poleCandidate, poleCandidate + poles.groupCount, polePlacement);
                std::copy (zeroCandidate, zeroCandidate + zeros.groupCount, zeroPlacement);
            }
        }
    }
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
// A factor common to numerator and denominator (the high boost's resonator at high
// boost 0, the high attenuation's branch at high attenuation 0) cancels within its
// section, up to the root finder's rounding (about 1e-15 of the section's gain). The
// smallest real deviation, from a control just above 0, is some 1e-12; below this
// bound the section is made the pure gain it is meant to be.
constexpr double cancellationTolerance = 1e-13;

void snapCancelledFactor (SectionParameters& c)
{
    const double bound = cancellationTolerance * std::abs (c.lowPass);
    if (std::abs (c.highPass - c.lowPass) <= bound && std::abs (c.bandPass - c.k * c.lowPass) <= bound)
    {
        c.highPass = c.lowPass;
        c.bandPass = c.k * c.lowPass;
    }
}
} // namespace

bool isPureGain (const SectionParameters& c)
{
    return c.highPass == c.lowPass && c.bandPass == c.k * c.lowPass;
}

bool designCascade (const double* denominator, const double* numerator, double rate, SectionParameters* sections)
{
    const double K = 2.0 * rate;
    FactoredPolynomial poles, zeros;
    if (! factor (denominator, K, poles) || ! factor (numerator, K, zeros) || poles.degree != prototypeOrder)
        return false;

    int polePlacement[prototypeOrder] = {};
    int zeroPlacement[prototypeOrder] = {};
    placeRoots (poles, zeros, polePlacement, zeroPlacement);

    double sectionDenominator[cascadeSectionCount][3] = { { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 } };
    double sectionNumerator[cascadeSectionCount][3] = { { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 } };
    double gain = zeros.leading / poles.leading;
    for (int g = 0; g < poles.groupCount; ++g)
        gain /= multiplyFactor (poles.groups[g], sectionDenominator[polePlacement[g]]);
    for (int g = 0; g < zeros.groupCount; ++g)
        gain *= multiplyFactor (zeros.groups[g], sectionNumerator[zeroPlacement[g]]);

    const double sectionGain = std::cbrt (std::abs (gain));
    SectionParameters designed[cascadeSectionCount];
    for (int s = 0; s < cascadeSectionCount; ++s)
    {
        // Every section is full (the denominator has degree five), so its
        // leading denominator coefficient is positive.
        const double* d = sectionDenominator[s];
        const double scale = (s == 0 && gain < 0.0 ? -sectionGain : sectionGain);
        double n[3];
        for (int i = 0; i <= 2; ++i)
            n[i] = sectionNumerator[s][i] * scale;

        SectionParameters& c = designed[s];
        if (cascadeSectionOrders[s] == 2)
        {
            c.g = std::sqrt (d[0] / d[2]);
            c.k = d[1] / d[2] / c.g;
            c.highPass = n[2] / d[2];
            c.bandPass = n[1] / d[2] / c.g;
            c.lowPass = n[0] / d[0];
        }
        else
        {
            c.g = d[0] / d[1];
            c.k = 0.0;
            c.highPass = n[1] / d[1];
            c.bandPass = 0.0;
            c.lowPass = n[0] / d[0];
        }
        snapCancelledFactor (c);
        // Poles in the left half-plane, and nothing that overflowed.
        const bool stable = c.g > 0.0 && (cascadeSectionOrders[s] == 1 || c.k > 0.0);
        if (! stable || ! std::isfinite (c.g) || ! std::isfinite (c.k) || ! std::isfinite (c.highPass)
            || ! std::isfinite (c.bandPass) || ! std::isfinite (c.lowPass))
            return false;
    }

    for (int s = 0; s < cascadeSectionCount; ++s)
        sections[s] = designed[s];
    return true;
}
