/*
 * Wraps the patch XML in the host chunk. write emits the magic, a zero length, the one-line text
 * and a zero byte, then patches in the real length; read checks the magic and the length, then
 * parses at most the stored length of text.
 */
#include "state/ChunkFormat.h"

#include "state/PatchText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace uma::chunk
{
namespace
{
constexpr char magic[4] = { 'V', 'C', '2', '!' };
constexpr int headerSize = 8;
} // namespace

void write (const juce::XmlElement& document, juce::MemoryBlock& destination)
{
    {
        // The stream is scoped so it is finished before the size is read below. Passing false
        // makes it write from the start of destination.
        juce::MemoryOutputStream out (destination, false);
        out.write (magic, sizeof (magic));
        out.writeInt (0);
        document.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
        out.writeByte (0);
    }

    // Neither the header nor the trailing zero is counted: 100 bytes of text give a 109-byte block
    // with a stored length of 100.
    const auto length = static_cast<juce::uint32> (destination.getSize() - headerSize - 1);
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    destination.copyFrom (&littleEndian, 4, sizeof (littleEndian));
}

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize || std::memcmp (data, magic, sizeof (magic)) != 0)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    // The stored length counts as a signed number: zero and "negative" lengths carry nothing.
    const juce::uint32 length = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length == 0 || length > static_cast<juce::uint32> (std::numeric_limits<int>::max()))
        return {};

    const auto available = static_cast<juce::uint32> (sizeInBytes - headerSize);
    return parsePatchText (bytes + headerSize, std::min (length, available));
}
} // namespace uma::chunk
