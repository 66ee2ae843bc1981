#pragma once

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <vector>

namespace uma::lv2
{
// The host's feature list with its options copied so that JUCE's LV2 client reads them.
// That client takes an integer option only when it is exactly four bytes long, while some
// hosts (Audacity) pass atom:Int options eight bytes long: it would find no maximum block
// length and refuse to start. Such options are handed on as four-byte integers, clamped to
// their range; every other option and feature is handed on as it is.
class NormalisedOptions
{
public:
    // Both lists must outlive this object; it is used within one instantiate call.
    NormalisedOptions (const LV2_Feature* const* hostFeatures, const LV2_URID_Map& map);

    const LV2_Feature* const* features() const noexcept { return featureList.data(); }

    NormalisedOptions (const NormalisedOptions&) = delete;
    NormalisedOptions& operator= (const NormalisedOptions&) = delete;

private:
    std::vector<int32_t> integers;
    std::vector<LV2_Options_Option> options;
    LV2_Feature optionsFeature { LV2_OPTIONS__options, nullptr };
    std::vector<const LV2_Feature*> featureList;
};
} // namespace uma::lv2
