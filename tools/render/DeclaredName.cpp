/*
 * Checks a name a plug-in declares against a full identifier, allowing a cut at the host length.
 */
#include "DeclaredName.h"

#include <algorithm>

namespace uma::render
{

bool declaredNameMatches (std::string_view identifier, std::string_view declared)
{
    return declared.size() >= std::min (identifier.size(), hostNameLength)
           && identifier.substr (0, declared.size()) == declared;
}

} // namespace uma::render
