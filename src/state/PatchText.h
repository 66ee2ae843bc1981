#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace uma
{
// What a patch text may hold. A bank document is about 45 KB with 570 elements nested 5
// deep; these bounds leave ample room for documents written by other tools.
constexpr size_t maxPatchTextBytes = 16u << 20;
constexpr int maxPatchElements = 65536;
constexpr int maxPatchDepth = 32;

// Parses patch XML that comes from outside (a host chunk, a file, another tool).
// The text ends at its first zero byte. Only well-formed XML in strict UTF-8, without a
// document type definition and within the bounds above, gives a document; anything else
// gives none, like text that does not parse. JUCE's parser is lenient, recurses once per
// level, expands DTD entities and rescans the rest of the text at every open level when it
// meets an error, so hostile text could otherwise exhaust the stack or stall the host.
std::unique_ptr<juce::XmlElement> parsePatchText (const char* text, size_t numBytes);
} // namespace uma
