/*
 * Rebuilds the host's feature list for JUCE's instantiate call. Features other than a non-null
 * options array pass through as the same pointers. Each options array is copied, with eight-byte
 * atom:Int values narrowed into four-byte integers that this object owns. The copy is ended again
 * and handed on through optionsFeature, and the whole list ends with nullptr.
 */
#include "lv2/NormalisedOptions.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace uma::lv2
{
namespace
{
// Out-of-range values saturate: 5000000000 becomes 2147483647, while a block length of 4096 passes
// unchanged.
int32_t clampedToInt32 (int64_t value)
{
    return static_cast<int32_t> (std::clamp<int64_t> (value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}
} // namespace

NormalisedOptions::NormalisedOptions (const LV2_Feature* const* hostFeatures, const LV2_URID_Map& map)
{
    const LV2_URID intType = map.map (map.handle, LV2_ATOM__Int);

    for (auto feature = hostFeatures; *feature != nullptr; ++feature)
    {
        if (std::strcmp ((*feature)->URI, LV2_OPTIONS__options) != 0 || (*feature)->data == nullptr)
        {
            featureList.push_back (*feature);
            continue;
        }

        // Reserved first: the copies point into `integers`, which must not move.
        const auto* first = static_cast<const LV2_Options_Option*> ((*feature)->data);
        size_t count = 0;
        // The host's array ends at an entry with key 0 and a null value. The count leaves that
        // entry out, so the terminator pushed below takes its place.
        while (first[count].key != 0 || first[count].value != nullptr)
            ++count;
        integers.reserve (count);

        for (size_t i = 0; i < count; ++i)
        {
            auto option = first[i];
            // The copied option keeps its context, subject, key and type; only size and value
            // change, and only for wide integers that have a value.
            if (option.type == intType && option.size == sizeof (int64_t) && option.value != nullptr)
            {
                int64_t wide = 0;
                // Copied rather than dereferenced, so the host's value need not be aligned for
                // int64_t.
                std::memcpy (&wide, option.value, sizeof (wide));
                integers.push_back (clampedToInt32 (wide));
                option.size = sizeof (int32_t);
                option.value = &integers.back();
            }
            options.push_back (option);
        }

        options.push_back ({ LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr });
        optionsFeature.data = options.data();
        featureList.push_back (&optionsFeature);
    }

    featureList.push_back (nullptr);
}
} // namespace uma::lv2
