/*
 * Builds random parameter settings for the plug-in's motion tests and moves them to and from a
 * hosted plug-in. parametersWhere sorts parameter indexes into knobs, levels, selectors and
 * switches, and each list is built once in a function-local static. randomSetting draws a value
 * for every index in those lists and puts bypass at 1. applySetting and currentSetting copy a
 * whole Setting by index, and describe names only the values that differ from the defaults.
 */
#include "PluginSetting.h"

#include <cstdlib>
#include <sstream>

namespace uma::motiontest
{
namespace
{
bool isLevel (int index) { return index == inputVol || index == outputVol; }

// Collects matching indexes in ascending order and always leaves out bypass, whatever the
// predicate says of it.
std::vector<int> parametersWhere (bool (*belongs) (int))
{
    std::vector<int> indexes;
    for (int i = 0; i < numParameters; ++i)
        if (i != bypass && belongs (i))
            indexes.push_back (i);
    return indexes;
}

bool chance (std::mt19937& random, double probability)
{
    return std::bernoulli_distribution (probability) (random);
}
} // namespace

const std::vector<int>& equaliserKnobs()
{
    // A capture-less lambda converts to the function pointer that parametersWhere takes, and the
    // static is built on the first call only.
    static const auto indexes = parametersWhere ([] (int i)
                                                 { return ! isSwitchParameter (i) && selectorPositions (i) == 0 && ! isLevel (i); });
    return indexes;
}

const std::vector<int>& selectors()
{
    static const auto indexes = parametersWhere ([] (int i)
                                                 { return selectorPositions (i) > 0; });
    return indexes;
}

const std::vector<int>& stageAndPolaritySwitches()
{
    static const auto indexes = parametersWhere (isSwitchParameter);
    return indexes;
}

const std::vector<int>& levels()
{
    static const auto indexes = parametersWhere (isLevel);
    return indexes;
}

float randomKnobValue (std::mt19937& random)
{
    // One draw in five goes to an end, split evenly: 10% exactly 0, 10% exactly 1, and the other
    // 80% uniform over 0..1.
    if (chance (random, 0.2))
        return chance (random, 0.5) ? 0.0f : 1.0f;
    return std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
}

float randomSelectorValue (int index, std::mt19937& random)
{
    // Host automation may land between positions; the editor never does.
    if (chance (random, 0.2))
        return std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
    const int last = selectorPositions (index) - 1;
    // Spreads the positions evenly over 0..1: with 3 positions last is 2, and the values are 0,
    // 0.5 and 1.
    return static_cast<float> (std::uniform_int_distribution<int> (0, last) (random)) / static_cast<float> (last);
}

Setting randomSetting (std::mt19937& random)
{
    Setting setting {};
    setting[bypass] = 1.0f;
    for (int i : equaliserKnobs())
        setting[static_cast<size_t> (i)] = randomKnobValue (random);
    for (int i : levels())
        setting[static_cast<size_t> (i)] = randomKnobValue (random);
    for (int i : selectors())
        setting[static_cast<size_t> (i)] = randomSelectorValue (i, random);
    for (int i : stageAndPolaritySwitches())
        setting[static_cast<size_t> (i)] = chance (random, 0.5) ? 1.0f : 0.0f;
    return setting;
}

void applySetting (vst2host::Vst2Plugin& plugin, const Setting& setting)
{
    for (int i = 0; i < numParameters; ++i)
        plugin.setParameter (i, setting[static_cast<size_t> (i)]);
}

Setting currentSetting (const vst2host::Vst2Plugin& plugin)
{
    Setting setting {};
    for (int i = 0; i < numParameters; ++i)
        setting[static_cast<size_t> (i)] = plugin.getParameter (i);
    return setting;
}

std::string describe (const Setting& setting)
{
    std::ostringstream text;
    for (int i = 0; i < numParameters; ++i)
        if (setting[static_cast<size_t> (i)] != parameterDefault (i))
            text << ' ' << parameterIdentifier (i) << '=' << setting[static_cast<size_t> (i)];
    // An all-default setting gives " defaults"; otherwise each differing value adds a space, its
    // identifier, = and the value.
    return text.str().empty() ? " defaults" : text.str();
}

unsigned fuzzSeed()
{
    const char* text = std::getenv ("UMA_FUZZ_SEED");
    // strtoul reads base 10, text with no leading digits gives 0, and the cast keeps only what
    // fits an unsigned.
    return text != nullptr ? static_cast<unsigned> (std::strtoul (text, nullptr, 10)) : 20240613u;
}

double secondsFromEnvironment (const char* name, double defaultSeconds)
{
    const char* text = std::getenv (name);
    const double seconds = text != nullptr ? std::strtod (text, nullptr) : defaultSeconds;
    // Zero, negative or unparsable text (strtod then returns 0) falls back to the default, and so
    // does NaN, which fails the comparison.
    return seconds > 0.0 ? seconds : defaultSeconds;
}

} // namespace uma::motiontest
