#include "state/PatchText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace uma
{
namespace
{
// JUCE's parser takes two frames per level, under 512 bytes in an optimised build; four times
// that leaves room for unoptimised builds. Only the pages a parse touches are ever committed.
constexpr size_t parserStackBytes = static_cast<size_t> (maxPatchMarkup) * 2048 + (1u << 20);

// Well-formed UTF-8 only: no overlong forms (a two-byte '/' must not slip into a preset
// path), no surrogates, nothing beyond U+10FFFF.
bool isStrictUtf8 (const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*> (text.data());
    const auto* end = p + text.size();
    while (p < end)
    {
        const unsigned lead = *p++;
        if (lead < 0x80)
            continue;

        int extra;
        unsigned codePoint, minimum;
        if (lead >= 0xc2 && lead <= 0xdf)      { extra = 1; codePoint = lead & 0x1f; minimum = 0x80; }
        else if (lead >= 0xe0 && lead <= 0xef) { extra = 2; codePoint = lead & 0x0f; minimum = 0x800; }
        else if (lead >= 0xf0 && lead <= 0xf4) { extra = 3; codePoint = lead & 0x07; minimum = 0x10000; }
        else return false;

        if (end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (*p & 0x3fu);
        }
        if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
    }
    return true;
}

bool containsDoctype (const std::string& text)
{
    static constexpr char marker[] = "<!doctype";
    const auto found = std::search (text.begin(), text.end(), std::begin (marker), std::end (marker) - 1,
                                    [] (char a, char b)
                                    { return std::tolower (static_cast<unsigned char> (a)) == b; });
    return found != text.end();
}

int depthOf (const juce::XmlElement& root, int limit)
{
    std::vector<std::pair<const juce::XmlElement*, int>> pending { { &root, 1 } };
    int deepest = 0;
    while (! pending.empty())
    {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        deepest = std::max (deepest, depth);
        if (deepest > limit)
            break;
        for (auto* child = element->getFirstChildElement(); child != nullptr; child = child->getNextElement())
            pending.emplace_back (child, depth + 1);
    }
    return deepest;
}

// Parses, and discards a too deep tree on this thread too: destroying it recurses as well.
class ParserThread final : public juce::Thread
{
public:
    explicit ParserThread (const std::string& utf8Text)
        : juce::Thread ("Patch parser", parserStackBytes), text (utf8Text)
    {
    }

    void run() override
    {
        auto document = juce::parseXML (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
        if (document != nullptr && depthOf (*document, maxPatchDepth) > maxPatchDepth)
            document.reset();
        result = std::move (document);
    }

    std::unique_ptr<juce::XmlElement> result;

private:
    const std::string& text;
};
} // namespace

std::unique_ptr<juce::XmlElement> parsePatchText (const char* text, size_t numBytes)
{
    if (text == nullptr)
        return {};

    const auto* end = static_cast<const char*> (std::memchr (text, 0, numBytes));
    const std::string utf8 (text, end != nullptr ? static_cast<size_t> (end - text) : numBytes);

    if (utf8.empty() || utf8.size() > static_cast<size_t> (std::numeric_limits<int>::max())
        || ! isStrictUtf8 (utf8)
        || std::count (utf8.begin(), utf8.end(), '<') > maxPatchMarkup
        || containsDoctype (utf8))
        return {};

    ParserThread parser (utf8);
    if (! parser.startThread())
        return {};
    parser.waitForThreadToExit (-1);
    return std::move (parser.result);
}
} // namespace uma
