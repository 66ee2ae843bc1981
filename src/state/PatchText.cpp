/*
 * Screens patch text before juce::parseXML sees it. parsePatchText cuts the bytes at the first
 * zero and rejects text that is empty, too large or not strict UTF-8. It then runs WellFormedness,
 * and only text that passes reaches JUCE. WellFormedness is one forward scan with a cursor, at,
 * over a string_view: a stack of open tag names tracks nesting and a counter of start tags
 * enforces maxPatchElements. check() skips the prolog, requires one root start tag and then
 * dispatches on each construct until the stack is empty. Every helper returns false on the first
 * fault, which ends the scan.
 */
#include "state/PatchText.h"

#include "state/StrictUtf8.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace uma
{
namespace
{
// A single pass over the text that accepts well-formed XML without a DTD and without
// processing instructions inside the root element, with at most maxPatchElements elements
// nested at most maxPatchDepth deep. Names are ASCII, as JUCE reads them; references are
// the five predefined ones or character numbers. What follows the root element is not
// looked at, as JUCE does not read it either.
class WellFormedness
{
public:
    explicit WellFormedness (std::string_view textToCheck) : text (textToCheck) {}

    bool check()
    {
        // skipMisc has already consumed comments and declarations, so any "<!" left here is a
        // document type declaration and is refused. A self-closing root such as "<a/>" leaves
        // nothing open, so the loop below does not run and the text passes.
        if (! skipMisc() || ! startsWith ("<") || startsWith ("<!") || ! startTag())
            return false;

        while (! open.empty())
        {
            // Text that ends while an element is still open is refused.
            if (at == text.size())
                return false;

            bool ok = true;
            if (startsWith ("</"))
                ok = endTag();
            else if (startsWith (commentStart))
                ok = skip (commentStart, "-->");
            else if (startsWith (cdataStart))
                ok = skip (cdataStart, "]]>");
            else if (startsWith ("<!") || startsWith (instructionStart))
                ok = false; // JUCE's parser loops for ever on an instruction followed by text
            else if (text[at] == '<')
                ok = startTag();
            else if (text[at] == '&')
                ok = reference();
            else
                ++at;

            if (! ok)
                return false;
        }
        return true;
    }

private:
    static constexpr std::string_view commentStart = "<!--", cdataStart = "<![CDATA[", instructionStart = "<?";

    static bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameStart (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
    static bool isNameChar (char c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    // The cursor never passes text.size(), which substr requires; near the end the substring is
    // shorter and compares unequal.
    bool startsWith (std::string_view prefix) const { return text.substr (at, prefix.size()) == prefix; }

    bool skipSpace()
    {
        const auto start = at;
        while (at < text.size() && isSpace (text[at]))
            ++at;
        // Reports whether any space was consumed; startTag uses this to require space before each
        // attribute.
        return at > start;
    }

    // Skips a construct that starts with `opener` and ends with `terminator`.
    bool skip (std::string_view opener, std::string_view terminator)
    {
        // The search starts after the opener, so "<!-->" is not closed by its own dashes, while
        // "<!---->" is.
        const auto found = text.find (terminator, at + opener.size());
        if (found == std::string_view::npos)
            return false;
        at = found + terminator.size();
        return true;
    }

    // White space, comments and processing instructions (the XML declaration among them).
    bool skipMisc()
    {
        for (;;)
        {
            skipSpace();
            if (startsWith (commentStart))
            {
                if (! skip (commentStart, "-->"))
                    return false;
            }
            else if (startsWith (instructionStart))
            {
                if (! skip (instructionStart, "?>"))
                    return false;
            }
            else
                return true;
        }
    }

    std::string_view name()
    {
        const auto start = at;
        // Returns an empty view without moving when no name starts here; non-ASCII bytes end a
        // name.
        if (at < text.size() && isNameStart (text[at]))
            while (++at < text.size() && isNameChar (text[at]))
            {
            }
        return text.substr (start, at - start);
    }

    // "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", or a character number other than zero.
    bool reference()
    {
        ++at;
        if (at < text.size() && text[at] == '#')
        {
            // Only a lowercase "x" marks a hexadecimal number.
            const bool hex = ++at < text.size() && text[at] == 'x';
            at += hex ? 1 : 0;
            unsigned long value = 0;
            int digits = 0;
            for (; at < text.size() && text[at] != ';'; ++at, ++digits)
            {
                const char c = text[at];
                const int digit = (c >= '0' && c <= '9')          ? c - '0'
                                  : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                  : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                                  : -1;
                // Eight digits at most keep the value within 32 bits (0xFFFFFFFF or 99999999)
                // before the range check.
                if (digit < 0 || digits >= 8)
                    return false;
                value = value * (hex ? 16 : 10) + static_cast<unsigned long> (digit);
            }
            // Refuses "&#;", "&#0;", surrogate code points and values beyond U+10FFFF; reaching
            // the end means no ";" followed.
            if (digits == 0 || value == 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff) || at == text.size())
                return false;
            ++at;
            return true;
        }

        const auto entity = name();
        if (at == text.size() || text[at] != ';')
            return false;
        ++at;
        // Entity names are case-sensitive, so "&AMP;" is refused.
        return entity == "amp" || entity == "lt" || entity == "gt" || entity == "quot" || entity == "apos";
    }

    bool attributeValue()
    {
        // Callers have already checked that a character remains here.
        const char quote = text[at];
        if (quote != '"' && quote != '\'')
            return false;
        for (++at; at < text.size() && text[at] != quote;)
        {
            // XML forbids a raw "<" inside an attribute value.
            if (text[at] == '<')
                return false;
            if (text[at] != '&')
                ++at;
            else if (! reference())
                return false;
        }
        if (at == text.size())
            return false;
        ++at;
        return true;
    }

    bool startTag()
    {
        ++at;
        const auto tag = name();
        // Every start tag counts, including self-closing ones.
        if (tag.empty() || ++elements > maxPatchElements)
            return false;

        for (;;)
        {
            const bool spaced = skipSpace();
            if (startsWith ("/>"))
            {
                at += 2;
                return true;
            }
            if (startsWith (">"))
            {
                ++at;
                open.push_back (tag);
                // The depth is checked after the push, so the 33rd nested open element fails the
                // whole check.
                return static_cast<int> (open.size()) <= maxPatchDepth;
            }
            // An attribute must follow white space, so '<a b="1"c="2">' is refused.
            if (! spaced || name().empty())
                return false;
            skipSpace();
            if (! startsWith ("="))
                return false;
            ++at;
            skipSpace();
            if (at == text.size() || ! attributeValue())
                return false;
        }
    }

    bool endTag()
    {
        at += 2;
        // open is never empty here, because check() only loops while it holds a tag. Names must
        // match exactly, case included.
        if (name() != open.back())
            return false;
        skipSpace();
        if (! startsWith (">"))
            return false;
        ++at;
        open.pop_back();
        return true;
    }

    std::string_view text;
    size_t at = 0;
    int elements = 0;
    std::vector<std::string_view> open;
};
} // namespace

std::unique_ptr<juce::XmlElement> parsePatchText (const char* text, size_t numBytes)
{
    if (text == nullptr)
        return {};

    // memchr stops at numBytes, so no byte beyond the buffer is read; a zero in the first byte
    // leaves an empty view, which is refused.
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes));
    const std::string_view utf8 (text, zero != nullptr ? static_cast<size_t> (zero - text) : numBytes);

    if (utf8.empty() || utf8.size() > maxPatchTextBytes || ! isStrictUtf8 (utf8) || ! WellFormedness (utf8).check())
        return {};

    // The size bound of 16 MiB keeps the length within int.
    return juce::parseXML (juce::String::fromUTF8 (utf8.data(), static_cast<int> (utf8.size())));
}
} // namespace uma
