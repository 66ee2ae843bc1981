#include "chain/HalfBandFilter.h"
#include "chain/OversamplingFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// What each fixed coefficient table achieves, computed from the table itself in long
// double, and how it matches the design that made it (tools/design/design_filters.py,
// whose tables are in filter-designs.txt). Frequencies are fractions of the filter's own
// Nyquist frequency.
namespace
{

using Complex = std::complex<long double>;

std::map<std::string, std::vector<double>> designedTables()
{
    std::map<std::string, std::vector<double>> tables;
    std::ifstream file (UMA_FILTER_DESIGNS);
    std::string line;
    while (std::getline (file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields (line);
        std::string name;
        fields >> name;
        for (double value; fields >> value;)
            tables[name].push_back (value);
    }
    return tables;
}

// Sum of c[k] z^-k.
Complex polynomialAt (const std::vector<long double>& c, Complex zInverse)
{
    Complex sum = 0.0L, power = 1.0L;
    for (long double value : c)
    {
        sum += value * power;
        power *= zInverse;
    }
    return sum;
}

Complex unitCircleInverse (double fractionOfNyquist)
{
    return std::polar (1.0L, -static_cast<long double> (M_PI) * fractionOfNyquist);
}

double decibels (Complex h)
{
    return static_cast<double> (20.0L * std::log10 (std::abs (h)));
}

// Whether every root of z^N (1 + c[1] z^-1 + ... + c[N] z^-N) lies inside the circle of
// this radius: the polynomial in z / radius steps down with every reflection coefficient
// below 1 in magnitude (Schur-Cohn).
bool rootsWithinRadius (std::vector<long double> c, long double radius)
{
    for (std::size_t k = 1; k < c.size(); ++k)
        c[k] /= std::pow (radius, static_cast<long double> (k));
    for (std::size_t m = c.size() - 1; m > 0; --m)
    {
        const long double reflection = c[m] / c[0];
        if (std::abs (reflection) >= 1.0L)
            return false;
        std::vector<long double> lower (m);
        for (std::size_t i = 0; i < m; ++i)
            lower[i] = (c[i] - reflection * c[m - i]) / (1.0L - reflection * reflection);
        c = lower;
    }
    return true;
}

// Largest and smallest gain in dB over [from, to], on a grid fine enough for the ripples.
struct GainRange
{
    double lowest = INFINITY, highest = -INFINITY;
};

template <typename Response>
GainRange gainRange (Response&& response, double from, double to)
{
    GainRange range;
    constexpr int points = 20000;
    for (int i = 0; i <= points; ++i)
    {
        const double db = decibels (response (from + (to - from) * i / points));
        range.lowest = std::min (range.lowest, db);
        range.highest = std::max (range.highest, db);
    }
    return range;
}

// ---------------------------------------------------------------------------------------
// The rate conversions around the saturation: elliptic low-passes designed for a passband
// ripple of 10 log10 (1 + 0.015^2) = 0.000977 dB.

struct LowPassTable
{
    const char* name;
    int order;
    const double* numeratorHalf;
    const double* denominator;
    double passbandEdge; // where the design's ripple band ends
    double passbandLowestDb, passbandHighestDb;
    double stopbandEdge; // where the rejection is reached
    double rejectionDb;  // the stopband's equal peaks
    double dcGainError;  // |H(1)| - 1
    double dcGainTolerance;
    double poleRadius;
    double designTolerance; // relative, against the design
};

std::string nameOf (const testing::TestParamInfo<LowPassTable>& info)
{
    return info.param.name;
}

class RecursiveLowPassTable : public testing::TestWithParam<LowPassTable>
{
protected:
    std::vector<long double> numerator() const
    {
        const LowPassTable& t = GetParam();
        std::vector<long double> b (static_cast<std::size_t> (t.order + 1));
        for (int k = 0; k <= t.order / 2; ++k)
            b[static_cast<std::size_t> (k)] = b[static_cast<std::size_t> (t.order - k)] = t.numeratorHalf[k];
        return b;
    }
    std::vector<long double> denominator() const
    {
        const LowPassTable& t = GetParam();
        return std::vector<long double> (t.denominator, t.denominator + t.order + 1);
    }
    Complex response (double fractionOfNyquist) const
    {
        const Complex zInverse = unitCircleInverse (fractionOfNyquist);
        return polynomialAt (numerator(), zInverse) / polynomialAt (denominator(), zInverse);
    }
};

TEST_P (RecursiveLowPassTable, StaysWithinTheRippleOverItsPassband)
{
    const GainRange passband = gainRange ([this] (double f)
                                          { return response (f); },
                                          0.0, GetParam().passbandEdge);
    EXPECT_NEAR (passband.lowest, GetParam().passbandLowestDb, 2e-6);
    EXPECT_NEAR (passband.highest, GetParam().passbandHighestDb, 2e-6);
}

TEST_P (RecursiveLowPassTable, RejectsItsStopband)
{
    const GainRange stopband = gainRange ([this] (double f)
                                          { return response (f); },
                                          GetParam().stopbandEdge, 1.0);
    EXPECT_NEAR (stopband.highest, -GetParam().rejectionDb, 0.005);
    EXPECT_LT (decibels (response (1.0)), -GetParam().rejectionDb);
}

TEST_P (RecursiveLowPassTable, HasItsGainAtDc)
{
    EXPECT_NEAR (std::abs (response (0.0)) - 1.0L, GetParam().dcGainError, GetParam().dcGainTolerance);
}

TEST_P (RecursiveLowPassTable, KeepsItsPolesWithinTheirRadius)
{
    const double radius = GetParam().poleRadius;
    EXPECT_TRUE (rootsWithinRadius (denominator(), radius + 1e-7));
    EXPECT_FALSE (rootsWithinRadius (denominator(), radius - 1e-7));
}

TEST_P (RecursiveLowPassTable, MatchesItsDesign)
{
    const LowPassTable& t = GetParam();
    const auto designs = designedTables();
    const std::string prefix = std::string ("oversampling") + t.name + ".";
    const std::vector<double>& numerator = designs.at (prefix + "numeratorHalf");
    const std::vector<double>& denominator = designs.at (prefix + "denominator");
    ASSERT_EQ (numerator.size(), static_cast<std::size_t> (t.order / 2 + 1));
    ASSERT_EQ (denominator.size(), static_cast<std::size_t> (t.order + 1));
    for (std::size_t k = 0; k < numerator.size(); ++k)
        EXPECT_NEAR (t.numeratorHalf[k] / numerator[k], 1.0, t.designTolerance) << "b" << k;
    for (std::size_t k = 0; k < denominator.size(); ++k)
        EXPECT_NEAR (t.denominator[k] / denominator[k], 1.0, t.designTolerance) << "a" << k;
}

// The 14th-order table gives its design to within its printed digits: ripple from 0 to
// +0.000977 dB. The 15th-order table carries 15 significant digits of coefficients up to
// 1118 whose sum cancels to 1.6e-4; that rounding leaves it 6e-10 from the design, its DC
// gain 1.15e-8 above 1 and its ripple between -0.001007 and +0.000223 dB (the design's:
// -0.000977 to 0 dB).
const LowPassTable lowPassTables[] = {
    { "2x", 14, OversamplingFilter2x::numeratorHalf, OversamplingFilter2x::denominator, 0.457475, 0.0, 0.000977,
      0.498039, 96.539, 1.8e-14, 0.5e-14, 0.98495501, 2e-13 },
    { "4x", 15, OversamplingFilter4x::numeratorHalf, OversamplingFilter4x::denominator, 0.228914, -0.001007,
      0.000223, 0.249395, 96.262, 1.1505e-8, 0.0005e-8, 0.99249390, 1e-9 },
};

INSTANTIATE_TEST_SUITE_P (OversamplingFilter, RecursiveLowPassTable, testing::ValuesIn (lowPassTables), nameOf);

// ---------------------------------------------------------------------------------------
// The half-band interpolator: H(z) = (A(z^2) + z^-1 B(z^2)) / 2, each branch a chain of
// all-pass sections (c + z^-2) / (1 + c z^-2), at the filter's own (doubled) rate.

Complex halfBandResponse (const std::vector<double>& branchA, const std::vector<double>& branchB,
                          double fractionOfNyquist)
{
    const Complex zInverse = unitCircleInverse (fractionOfNyquist);
    const Complex z2 = zInverse * zInverse;
    Complex a = 1.0L, b = 1.0L;
    for (double c : branchA)
        a *= (static_cast<long double> (c) + z2) / (1.0L + static_cast<long double> (c) * z2);
    for (double c : branchB)
        b *= (static_cast<long double> (c) + z2) / (1.0L + static_cast<long double> (c) * z2);
    return (a + zInverse * b) * 0.5L;
}

std::vector<double> tableBranch (int branch)
{
    std::vector<double> coefficients;
    for (const Double2& section : HalfBandFilter::coefficients)
        coefficients.push_back (section[branch]);
    return coefficients;
}

class HalfBandTable : public testing::Test
{
protected:
    const std::vector<double> branchA = tableBranch (0), branchB = tableBranch (1);
    Complex response (double f) const { return halfBandResponse (branchA, branchB, f); }
};

TEST_F (HalfBandTable, IsFlatUpToItsTransitionBand)
{
    EXPECT_NEAR (decibels (response (0.0)), 0.0, 1e-12);
    const GainRange passband = gainRange ([this] (double f)
                                          { return response (f); },
                                          0.0, 0.49);
    EXPECT_GT (passband.lowest, -2e-10);
    EXPECT_LT (passband.highest, 1e-12);
    EXPECT_NEAR (decibels (response (0.4977)), -0.1, 0.001);
}

// A half-band's two branches meet in quadrature at half the Nyquist frequency.
TEST_F (HalfBandTable, IsHalfPowerAtHalfItsNyquistFrequency)
{
    EXPECT_NEAR (decibels (response (0.5)), 10.0 * std::log10 (0.5), 1e-12);
}

TEST_F (HalfBandTable, RejectsItsStopband)
{
    const GainRange stopband = gainRange ([this] (double f)
                                          { return response (f); },
                                          0.51, 1.0);
    EXPECT_NEAR (stopband.highest, -103.98, 0.01);
}

TEST_F (HalfBandTable, KeepsItsPolesWithinTheirRadius)
{
    // A section's poles lie at z^2 = -c.
    const double largest = std::max (*std::max_element (branchA.begin(), branchA.end()),
                                     *std::max_element (branchB.begin(), branchB.end()));
    EXPECT_NEAR (std::sqrt (largest), 0.993889, 1e-6);
}

// Ten entries give the design to the last digit. Two of branch A do not: the third
// section's differs by 2.7e-7 and the fourth's by 9.6e-13, which leaves the stopband
// at 103.98 dB where the design reaches 104.53 dB.
TEST_F (HalfBandTable, MatchesItsDesignButForTwoEntries)
{
    const auto designs = designedTables();
    const std::vector<double>& designA = designs.at ("halfBand.branchA");
    const std::vector<double>& designB = designs.at ("halfBand.branchB");
    ASSERT_EQ (designA.size(), branchA.size());
    ASSERT_EQ (designB.size(), branchB.size());
    const double differenceOfA[HalfBandFilter::sectionsPerBranch] = { 0.0, 0.0, 2.719087248e-7, -9.606e-13, 0.0, 0.0 };
    for (std::size_t k = 0; k < branchA.size(); ++k)
        EXPECT_NEAR (branchA[k] - designA[k], differenceOfA[k], 1e-15) << "A" << k + 1;
    for (std::size_t k = 0; k < branchB.size(); ++k)
        EXPECT_NEAR (branchB[k], designB[k], 1e-15) << "B" << k + 7;

    const GainRange designStopband = gainRange ([&] (double f)
                                                { return halfBandResponse (designA, designB, f); },
                                                0.51, 1.0);
    EXPECT_NEAR (designStopband.highest, -104.53, 0.01);
}

} // namespace
