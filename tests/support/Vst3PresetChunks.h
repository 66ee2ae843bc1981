// Reading a .vstpreset file as a VST3 host does: the class id from its header and the
// component's ("Comp") chunk through its chunk list. Little-endian throughout.
#pragma once

#include <juce_core/juce_core.h>

namespace uma::test
{
inline juce::String textAt (const juce::MemoryBlock& bytes, size_t offset, size_t length)
{
    return offset + length <= bytes.getSize() ? juce::String (static_cast<const char*> (bytes.getData()) + offset, length) : juce::String();
}

inline juce::uint32 littleEndian32 (const juce::MemoryBlock& bytes, size_t offset)
{
    return offset + 4 <= bytes.getSize() ? juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + offset) : 0;
}

inline juce::uint64 littleEndian64 (const juce::MemoryBlock& bytes, size_t offset)
{
    return offset + 8 <= bytes.getSize() ? juce::ByteOrder::littleEndianInt64 (static_cast<const char*> (bytes.getData()) + offset) : 0;
}

// The 32 hexadecimal digits of the class id the file is for.
// `length` bytes from `offset`, or none when they run past the end.
inline juce::MemoryBlock bytesAt (const juce::MemoryBlock& bytes, size_t offset, size_t length)
{
    return offset + length <= bytes.getSize() ? juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + offset, length) : juce::MemoryBlock();
}

inline juce::String vst3PresetClassId (const juce::MemoryBlock& file) { return textAt (file, 8, 32); }

// The "Comp" chunk; empty when the file has no chunk list or no such entry.
inline juce::MemoryBlock vst3PresetComponentChunk (const juce::MemoryBlock& file)
{
    const auto listOffset = static_cast<size_t> (littleEndian64 (file, 40));
    if (textAt (file, 0, 4) != "VST3" || textAt (file, listOffset, 4) != "List")
        return {};
    for (size_t entry = 0; entry < littleEndian32 (file, listOffset + 4); ++entry)
    {
        const auto at = listOffset + 8 + entry * 20;
        const auto offset = littleEndian64 (file, at + 4), size = littleEndian64 (file, at + 12);
        if (textAt (file, at, 4) == "Comp")
            return bytesAt (file, static_cast<size_t> (offset), static_cast<size_t> (size));
    }
    return {};
}
} // namespace uma::test
