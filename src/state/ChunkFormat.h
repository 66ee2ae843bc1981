#pragma once

// The host's opaque state chunk: the bytes "VC2!", a 32-bit little-endian length, the patch
// document as one line of UTF-8 XML without declaration, and a zero byte.

#include <juce_core/juce_core.h>

#include <memory>

namespace uma::chunk
{
void write (const juce::XmlElement& document, juce::MemoryBlock& destination);

// The document a chunk carries; nothing for a chunk of 8 bytes or less, a wrong magic, a
// length of 0 or less, or text that does not parse. The text is the smaller of the stored
// length and the bytes present after the header.
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
} // namespace uma::chunk
