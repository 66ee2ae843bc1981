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
// Generous for JUCE's two parser frames per level in any build type.
constexpr size_t parserStackBytes = static_cast<size_t> (maxPatchMarkup) * 1024 + (4u << 20);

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
        || ! juce::CharPointer_UTF8::isValidString (utf8.c_str(), static_cast<int> (utf8.size()))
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
