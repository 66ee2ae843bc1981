// Names for the cases of parameterised tests, made of the texts and numbers that tell the
// cases apart. GoogleTest takes letters, digits and underscores only, and names without
// spaces or slashes are easy to pick with `ctest -R`.
#pragma once

#include <cctype>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace uma::test
{
// The parts joined by underscores; in each part letters and digits are kept and every run
// of other characters becomes one underscore. Empty parts are left out.
// { "Drums/Kick Punch" } gives "Drums_Kick_Punch", { "bypass", " true" } "bypass_true".
inline std::string testName (std::initializer_list<std::string_view> parts)
{
    std::string name;
    for (const auto part : parts)
    {
        std::string cleaned;
        bool gap = false;
        for (const char c : part)
        {
            if (std::isalnum (static_cast<unsigned char> (c)) == 0)
            {
                gap = true;
                continue;
            }
            if (gap && ! cleaned.empty())
                cleaned += '_';
            gap = false;
            cleaned += c;
        }
        if (cleaned.empty())
            continue;
        if (! name.empty())
            name += '_';
        name += cleaned;
    }
    return name;
}

// A number as a name part: 0.125 gives "0_125", -0.5 "minus0_5" (six significant digits).
inline std::string numberName (double value)
{
    std::ostringstream text;
    text << (value < 0.0 ? -value : value);
    return (value < 0.0 ? "minus" : "") + testName ({ text.str() });
}
} // namespace uma::test
