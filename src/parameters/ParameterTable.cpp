/*
 * Keeps one constant row per host parameter and answers every query through it by index, giving
 * empty or zero results for indices out of range. Display texts follow the row's kind: toggles
 * show On or Off, levels show value x 40 - 20 with two decimals, knobs show value x 10, and
 * selectors show a label picked by selectorPosition. parameterValueForText inverts these: it
 * clamps knob and level numbers to 0..1, and matches selector text first against the labels, then
 * to the nearest frequency. The level helpers turn the same dB mapping into a natural-log gain.
 */
#include "parameters/ParameterTable.h"

#include "dsp/SelectorPosition.h"
#include "parameters/DisplayText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace uma
{
namespace
{
// The kind chooses the display and parsing rule. Only level has the unit "dB", and only toggle
// counts as a switch.
enum class Kind
{
    toggle,
    continuous,
    level,
    selector
};

struct ParameterInfo
{
    const char* identifier;
    const char* readableName;
    Kind kind;
    float defaultValue;
    // For selectors, this must equal the length of that selector's label array, which is indexed
    // up to positions - 1.
    int positions;
};

// Rows must follow ParameterIndex order, because every query reads a row by that index.
constexpr std::array<ParameterInfo, numParameters> table { {
    { "bypass", "Power", Kind::toggle, 1.0f, 0 },
    { "inputVol", "Input Level", Kind::level, 0.5f, 0 },
    { "saturationOn", "Saturation", Kind::toggle, 0.0f, 0 },
    { "saturationAutoLevelOn", "Saturation Auto Level", Kind::toggle, 0.0f, 0 },
    { "meqOn", "Mid On", Kind::toggle, 1.0f, 0 },
    { "meqLowFreq", "Mid Low Frequency", Kind::selector, 0.0f, 5 },
    { "meqLowPeak", "Mid Low Peak", Kind::continuous, 0.0f, 0 },
    { "meqMidFreq", "Mid Dip Frequency", Kind::selector, 0.0f, 11 },
    { "meqMidDip", "Mid Dip", Kind::continuous, 0.0f, 0 },
    { "meqHighFreq", "Mid High Frequency", Kind::selector, 0.0f, 5 },
    { "meqHighPeak", "Mid High Peak", Kind::continuous, 0.0f, 0 },
    { "eqpOn", "Prog On", Kind::toggle, 1.0f, 0 },
    { "eqpLowFreq", "Prog Low Frequency", Kind::selector, 0.0f, 4 },
    { "eqpLowBoost", "Prog Low Boost", Kind::continuous, 0.0f, 0 },
    { "eqpLowAtten", "Prog Low Atten", Kind::continuous, 0.0f, 0 },
    { "eqpHighBoostFreq", "Prog High Boost Frequency", Kind::selector, 0.0f, 7 },
    { "eqpHighBoost", "Prog High Boost", Kind::continuous, 0.0f, 0 },
    { "eqpHighBoostBandwidth", "Prog High Boost Bandwidth", Kind::continuous, 0.5f, 0 },
    { "eqpHighAttenFreq", "Prog High Atten Frequency", Kind::selector, 0.0f, 3 },
    { "eqpHighAtten", "Prog High Atten", Kind::continuous, 0.0f, 0 },
    { "outputVol", "Output Level", Kind::level, 0.5f, 0 },
    { "phaseOn", "Phase Invert", Kind::toggle, 0.0f, 0 },
} };

// Two decimals, halves away from zero, a minus sign on negative numbers.
std::string twoDecimals (float number)
{
    // Rounding happens in double before printing. For example, 0.125 becomes 12.5, then 13, then
    // "0.13".
    const double rounded = std::round (static_cast<double> (number) * 100.0) / 100.0;
    char text[64];
    std::snprintf (text, sizeof (text), "%.2f", rounded);
    return text;
}

// Position labels of each selector, first position first.
constexpr const char* meqLowFreqLabels[] = { "200 Hz", "300 Hz", "500 Hz", "700 Hz", "1000 Hz" };
// Eleven labels, matching the table's 11 positions for meqMidFreq; each array's length matches its
// row the same way.
constexpr const char* meqMidFreqLabels[] = { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz",
                                             "2 kHz", "3 kHz", "4 kHz", "5 kHz", "7 kHz" };
constexpr const char* meqHighFreqLabels[] = { "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz" };
constexpr const char* eqpLowFreqLabels[] = { "20 Hz", "30 Hz", "60 Hz", "100 Hz" };
constexpr const char* eqpHighBoostFreqLabels[] = { "3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz" };
constexpr const char* eqpHighAttenFreqLabels[] = { "5 kHz", "10 kHz", "20 kHz" };

// Gives nullptr for non-selectors. Both callers reach it only for selector rows.
const char* const* selectorLabels (int index)
{
    switch (index)
    {
        case meqLowFreq: return meqLowFreqLabels;
        case meqMidFreq: return meqMidFreqLabels;
        case meqHighFreq: return meqHighFreqLabels;
        case eqpLowFreq: return eqpLowFreqLabels;
        case eqpHighBoostFreq: return eqpHighBoostFreqLabels;
        case eqpHighAttenFreq: return eqpHighAttenFreqLabels;
        default: return nullptr;
    }
}

// The number a text starts with (after blanks), and the rest of the text after it.
bool leadingNumber (const std::string& text, double& number, std::string& rest)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod skips leading blanks and also reads "inf" or "nan", which the isfinite test then
    // refuses. "1e3" reads as 1000.
    number = std::strtod (start, &end);
    if (end == start || ! std::isfinite (number))
        return false;
    // The rest keeps its case and blanks; callers normalise it themselves.
    rest = end;
    return true;
}

// A frequency text in Hz: "300 Hz", "12 kHz", "12k"; a bare number takes `bareUnit`.
bool frequencyOf (const std::string& text, double bareUnit, double& hertz)
{
    double number = 0.0;
    std::string unit;
    if (! leadingNumber (text, number, unit))
        return false;
    unit = lowerWithoutBlanks (unit);
    // Unlike quantityOf, this also accepts a bare "k" suffix, so "12k" is 12000 Hz.
    if (unit == "khz" || unit == "k")
        hertz = number * 1000.0;
    else if (unit == "hz")
        hertz = number;
    else if (unit.empty())
        hertz = number * bareUnit;
    else
        return false;
    // Zero or negative frequencies are refused, which also keeps the logarithm in the
    // nearest-position search defined.
    return hertz > 0.0;
}

// The position whose label the text names, or else the position nearest on a logarithmic
// frequency scale; -1 when the text names no frequency.
int selectorPositionForText (int index, const std::string& text)
{
    const int positions = selectorPositions (index);
    const char* const* labels = selectorLabels (index);
    // An exact label match wins first: "300hz" names "0.3 kHz" through textNamesDisplay.
    for (int k = 0; k < positions; ++k)
        if (textNamesDisplay (text, labels[k]))
            return k;

    // A bare number takes the unit of the selector's first label. "12" on eqpHighBoostFreq is 12
    // kHz; on eqpLowFreq it is 12 Hz.
    const double bareUnit = std::strstr (labels[0], "kHz") != nullptr ? 1000.0 : 1.0;
    double hertz = 0.0;
    if (! frequencyOf (text, bareUnit, hertz))
        return -1;

    int nearest = -1;
    double nearestDistance = 0.0;
    for (int k = 0; k < positions; ++k)
    {
        double labelHertz = 0.0;
        // Every label carries its unit, so the bare unit passed here never applies.
        frequencyOf (labels[k], 1.0, labelHertz);
        // Distance is measured on a log scale. 6 kHz is |ln 1.2| = 0.18 from 5 kHz and |ln 0.75| =
        // 0.29 from 8 kHz, so 5 kHz is chosen. The strict comparison below gives ties to the lower
        // position.
        const double distance = std::abs (std::log (hertz / labelHertz));
        if (nearest < 0 || distance < nearestDistance)
        {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return nearest;
}
} // namespace

const char* parameterIdentifier (int index) noexcept
{
    return isParameterIndex (index) ? table[static_cast<size_t> (index)].identifier : "";
}

int parameterIndexOf (const std::string& identifier) noexcept
{
    // This is a linear, case-sensitive comparison over all rows.
    for (int i = 0; i < numParameters; ++i)
        if (identifier == table[static_cast<size_t> (i)].identifier)
            return i;
    return -1;
}

const char* parameterReadableName (int index) noexcept
{
    return isParameterIndex (index) ? table[static_cast<size_t> (index)].readableName : "";
}

const char* parameterUnit (int index) noexcept
{
    return isParameterIndex (index) && table[static_cast<size_t> (index)].kind == Kind::level ? "dB" : "";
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
        case Kind::toggle: return value == 0.0f ? "Off" : "On";
        // Value 0.5 shows "0.00db" and value 1 shows "20.00db", with the unit in lower case.
        case Kind::level: return twoDecimals (value * 40.0f - 20.0f) + "db";
        // Value 0.35 shows "3.50".
        case Kind::continuous: return twoDecimals (value * 10.0f);
        case Kind::selector: return selectorLabels (index)[selectorPosition (value, selectorPositions (index))];
    }
    return {};
}

std::optional<float> parameterValueForText (int index, const std::string& text)
{
    if (! isParameterIndex (index))
        return std::nullopt;

    const auto& info = table[static_cast<size_t> (index)];
    double number = 0.0;
    std::string rest;
    switch (info.kind)
    {
        case Kind::toggle:
        {
            // "on" and "off" match in any case and with blanks. Any other text must start with a
            // number, and anything after that number is ignored.
            const auto word = lowerWithoutBlanks (text);
            if (word == "on")
                return 1.0f;
            if (word == "off")
                return 0.0f;
            if (leadingNumber (text, number, rest))
                return number > 0.0 ? 1.0f : 0.0f;
            break;
        }
        // A number beyond the control's travel stands for the end it passes.
        case Kind::level:
            // "+4dB" leaves the rest "dB" and gives (4 + 20) / 40 = 0.6. "30" gives 1.25, which is
            // clamped to 1.
            if (leadingNumber (text, number, rest) && (lowerWithoutBlanks (rest).empty() || lowerWithoutBlanks (rest) == "db"))
                return static_cast<float> (std::clamp ((number + 20.0) / 40.0, 0.0, 1.0));
            break;
        case Kind::continuous:
            // No unit is allowed here: "7" gives 0.7 and "12" is clamped to 1.
            if (leadingNumber (text, number, rest) && lowerWithoutBlanks (rest).empty())
                return static_cast<float> (std::clamp (number / 10.0, 0.0, 1.0));
            break;
        case Kind::selector:
            if (const int position = selectorPositionForText (index, text); position >= 0)
                return static_cast<float> (position) / static_cast<float> (info.positions - 1);
            break;
    }
    return std::nullopt;
}

int selectorPositionOf (int index, float value) noexcept
{
    return selectorPosition (value, selectorPositions (index));
}

float selectorPositionValue (int index, float value) noexcept
{
    const int positions = selectorPositions (index);
    // Non-selectors have 0 positions and keep their value as it is.
    if (positions < 2)
        return value;
    // The value snaps to k / (positions - 1). On a 5-position selector, that is a multiple of
    // 0.25.
    return static_cast<float> (selectorPosition (value, positions)) / static_cast<float> (positions - 1);
}

bool isStorableValue (float value) noexcept
{
    // Refuses NaN and both infinities; every finite number passes, however far beyond 0..1.
    return std::isfinite (value);
}

float levelLogGain (float value) noexcept
{
    // Values 1.5 and 2 both give +40 dB, and -0.5 or below gives -40 dB.
    const float decibels = std::fmin (std::fmax (value * 40.0f - 20.0f, -maxLevelDecibels), maxLevelDecibels);
    // 0.115129255 is ln(10) / 20, which turns decibels into the natural log of the amplitude
    // factor: 20 dB becomes 2.3026.
    return decibels * 0.115129255f;
}

float levelGainFactor (float value) noexcept
{
    // Value 0.5 gives 0 dB and a factor of 1; value 1 gives 20 dB and a factor of 10.
    return std::exp (levelLogGain (value));
}
} // namespace uma
