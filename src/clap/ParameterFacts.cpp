/*
 * Gives each parameter a stable CLAP id, fills the host's parameter description, and converts
 * between normalised and host values through the LV2 control-port mapping, so hosts see the same
 * ranges as LV2 ports. Ids are computed once at static initialisation and looked up by linear
 * search.
 */
#include "clap/ParameterFacts.h"

#include "lv2/ControlPorts.h"
#include "parameters/ParameterTable.h"

#include <array>
#include <cstring>

namespace uma::clap
{
namespace
{
// JUCE's VST3 client numbers a parameter by its identifier's 31-multiplier string hash
// with the top bit cleared; the same arithmetic here keeps the two formats' ids equal.
clapabi::Id hashOfIdentifier (const char* identifier) noexcept
{
    // Unsigned arithmetic wraps modulo 2^32 for long identifiers. Example: "ab" gives 97, then 31
    // × 97 + 98 = 3105, which the mask leaves unchanged.
    uint32_t hash = 0;
    for (auto c = identifier; *c != 0; ++c)
        hash = 31u * hash + static_cast<unsigned char> (*c);
    return hash & 0x7fffffffu;
}

// Built once, so id lookups during processing do no hashing.
const std::array<clapabi::Id, numParameters> ids = []
{
    std::array<clapabi::Id, numParameters> result {};
    for (int i = 0; i < numParameters; ++i)
        result[static_cast<size_t> (i)] = hashOfIdentifier (parameterIdentifier (i));
    return result;
}();

// The group a host files a parameter under: each equaliser's controls, the rest are levels.
const char* moduleOf (int index) noexcept
{
    const char* identifier = parameterIdentifier (index);
    // The group is chosen by the identifier's first three characters alone.
    if (std::strncmp (identifier, "meq", 3) == 0)
        return "Mid-range";
    if (std::strncmp (identifier, "eqp", 3) == 0)
        return "Program";
    return "Levels";
}

uint32_t flagsOf (int index) noexcept
{
    // Every parameter is automatable; switches are stepped, and selectors are stepped and listed
    // as enumerations.
    uint32_t flags = clapabi::paramIsAutomatable;
    if (isSwitchParameter (index))
        flags |= clapabi::paramIsStepped;
    if (selectorPositions (index) > 0)
        flags |= clapabi::paramIsStepped | clapabi::paramIsEnum;
    return flags;
}

void copyText (char* destination, size_t capacity, const char* text) noexcept
{
    // strncpy leaves no terminator when the text fills the space, so one is written at the end;
    // longer text is cut off and capacity must be at least 1.
    std::strncpy (destination, text, capacity - 1);
    destination[capacity - 1] = 0;
}
} // namespace

clapabi::Id parameterId (int index) noexcept
{
    return isParameterIndex (index) ? ids[static_cast<size_t> (index)] : clapabi::invalidId;
}

// The first matching index wins; an unknown id gives -1.
int parameterIndexOfId (clapabi::Id id) noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (ids[static_cast<size_t> (i)] == id)
            return i;
    return -1;
}

bool describeParameter (int index, clapabi::ParamInfo& info) noexcept
{
    if (! isParameterIndex (index))
        return false;

    const auto range = lv2::controlPortRange (index);
    info.id = parameterId (index);
    info.flags = flagsOf (index);
    info.cookie = nullptr;
    copyText (info.name, sizeof (info.name), parameterReadableName (index));
    copyText (info.module, sizeof (info.module), moduleOf (index));
    info.minValue = range.minimum;
    info.maxValue = range.maximum;
    // The default is stored normalised, so it is converted to the same host units as the range.
    info.defaultValue = hostValueOf (index, parameterDefault (index));
    return true;
}

double hostValueOf (int index, float normalisedValue) noexcept { return lv2::portValueOf (index, normalisedValue); }

std::optional<float> normalisedValueOf (int index, double hostValue) noexcept
{
    // The host value is narrowed to float; an empty result means the port mapping rejected it.
    return lv2::normalisedValueOfPort (index, static_cast<float> (hostValue));
}

std::string textOfHostValue (int index, double hostValue)
{
    const auto normalised = normalisedValueOf (index, hostValue);
    // A value that cannot be converted shows as empty text.
    return normalised ? parameterDisplayText (index, *normalised) : std::string();
}

std::optional<double> hostValueOfText (int index, const std::string& text)
{
    if (const auto normalised = parameterValueForText (index, text))
        return hostValueOf (index, *normalised);
    return std::nullopt;
}
} // namespace uma::clap
