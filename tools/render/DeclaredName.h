// The VST 2.4 interface hands hosts parameter names cut to 15 characters, so the full
// identifiers that users type come from the parameter table and are only checked against
// what the plug-in declares.
#pragma once

#include <cstddef>
#include <string_view>

namespace uma::render
{

// The longest parameter name a VST 2.4 host receives.
constexpr std::size_t hostNameLength = 15;

// Whether a name a plug-in declares is this identifier as a host may receive
// it: whole, or cut to no fewer than 15 characters.
bool declaredNameMatches (std::string_view identifier, std::string_view declared);

} // namespace uma::render
