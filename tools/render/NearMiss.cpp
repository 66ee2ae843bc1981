/*
 * Picks the candidate a mistyped name most likely meant, comparing without case: an exact match
 * wins at once, then a single prefix match, then the nearest by Levenshtein distance under a limit
 * that grows with the typed length. suggestion wraps the pick in message text.
 */
#include "NearMiss.h"

#include <algorithm>
#include <cctype>

namespace uma::render
{
namespace
{
std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c)
                    { return static_cast<char> (std::tolower (c)); });
    return text;
}

// Levenshtein distance.
std::size_t editDistance (const std::string& a, const std::string& b)
{
    // Only two rows of the distance table are kept: previous for row i - 1 and current for row i.
    std::vector<std::size_t> previous (b.size() + 1), current (b.size() + 1);

    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;

    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = i;

        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min ({ previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1) });

        // After the swap, previous holds the finished row, so the result is read from previous.
        std::swap (previous, current);
    }

    return previous[b.size()];
}
} // namespace

std::string nearMiss (const std::string& typed, const std::vector<std::string>& candidates)
{
    const std::string wanted = lowerCase (typed);
    std::vector<std::string> beginning;

    for (const auto& candidate : candidates)
    {
        const std::string name = lowerCase (candidate);

        if (name == wanted)
            return candidate;

        // An empty typed text would prefix every name, so it collects none.
        if (! wanted.empty() && name.compare (0, wanted.size(), wanted) == 0)
            beginning.push_back (candidate);
    }

    if (beginning.size() == 1)
        return beginning.front();

    std::string nearest;
    // The limit is exclusive: a five-character text gives 5 / 3 + 1 = 2, so only a name one edit
    // away qualifies, and the first of equally near candidates is kept.
    std::size_t nearestDistance = wanted.size() / 3 + 1;

    for (const auto& candidate : candidates)
        if (const auto distance = editDistance (wanted, lowerCase (candidate)); distance < nearestDistance)
        {
            nearest = candidate;
            nearestDistance = distance;
        }

    return nearest;
}

std::string suggestion (const std::string& typed, const std::vector<std::string>& candidates)
{
    const auto nearest = nearMiss (typed, candidates);
    return nearest.empty() ? std::string() : " (did you mean '" + nearest + "'?)";
}

} // namespace uma::render
