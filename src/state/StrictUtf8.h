#pragma once

#include <string_view>

namespace uma
{
// Well-formed UTF-8 only: no overlong forms (a two-byte '/' must not slip into a preset path,
// and JUCE's conversion miscounts an overlong zero and writes past the string it makes), no
// surrogates, nothing beyond U+10FFFF. Text from outside is checked with this before it
// becomes a juce::String.
bool isStrictUtf8 (std::string_view text);
} // namespace uma
