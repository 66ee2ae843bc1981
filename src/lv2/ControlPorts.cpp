#include "lv2/ControlPorts.h"

#include "parameters/ParameterTable.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace uma::lv2
{
namespace
{
// The number a display text starts with ("-20.00db" reads -20).
float leadingNumber (const std::string& text) { return std::strtof (text.c_str(), nullptr); }

ControlPortRange rangeOf (int index)
{
    if (isSwitchParameter (index))
        return { 0.0f, 1.0f };
    if (const int positions = selectorPositions (index); positions > 0)
        return { 0.0f, static_cast<float> (positions - 1) };
    // Levels and knobs show a number that grows linearly with the value: the display texts of
    // the range's ends give the port's range, so port and display agree by construction.
    return { leadingNumber (parameterDisplayText (index, 0.0f)), leadingNumber (parameterDisplayText (index, 1.0f)) };
}

// Worked out when the library loads, so that the audio thread only reads them.
const std::array<ControlPortRange, numParameters> ranges = []
{
    std::array<ControlPortRange, numParameters> result {};
    for (int i = 0; i < numParameters; ++i)
        result[static_cast<size_t> (i)] = rangeOf (i);
    return result;
}();

float clampedToRange (const ControlPortRange& range, float portValue) noexcept
{
    // fmax first: NaN ends at the minimum.
    return std::fmin (std::fmax (portValue, range.minimum), range.maximum);
}
} // namespace

ControlPortRange controlPortRange (int parameterIndex) noexcept
{
    return isParameterIndex (parameterIndex) ? ranges[static_cast<size_t> (parameterIndex)] : ControlPortRange { 0.0f, 0.0f };
}

float portValueOf (int parameterIndex, float normalisedValue) noexcept
{
    if (isSwitchParameter (parameterIndex))
        return normalisedValue > 0.0f ? 1.0f : 0.0f;
    if (selectorPositions (parameterIndex) > 0)
        return static_cast<float> (selectorPositionOf (parameterIndex, normalisedValue));

    // The same arithmetic as the display text's (value x 40 - 20 for the levels).
    const auto range = controlPortRange (parameterIndex);
    return clampedToRange (range, normalisedValue * (range.maximum - range.minimum) + range.minimum);
}

std::optional<float> normalisedValueOfPort (int parameterIndex, float portValue) noexcept
{
    if (std::isnan (portValue) || ! isParameterIndex (parameterIndex))
        return std::nullopt;

    const auto range = controlPortRange (parameterIndex);
    const float shown = clampedToRange (range, portValue);

    if (isSwitchParameter (parameterIndex))
        return shown > 0.0f ? 1.0f : 0.0f;
    if (const int positions = selectorPositions (parameterIndex); positions > 0)
        return static_cast<float> (std::lround (shown)) / static_cast<float> (positions - 1);

    return (shown - range.minimum) / (range.maximum - range.minimum);
}
} // namespace uma::lv2
