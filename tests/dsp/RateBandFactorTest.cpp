#include "dsp/PultecEqp1a.h"
#include "dsp/PultecMeq5High.h"
#include "dsp/PultecMeq5Low.h"
#include "dsp/PultecMeq5Mid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

// What the per-rate band factors of the resonators achieve. The models map their analog
// networks through the bilinear transform without prewarping, which pulls every resonance
// down, more so at lower rates; the factors scale the resonators per band of rates so that
// at the standard rates the peak (or the mid section's dip) at full amount lands on the
// frequency its selector position names.
namespace
{

constexpr float standardRates[] = { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };

// The digital filter's gain at hz: the analog prototype at s = j 2 rate tan(pi hz / rate).
template <int Order>
double digitalGain (const AnalogPrototype<Order>& prototype, double hz, double rate)
{
    const std::complex<double> s (0.0, 2.0 * rate * std::tan (M_PI * hz / rate));
    std::complex<double> numerator = 0.0, denominator = 0.0, power = 1.0;
    for (int k = 0; k <= Order; ++k)
    {
        numerator += prototype.numerator[k] * power;
        denominator += prototype.denominator[k] * power;
        power *= s;
    }
    return std::abs (numerator / denominator);
}

// The frequency of the largest (or smallest) gain within an octave of `near` and below
// `highest`, to 0.01 %.
template <typename Gain>
double extremeFrequency (Gain&& gain, double near, double highest, bool largest)
{
    double low = near / 2.0, high = std::min (near * 2.0, highest), best = near;
    for (int pass = 0; pass < 4; ++pass)
    {
        const double step = std::pow (high / low, 1.0 / 200.0);
        double bestGain = largest ? -1.0 : INFINITY;
        for (double hz = low; hz <= high; hz *= step)
        {
            const double g = gain (hz);
            if (largest ? g > bestGain : g < bestGain)
            {
                bestGain = g;
                best = hz;
            }
        }
        low = best / step;
        high = best * step;
    }
    return best;
}

struct SelectorCase
{
    const char* name;
    std::vector<double> namedHz; // by position
    double tolerance;            // relative
};

// The peak (or dip) frequency at full amount of a position, 1 ... n, at the rate.
template <typename Model>
double extremeOf (Model& model, float rate, double namedHz, bool peak)
{
    model.setSampleRate (rate);
    const auto prototype = model.analogPrototype();
    const auto gain = [&] (double hz)
    { return digitalGain (prototype, hz, rate); };
    return extremeFrequency (gain, namedHz, 0.49 * rate, peak);
}

double landsAt (const std::string& section, int position, float rate, double namedHz)
{
    if (section == "programHighBoost")
    {
        PultecEqp1a program;
        program.highBoostFrequency = static_cast<float> ((position - 1) / 6.0);
        program.highBoost = 1.0f;
        program.bandwidth = 0.5f;
        return extremeOf (program, rate, namedHz, true);
    }
    PultecMeq5Low low;
    PultecMeq5Mid mid;
    PultecMeq5High high;
    MidRangeSection& chosen = section == "low"   ? static_cast<MidRangeSection&> (low)
                              : section == "mid" ? static_cast<MidRangeSection&> (mid)
                                                 : static_cast<MidRangeSection&> (high);
    chosen.frequency = static_cast<float> ((position - 1) * (section == "mid" ? 0.1 : 0.25));
    chosen.amount = 1.0f;
    return extremeOf (chosen, rate, namedHz, section != "mid");
}

using RateBandFactor = testing::TestWithParam<SelectorCase>;

TEST_P (RateBandFactor, PutsEveryPositionOnItsNamedFrequencyAtTheStandardRates)
{
    const SelectorCase& c = GetParam();
    for (float rate : standardRates)
        for (std::size_t i = 0; i < c.namedHz.size(); ++i)
        {
            const double named = c.namedHz[i];
            EXPECT_NEAR (landsAt (c.name, static_cast<int> (i) + 1, rate, named) / named, 1.0, c.tolerance)
                << named << " Hz at " << rate << " Hz";
        }
}

// Measured: the mid-range sections land within 0.8 % (the low section's 700 Hz above
// 68100 Hz), the program equaliser's high boost within 1.2 % (12 kHz at 176400 Hz).
const SelectorCase selectorCases[] = {
    { "low", { 200, 300, 500, 700, 1000 }, 0.0085 },
    { "mid", { 200, 300, 500, 700, 1000, 1500, 2000, 3000, 4000, 5000, 7000 }, 0.0085 },
    { "high", { 1500, 2000, 3000, 4000, 5000 }, 0.0085 },
    { "programHighBoost", { 3000, 4000, 5000, 8000, 10000, 12000, 16000 }, 0.013 },
};

INSTANTIATE_TEST_SUITE_P (Equaliser, RateBandFactor, testing::ValuesIn (selectorCases),
                          [] (const testing::TestParamInfo<SelectorCase>& info)
                          { return std::string (info.param.name); });

} // namespace
