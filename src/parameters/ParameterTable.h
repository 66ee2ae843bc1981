#pragma once

// The plug-in's 22 host parameters: identifiers, defaults and display texts.
// Values are normalised floats, nominally 0..1 and never clamped in storage.

#include <array>
#include <optional>
#include <string>

namespace uma
{
enum ParameterIndex : int
{
    bypass = 0,
    inputVol,
    saturationOn,
    saturationAutoLevelOn,
    meqOn,
    meqLowFreq,
    meqLowPeak,
    meqMidFreq,
    meqMidDip,
    meqHighFreq,
    meqHighPeak,
    eqpOn,
    eqpLowFreq,
    eqpLowBoost,
    eqpLowAtten,
    eqpHighBoostFreq,
    eqpHighBoost,
    eqpHighBoostBandwidth,
    eqpHighAttenFreq,
    eqpHighAtten,
    outputVol,
    phaseOn,
    numParameters
};

constexpr bool isParameterIndex (int index) noexcept { return index >= 0 && index < numParameters; }

// The identifier is also the host-visible name and the key in patch documents; "" when out of range.
const char* parameterIdentifier (int index) noexcept;

// The name people read where hosts show names whole ("Mid Low Peak"); "" when out of range.
const char* parameterReadableName (int index) noexcept;

// Unit of the values where a host shows it beside the text: "dB" for the levels, else "".
const char* parameterUnit (int index) noexcept;

// Index of an identifier, or -1 when no parameter has it.
int parameterIndexOf (const std::string& identifier) noexcept;

// Default value; 0 when out of range.
float parameterDefault (int index) noexcept;

// Switch: on when the value is greater than 0.
bool isSwitchParameter (int index) noexcept;

// Number of positions of a stepped selector, 0 for switches and continuous parameters.
int selectorPositions (int index) noexcept;

// The position a selector plays for a value (0 = first), by the rule the equaliser models
// use; 0 for other parameters.
int selectorPositionOf (int index, float value) noexcept;

// For a selector, the value of the position it plays; any other parameter's value unchanged.
float selectorPositionValue (int index, float value) noexcept;

// Text shown to the host and the user for a value; "" when out of range.
std::string parameterDisplayText (int index, float value);

// The value a text typed into a host stands for: the display text of any value, or a number
// in the text's own terms (dB for the levels, 0 to 10 for the knobs, a frequency such as
// "12 kHz" or "300" for the selectors, which take the nearest position; "On"/"Off" or a
// number for the switches). Nothing for text that names no value.
std::optional<float> parameterValueForText (int index, const std::string& text);

// Values the processor stores: any finite number. NaN and the infinities are refused and
// leave the parameter as it was, so no host value can make the output non-finite.
bool isStorableValue (float value) noexcept;

// Level parameters: gain factor of value x 40 - 20 dB, in single precision. Beyond +-40 dB
// (values below -0.5 or above 1.5) the gain stays at the limit: the output stays finite, and
// a gain ramp back from there still lands within single-precision error of its target.
inline constexpr float maxLevelDecibels = 40.0f;
// The natural logarithm of a level's gain factor: the level ramps move along it.
float levelLogGain (float value) noexcept;
float levelGainFactor (float value) noexcept;
} // namespace uma
