#include "DisplayedValues.h"

#include "parameters/DisplayText.h"

#include <cmath>

namespace uma::render
{
namespace
{
using vst2host::Vst2Plugin;

// Values the search looks at first: every thousandth of the range.
constexpr int gridSteps = 1000;
// A parameter showing more texts than this over the grid is continuous.
constexpr std::size_t maxPositions = 32;

float gridValue (int step) { return static_cast<float> (step) / gridSteps; }

// The display at every grid value; the parameter is left as it was.
std::vector<std::string> displaysOverGrid (Vst2Plugin& plugin, int index)
{
    const float original = plugin.getParameter (index);
    std::vector<std::string> displays;

    for (int step = 0; step <= gridSteps; ++step)
    {
        plugin.setParameter (index, gridValue (step));
        displays.push_back (plugin.parameterDisplay (index));
    }

    plugin.setParameter (index, original);
    return displays;
}

// The texts in the order they appear, each once per run.
std::vector<std::string> distinctRuns (const std::vector<std::string>& displays)
{
    std::vector<std::string> runs;

    for (const auto& text : displays)
        if (runs.empty() || runs.back() != text)
            runs.push_back (text);

    return runs;
}

// The value in [low, high] where a continuous display shows `wanted`, found by
// bisection between two grid values whose displays lie on either side of it.
std::optional<float> bisect (Vst2Plugin& plugin, int index, float low, float high, const Quantity& wanted)
{
    const float original = plugin.getParameter (index);
    const auto displayAt = [&] (float value)
    {
        plugin.setParameter (index, value);
        return plugin.parameterDisplay (index);
    };
    const auto lowQuantity = quantityOf (displayAt (low));
    const bool rising = lowQuantity && lowQuantity->amount < wanted.amount;
    std::optional<float> found;

    for (int iteration = 0; iteration < 40 && ! found; ++iteration)
    {
        const float middle = 0.5f * (low + high);

        if (middle <= low || middle >= high)
            break;

        const std::string text = displayAt (middle);
        const auto quantity = quantityOf (text);

        if (! quantity || quantity->dimension != wanted.dimension)
            break;

        if (sameQuantity (*quantity, wanted))
            found = middle;
        else if ((quantity->amount < wanted.amount) == rising)
            low = middle;
        else
            high = middle;
    }

    plugin.setParameter (index, original);
    return found;
}
} // namespace

std::optional<float> valueForDisplay (Vst2Plugin& plugin, int index, const std::string& text)
{
    const auto displays = displaysOverGrid (plugin, index);
    int first = -1, last = -1;

    for (int step = 0; step <= gridSteps; ++step)
        if (textNamesDisplay (text, displays[static_cast<std::size_t> (step)]))
        {
            first = first < 0 ? step : first;
            last = step;
        }

    if (first >= 0)
    {
        const auto positions = distinctRuns (displays).size();

        // A selector: the exact step that shows the text (each step shows its own position).
        if (positions <= maxPositions && positions > 1)
        {
            const float original = plugin.getParameter (index);
            std::optional<float> step;

            for (std::size_t k = 0; k < positions && ! step; ++k)
            {
                const float stepValue = static_cast<float> (k) / static_cast<float> (positions - 1);
                plugin.setParameter (index, stepValue);

                if (textNamesDisplay (text, plugin.parameterDisplay (index)))
                    step = stepValue;
            }

            plugin.setParameter (index, original);

            if (step)
                return step;
        }

        return 0.5f * (gridValue (first) + gridValue (last));
    }

    const auto wanted = quantityOf (text);

    if (! wanted)
        return std::nullopt;

    for (int step = 0; step < gridSteps; ++step)
    {
        const auto a = quantityOf (displays[static_cast<std::size_t> (step)]);
        const auto b = quantityOf (displays[static_cast<std::size_t> (step + 1)]);

        if (a && b && a->dimension == wanted->dimension && b->dimension == wanted->dimension
            && (a->amount - wanted->amount) * (b->amount - wanted->amount) < 0.0)
            return bisect (plugin, index, gridValue (step), gridValue (step + 1), *wanted);
    }

    return std::nullopt;
}

DisplayedRange displayedRange (Vst2Plugin& plugin, int index)
{
    const auto displays = displaysOverGrid (plugin, index);
    auto runs = distinctRuns (displays);
    DisplayedRange range { {}, displays.front(), displays.back() };

    if (runs.size() <= maxPositions)
        range.positions = std::move (runs);

    return range;
}

std::string describe (const DisplayedRange& range)
{
    if (range.positions.empty())
        return range.lowest + " to " + range.highest;

    std::string text;

    for (const auto& position : range.positions)
        text += (text.empty() ? "" : ", ") + position;

    return text;
}

} // namespace uma::render
