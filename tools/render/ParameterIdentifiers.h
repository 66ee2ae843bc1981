// The plug-in's parameter identifiers, by index. The VST 2.4 interface hands
// hosts parameter names cut to 15 characters, so the full identifiers that users
// type are known here and only checked against what the plug-in declares.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace uma::render
{

constexpr int numParameters = 22;

// The longest parameter name a VST 2.4 host receives.
constexpr std::size_t hostNameLength = 15;

const std::array<std::string_view, numParameters>& parameterIdentifiers();

// Index of a full identifier (exact, case-sensitive); nullopt when unknown.
std::optional<int> parameterIndex (std::string_view identifier);

// Whether a name a plug-in declares is this identifier as a host may receive
// it: whole, or cut to no fewer than 15 characters.
bool declaredNameMatches (std::string_view identifier, std::string_view declared);

} // namespace uma::render
