/*
 * Implements the chunk helpers. chunkText checks the wrapper and returns the text, and
 * chunkFromText wraps text again. The A/B editors go through edited: chunk to text, a string edit,
 * text back to chunk, with an unparsable chunk returned as it came. The edits find attributes and
 * Channel elements by plain string search, not by an XML parser. chunkFault checks in stages and
 * returns the first fault: wrapper, inner zero byte, root name, nesting, then Channel and Value
 * counts for the scope.
 */
#include "ChunkText.h"

#include "parameters/ParameterTable.h"

#include <cstring>

namespace uma::motiontest
{
namespace
{
constexpr char magic[] = { 'V', 'C', '2', '!' };
constexpr std::size_t headerSize = 8;

std::uint32_t storedLength (const Chunk& chunk)
{
    // Bytes 4 to 7 read low byte first, so 0x10 0x00 0x00 0x00 gives 16. chunkText calls this only
    // after making sure the chunk has more than 8 bytes.
    return static_cast<std::uint32_t> (chunk[4]) | static_cast<std::uint32_t> (chunk[5]) << 8
           | static_cast<std::uint32_t> (chunk[6]) << 16 | static_cast<std::uint32_t> (chunk[7]) << 24;
}

std::size_t count (const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    // The search resumes after each match, so matches do not overlap: 'aaaa' holds 'aa' twice.
    for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + part.size()))
        ++n;
    return n;
}

// Where the start tag opened at 'at' ends (its '>'), skipping quoted attribute values.
std::size_t startTagEnd (const std::string& text, std::size_t at)
{
    bool quoted = false;
    for (auto i = at + 1; i < text.size(); ++i)
    {
        // A '"' toggles quoting, so a '>' inside an attribute value such as presetPath="a>b" does
        // not end the tag.
        if (text[i] == '"')
            quoted = ! quoted;
        else if (text[i] == '>' && ! quoted)
            return i;
    }
    return std::string::npos;
}

// Why the elements of the text do not nest into one root; "" when they do.
std::string nestingFault (const std::string& text)
{
    std::vector<std::string> open;
    int roots = 0;

    for (auto at = text.find ('<'); at != std::string::npos; at = text.find ('<', at + 1))
    {
        const auto end = startTagEnd (text, at);
        if (end == std::string::npos)
            return "a tag is cut off";

        const auto tag = text.substr (at + 1, end - at - 1);
        if (! tag.empty() && tag[0] == '/')
        {
            // A closing tag must name the innermost open element exactly.
            if (open.empty() || open.back() != tag.substr (1))
                return "</" + tag.substr (1) + "> closes no open element";
            open.pop_back();
        }
        else
        {
            // roots counts start tags met while nothing is open. The post-increment lets the first
            // through and rejects the second, so <a/><b/> fails at <b/>.
            if (open.empty() && roots++ > 0)
                return "more than one root element";
            // A self-closing tag such as <Value x="1"/> opens nothing. Any other tag pushes its
            // name, cut at the first space or slash.
            if (tag.empty() || tag.back() != '/')
                open.push_back (tag.substr (0, tag.find_first_of (" /")));
        }
        // Moving past the whole tag keeps a '<' inside a quoted value from being taken as a new
        // tag.
        at = end;
    }

    if (! open.empty())
        return "<" + open.back() + "> is never closed";
    // Text without any tag gives "no element".
    return roots == 1 ? "" : "no element";
}

struct ElementContent
{
    std::size_t begin = std::string::npos; // after the start tag
    std::size_t end = std::string::npos;   // at the end tag
};

// Pairs each '<Channel ' start with the first '</Channel>' after it. A start without a '>' or a
// close is skipped.
std::vector<ElementContent> channelContents (const std::string& text)
{
    std::vector<ElementContent> contents;
    for (auto at = text.find ("<Channel "); at != std::string::npos; at = text.find ("<Channel ", at + 1))
    {
        const auto tagEnd = startTagEnd (text, at);
        const auto close = text.find ("</Channel>", at);
        if (tagEnd != std::string::npos && close != std::string::npos)
            contents.push_back ({ tagEnd + 1, close });
    }
    return contents;
}

// Position of the digit of the program's "activeChannel" attribute inside <Properties ...>.
std::size_t activeChannelDigit (const std::string& text)
{
    const std::string attribute = "activeChannel=\"";
    const auto properties = text.find ("<Properties");
    const auto at = text.find (attribute, properties);
    // Only the first <Properties start tag is searched, and the attribute must lie inside it. The
    // result is the first character of the value, which callers treat as one digit.
    if (properties == std::string::npos || at == std::string::npos || at > startTagEnd (text, properties))
        return std::string::npos;
    return at + attribute.size();
}

// A function pointer is taken, which captureless lambdas convert to.
Chunk edited (const Chunk& chunk, std::string (*edit) (std::string))
{
    const auto text = chunkText (chunk);
    return text ? chunkFromText (edit (*text)) : chunk;
}
} // namespace

std::optional<std::string> chunkText (const Chunk& chunk)
{
    // The chunk must have more than 8 bytes, begin with the four magic bytes and store the number
    // of bytes between the header and the last byte. Text of 5 characters thus makes a 14-byte
    // chunk whose stored length is 5.
    if (chunk.size() <= headerSize || std::memcmp (chunk.data(), magic, sizeof (magic)) != 0
        || storedLength (chunk) != chunk.size() - headerSize - 1)
        return std::nullopt;
    return std::string (chunk.begin() + headerSize, chunk.end() - 1);
}

Chunk chunkFromText (const std::string& text)
{
    Chunk chunk (magic, magic + sizeof (magic));
    const auto length = static_cast<std::uint32_t> (text.size());
    // The length is written low byte first through shifts of 0, 8, 16 and 24, so 300 gives 0x2C
    // 0x01 0x00 0x00. The trailing zero is not counted.
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back (static_cast<std::uint8_t> (length >> shift));
    chunk.insert (chunk.end(), text.begin(), text.end());
    chunk.push_back (0);
    return chunk;
}

Chunk withActiveChannelSwitched (const Chunk& programChunk)
{
    return edited (programChunk, [] (std::string text)
                   {
        const auto digit = activeChannelDigit (text);
        // A missing attribute gives npos, which leaves the text as it was. Otherwise '0' becomes
        // '1' and any other character becomes '0'.
        if (digit < text.size())
            text[digit] = text[digit] == '0' ? '1' : '0';
        return text; });
}

Chunk withLiveChannelCopied (const Chunk& chunk)
{
    return edited (chunk, [] (std::string text)
                   {
        const auto digit = activeChannelDigit (text);
        const auto channels = channelContents (text);
        // The text comes back unchanged unless the attribute exists and exactly two Channel
        // elements were found.
        if (digit >= text.size() || channels.size() != 2)
            return text;

        // '1' makes the second Channel live; any other character selects the first.
        const auto live = text[digit] == '1' ? 1u : 0u;
        const auto& from = channels[live];
        const auto& to = channels[1 - live];
        // The live values are copied out before replace, which only rewrites the other channel's
        // range.
        const auto values = text.substr (from.begin, from.end - from.begin);
        return text.replace (to.begin, to.end - to.begin, values); });
}

Chunk withPresetPaths (const Chunk& chunk, const std::vector<std::string>& paths)
{
    auto text = chunkText (chunk);
    // An empty path list returns the chunk as it is, which also keeps the modulo below from
    // dividing by zero.
    if (! text || paths.empty())
        return chunk;

    const std::string attribute = "presetPath=\"";
    std::size_t next = 0;
    for (auto at = text->find (attribute); at != std::string::npos; at = text->find (attribute, at + 1))
    {
        const auto begin = at + attribute.size();
        const auto end = text->find ('"', begin);
        if (end == std::string::npos)
            break;
        // Paths are used in turn and wrap around: with three paths, the fourth attribute gets the
        // first path again. An attribute without a closing quote stops the edits and keeps those
        // already made.
        text->replace (begin, end - begin, paths[next++ % paths.size()]);
    }
    return chunkFromText (*text);
}

std::string chunkFault (const Chunk& chunk, vst2host::ChunkScope scope)
{
    const auto text = chunkText (chunk);
    if (! text)
        return "the header, the length or the final zero byte is wrong (" + std::to_string (chunk.size()) + " bytes)";
    // The only zero byte allowed is the final one, outside the text.
    if (text->find ('\0') != std::string::npos)
        return "the text holds a zero byte";
    // rfind from position 0 tests only for a prefix.
    if (text->rfind ("<orvanePatch", 0) != 0)
        return "the text does not start with <orvanePatch";
    if (const auto fault = nestingFault (*text); ! fault.empty())
        return fault;

    // A bank holds 12 programs of two channels, so 24 Channel elements; a program holds 2. Each
    // channel needs one Value per parameter, so if numParameters were 40, a bank would need 960.
    const std::size_t channels = scope == vst2host::ChunkScope::bank ? 12 * 2 : 2;
    if (count (*text, "<Channel ") != channels || count (*text, "<Value ") != channels * numParameters)
        return "wrong number of channels or values for its scope";
    return "";
}

} // namespace uma::motiontest
