/*
 * Parses typed and displayed texts into a signed decimal amount with an optional Hz, kHz or dB
 * unit, then compares them. When neither side parses, it falls back to a match that ignores case
 * and blanks.
 */
#include "parameters/DisplayText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace uma
{
std::string lowerWithoutBlanks (const std::string& text)
{
    std::string result;
    for (const char c : text)
        if (! std::isspace (static_cast<unsigned char> (c)))
            result += static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
    return result;
}

std::optional<Quantity> quantityOf (const std::string& text)
{
    const std::string s = lowerWithoutBlanks (text);
    // The sign is optional, so the digit scan starts after it when there is one.
    std::size_t end = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    bool hasDigit = false;

    // Only digits and dots are taken. hasDigit refuses texts such as "." or "+" that contain no
    // digit.
    for (; end < s.size() && (std::isdigit (static_cast<unsigned char> (s[end])) || s[end] == '.'); ++end)
        hasDigit = hasDigit || s[end] != '.';

    if (! hasDigit)
        return std::nullopt;

    char* parsedEnd = nullptr;
    const std::string number = s.substr (0, end);
    const double amount = std::strtod (number.c_str(), &parsedEnd);

    // strtod must consume the whole scanned prefix. For "1.2.3" it stops after "1.2", so the text
    // is refused.
    if (parsedEnd != number.c_str() + number.size())
        return std::nullopt;

    const std::string unit = s.substr (end);

    if (unit.empty())
        return Quantity { amount, Dimension::none };
    if (unit == "hz")
        return Quantity { amount, Dimension::hertz };
    // "0.3khz" becomes 300 Hz, so it compares equal to "300hz".
    if (unit == "khz")
        return Quantity { amount * 1000.0, Dimension::hertz };
    if (unit == "db")
        return Quantity { amount, Dimension::decibels };

    return std::nullopt;
}

bool sameQuantity (const Quantity& a, const Quantity& b)
{
    // The tolerance is relative to a's size but never below 1e-9. For 300 it is 3e-7, so 300 and
    // 300.0000001 match.
    return a.dimension == b.dimension && std::abs (a.amount - b.amount) <= 1e-9 * std::max (1.0, std::abs (a.amount));
}

bool textNamesDisplay (const std::string& typed, const std::string& displayed)
{
    const auto typedQuantity = quantityOf (typed);
    const auto displayedQuantity = quantityOf (displayed);

    if (typedQuantity && displayedQuantity)
        return sameQuantity (*displayedQuantity, *typedQuantity);

    // A quantity never matches a text that is not one: "3" does not name "Off".
    return ! typedQuantity && ! displayedQuantity && lowerWithoutBlanks (typed) == lowerWithoutBlanks (displayed);
}
} // namespace uma
