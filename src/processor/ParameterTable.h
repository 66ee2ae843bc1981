#pragma once

// The plug-in's 22 host parameters: identifiers, defaults and display texts.
// Values are normalised floats, nominally 0..1 and never clamped in storage.

#include <array>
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

// Index of an identifier, or -1 when no parameter has it.
int parameterIndexOf (const std::string& identifier) noexcept;

// Default value; 0 when out of range.
float parameterDefault (int index) noexcept;

// Switch: on when the value is greater than 0.
bool isSwitchParameter (int index) noexcept;

// Number of positions of a stepped selector, 0 for switches and continuous parameters.
int selectorPositions (int index) noexcept;

// Text shown to the host and the user for a value; "" when out of range.
std::string parameterDisplayText (int index, float value);

// Values the processor stores: any finite number. NaN and the infinities are refused and
// leave the parameter as it was, so no host value can make the output non-finite.
bool isStorableValue (float value) noexcept;

// Level parameters: gain factor of value x 40 - 20 dB, in single precision. Beyond +-40 dB
// (values below -0.5 or above 1.5) the gain stays at the limit: the output stays finite, and
// a gain ramp back from there still lands within single-precision error of its target.
inline constexpr float maxLevelDecibels = 40.0f;
float levelGainFactor (float value) noexcept;
} // namespace uma
