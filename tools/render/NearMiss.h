// Suggestions for mistyped names: "did you mean ...?".
#pragma once

#include <string>
#include <vector>

namespace uma::render
{

// The candidate a user most likely meant by `typed`, or an empty text when none is close:
// the same name in another case; the one name that `typed` begins (a name cut short, such as
// a 15-character VST 2.4 parameter name); otherwise the nearest by edits (ignoring case),
// when it needs at most a third as many edits as `typed` has characters.
std::string nearMiss (const std::string& typed, const std::vector<std::string>& candidates);

// " (did you mean 'x'?)" for a near miss; empty otherwise.
std::string suggestion (const std::string& typed, const std::vector<std::string>& candidates);

} // namespace uma::render
