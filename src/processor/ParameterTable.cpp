/*
 * Keeps one constant row per parameter (identifier, kind, default, selector positions) and answers
 * lookups by index. Each lookup checks isParameterIndex first and gives a neutral value when the
 * index is out of range. Display text depends on the kind: toggles read Off or On, levels map 0..1
 * to -20..+20 dB, continuous values scale to 0..10, and selectors pick a label from threshold
 * bands. levelGainFactor turns a level value into a clamped linear gain.
 */
#include "processor/ParameterTable.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace uma
{
namespace
{
enum class Kind { toggle, continuous, level, selector };

struct ParameterInfo
{
    const char* identifier;
    Kind kind;
    float defaultValue;
    int positions;
};

// Rows are read by ParameterIndex value, so their order must match the enum.
constexpr std::array<ParameterInfo, numParameters> table { {
    { "bypass",                Kind::toggle,     1.0f, 0 },
    { "inputVol",              Kind::level,      0.5f, 0 },
    { "saturationOn",          Kind::toggle,     0.0f, 0 },
    { "saturationAutoLevelOn", Kind::toggle,     0.0f, 0 },
    { "meqOn",                 Kind::toggle,     1.0f, 0 },
    { "meqLowFreq",            Kind::selector,   0.0f, 5 },
    { "meqLowPeak",            Kind::continuous, 0.0f, 0 },
    { "meqMidFreq",            Kind::selector,   0.0f, 11 },
    { "meqMidDip",             Kind::continuous, 0.0f, 0 },
    { "meqHighFreq",           Kind::selector,   0.0f, 5 },
    { "meqHighPeak",           Kind::continuous, 0.0f, 0 },
    { "eqpOn",                 Kind::toggle,     1.0f, 0 },
    { "eqpLowFreq",            Kind::selector,   0.0f, 4 },
    { "eqpLowBoost",           Kind::continuous, 0.0f, 0 },
    { "eqpLowAtten",           Kind::continuous, 0.0f, 0 },
    { "eqpHighBoostFreq",      Kind::selector,   0.0f, 7 },
    { "eqpHighBoost",          Kind::continuous, 0.0f, 0 },
    { "eqpHighBoostBandwidth", Kind::continuous, 0.5f, 0 },
    { "eqpHighAttenFreq",      Kind::selector,   0.0f, 3 },
    { "eqpHighAtten",          Kind::continuous, 0.0f, 0 },
    { "outputVol",             Kind::level,      0.5f, 0 },
    { "phaseOn",               Kind::toggle,     0.0f, 0 },
} };

// Two decimals, halves away from zero, a minus sign on negative numbers.
std::string twoDecimals (float number)
{
    // Rounds in double before printing: 0.125 becomes 12.5, rounds to 13, and prints "0.13".
    const double rounded = std::round (static_cast<double> (number) * 100.0) / 100.0;
    char text[64];
    std::snprintf (text, sizeof (text), "%.2f", rounded);
    return text;
}

const char* meqLowFreqText (float v)
{
    if (v < 0.125f) return "200 Hz";
    if (v < 0.375f) return "300 Hz";
    if (v < 0.625f) return "500 Hz";
    if (v < 0.875f) return "700 Hz";
    return "1000 Hz";
}

const char* meqMidFreqText (float v)
{
    // Bands are centred on eleven steps 0.1 apart. A value of 0.3 first falls below 0.35 (k = 3)
    // and reads "0.7 kHz"; 0.96 passes every threshold and reads texts[10].
    static constexpr float thresholds[] = { 0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f };
    static constexpr const char* texts[] = { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz",
                                             "2 kHz",   "3 kHz",   "4 kHz",   "5 kHz",   "7 kHz" };
    for (int k = 0; k < 10; ++k)
        if (v < thresholds[k])
            return texts[k];
    return texts[10];
}

const char* meqHighFreqText (float v)
{
    if (v < 0.125f) return "1.5 kHz";
    if (v < 0.375f) return "2 kHz";
    if (v < 0.625f) return "3 kHz";
    if (v < 0.875f) return "4 kHz";
    return "5 kHz";
}

const char* eqpLowFreqText (float v)
{
    // Four bands split near 1/6, 1/2 and 5/6; a value of 0.4 reads "30 Hz".
    const double d = v;
    if (d < 0.166667) return "20 Hz";
    if (v < 0.5f) return "30 Hz";
    if (d < 0.833334) return "60 Hz";
    return "100 Hz";
}

const char* eqpHighBoostFreqText (float v)
{
    const double d = v;
    if (d < 0.0833333) return "3 kHz";
    if (v < 0.25f) return "4 kHz";
    // From here on the upper bounds are inclusive. A value of exactly 0.25 fails the test above
    // and reads "5 kHz"; exactly 0.75 reads "10 kHz".
    if (d <= 0.416667) return "5 kHz";
    if (d <= 0.58333) return "8 kHz";
    if (v <= 0.75f) return "10 kHz";
    if (d <= 0.91666) return "12 kHz";
    return "16 kHz";
}

const char* eqpHighAttenFreqText (float v)
{
    if (v < 0.25f) return "5 kHz";
    if (v < 0.75f) return "10 kHz";
    return "20 kHz";
}

const char* selectorText (int index, float v)
{
    switch (index)
    {
        case meqLowFreq:       return meqLowFreqText (v);
        case meqMidFreq:       return meqMidFreqText (v);
        case meqHighFreq:      return meqHighFreqText (v);
        case eqpLowFreq:       return eqpLowFreqText (v);
        case eqpHighBoostFreq: return eqpHighBoostFreqText (v);
        case eqpHighAttenFreq: return eqpHighAttenFreqText (v);
        // Indices that are not selectors get empty text.
        default:               return "";
    }
}
} // namespace

const char* parameterIdentifier (int index) noexcept
{
    return isParameterIndex (index) ? table[static_cast<size_t> (index)].identifier : "";
}

int parameterIndexOf (const std::string& identifier) noexcept
{
    // Linear search with exact, case-sensitive matching.
    for (int i = 0; i < numParameters; ++i)
        if (identifier == table[static_cast<size_t> (i)].identifier)
            return i;
    return -1;
}

float parameterDefault (int index) noexcept
{
    return isParameterIndex (index) ? table[static_cast<size_t> (index)].defaultValue : 0.0f;
}

bool isSwitchParameter (int index) noexcept
{
    return isParameterIndex (index) && table[static_cast<size_t> (index)].kind == Kind::toggle;
}

int selectorPositions (int index) noexcept
{
    return isParameterIndex (index) ? table[static_cast<size_t> (index)].positions : 0;
}

std::string parameterDisplayText (int index, float value)
{
    if (! isParameterIndex (index))
        return {};

    switch (table[static_cast<size_t> (index)].kind)
    {
        // Only exactly 0 reads "Off".
        case Kind::toggle:     return value == 0.0f ? "Off" : "On";
        // A value of 0.5 gives 0 dB, shown as "0.00db"; 1 gives "20.00db".
        case Kind::level:      return twoDecimals (value * 40.0f - 20.0f) + "db";
        case Kind::continuous: return twoDecimals (value * 10.0f);
        case Kind::selector:   return selectorText (index, value);
    }
    // Reached only if kind holds a value outside the enum.
    return {};
}

bool isStorableValue (float value) noexcept
{
    return std::isfinite (value);
}

float levelGainFactor (float value) noexcept
{
    // Clamps to plus or minus maxLevelDecibels, then exp(dB x ln(10)/20) gives 10^(dB/20). A value
    // of 1 gives 20 dB and a gain of 10; a value of 2 gives 60 dB, which is clamped to 40 dB, a
    // gain of 100.
    const float decibels = std::fmin (std::fmax (value * 40.0f - 20.0f, -maxLevelDecibels), maxLevelDecibels);
    return std::exp (decibels * 0.115129255f);
}
} // namespace uma
