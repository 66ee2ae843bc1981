#pragma once

// The 22 parameters as LV2 control input ports, in the units their display texts read:
// levels in dB (-20 to +20), knobs 0 to 10, selectors as the position they play (0 for the
// first, an integer), switches 0 or 1. Ports follow JUCE's own ports, in parameter order.
// Plain C++ without JUCE: the plug-in and the build's Turtle writer share it.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace uma::lv2
{
// The range a port takes. For levels and knobs, the numbers the display texts show at the
// ends of the normalised range; for selectors, the first and last position; 0 and 1 for
// switches.
struct ControlPortRange
{
    float minimum, maximum;
};

ControlPortRange controlPortRange (int parameterIndex) noexcept;

// The port value that shows a normalised value: clamped into the port's range, a
// selector's position by the rule it plays, 1 for a switch that is on (value above 0).
float portValueOf (int parameterIndex, float normalisedValue) noexcept;

// The normalised value a port value sets: clamped into the port's range first, a selector
// takes the nearest position, a switch is on above 0. Nothing for NaN.
std::optional<float> normalisedValueOfPort (int parameterIndex, float portValue) noexcept;

// Port values compare bit for bit: a host that writes NaN twice has not changed a port.
inline bool samePortValue (float a, float b) noexcept { return std::memcmp (&a, &b, sizeof (float)) == 0; }

// Turtle for the ports (the lv2:port objects' contents, separated by "] , ["), numbered
// from the given index on.
std::string controlPortsTurtle (uint32_t firstIndex);

// A Turtle decimal that reads back as the same single-precision number.
std::string turtleDecimal (float number);
} // namespace uma::lv2
