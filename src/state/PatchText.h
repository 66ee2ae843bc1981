#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace uma
{
// What a patch text may hold. A bank document needs about 1200 marks and 6 levels;
// these bounds leave room for documents written by other tools.
constexpr int maxPatchMarkup = 32768; // '<' characters
constexpr int maxPatchDepth = 32;     // element levels, text included

// Parses patch XML that comes from outside (a host chunk, a file, another tool).
// The text ends at its first zero byte. Text that is not UTF-8, carries a DTD, or
// exceeds the bounds above gives no document, like text that is not well-formed.
// JUCE's parser recurses once per nesting level and expands DTD entities, so the
// bounds keep hostile input from exhausting the stack or memory; the parse itself
// runs on a thread of its own whose stack fits the deepest text allowed.
std::unique_ptr<juce::XmlElement> parsePatchText (const char* text, size_t numBytes);
} // namespace uma
