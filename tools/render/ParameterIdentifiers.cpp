/*
 * Keeps the plug-in's full parameter identifiers in index order, finds an index by exact
 * identifier, and checks a declared name against an identifier.
 */
#include "ParameterIdentifiers.h"

#include <algorithm>

namespace uma::render
{

const std::array<std::string_view, numParameters>& parameterIdentifiers()
{
    // An identifier's position here is its parameter index, so reordering the list changes what
    // every index means.
    static constexpr std::array<std::string_view, numParameters> identifiers {
        "bypass",           "inputVol",       "saturationOn",          "saturationAutoLevelOn",
        "meqOn",            "meqLowFreq",     "meqLowPeak",            "meqMidFreq",
        "meqMidDip",        "meqHighFreq",    "meqHighPeak",           "eqpOn",
        "eqpLowFreq",       "eqpLowBoost",    "eqpLowAtten",           "eqpHighBoostFreq",
        "eqpHighBoost",     "eqpHighBoostBandwidth", "eqpHighAttenFreq", "eqpHighAtten",
        "outputVol",        "phaseOn"
    };
    return identifiers;
}

std::optional<int> parameterIndex (std::string_view identifier)
{
    const auto& identifiers = parameterIdentifiers();

    for (int index = 0; index < numParameters; ++index)
        if (identifiers[static_cast<std::size_t> (index)] == identifier)
            return index;

    return std::nullopt;
}

bool declaredNameMatches (std::string_view identifier, std::string_view declared)
{
    // For "eqpHighBoostBandwidth", a declared "eqpHighBoostBan" matches (15 characters, a prefix),
    // while "eqpHigh" does not, being shorter than 15.
    return declared.size() >= std::min (identifier.size(), hostNameLength)
           && identifier.substr (0, declared.size()) == declared;
}

} // namespace uma::render
