#pragma once

// The 22 parameters as CLAP hosts see them: ids, names, module paths, flags, and values in
// the units their display texts show (the same ranges as the LV2 control ports). Plain C++
// without JUCE.

#include "clapabi/Extensions.h"

#include <optional>
#include <string>

namespace uma::clap
{
// The id of a parameter, derived from its identifier: the same number its VST3 id has, so
// that it stays when parameters are reordered. clapabi::invalidId when out of range.
clapabi::Id parameterId (int index) noexcept;

// The index of a parameter id, or -1.
int parameterIndexOfId (clapabi::Id id) noexcept;

// Everything a host lists for a parameter; false when out of range.
bool describeParameter (int index, clapabi::ParamInfo& info) noexcept;

// A value as the host holds it (display units) and the normalised value the processor
// stores; nothing for NaN.
double hostValueOf (int index, float normalisedValue) noexcept;
std::optional<float> normalisedValueOf (int index, double hostValue) noexcept;

// The texts every format shows, and the host value a typed text names.
std::string textOfHostValue (int index, double hostValue);
std::optional<double> hostValueOfText (int index, const std::string& text);
} // namespace uma::clap
