// Non-default settings the processing and state tests apply in every format.
#pragma once

#include "SettingsAndSignals.h"
#include "parameters/ParameterTable.h"

#include <vector>

namespace uma::formats
{

using test::Setting;

// A switch, selectors, equaliser knobs and both levels, all away from their
// defaults, with the saturation stage on so that the oversampled path runs too.
inline std::vector<Setting> nonDefaultSettings()
{
    return {
        { saturationOn, 1.0f },
        { inputVol, 0.625f },
        { meqLowFreq, 0.5f },
        { meqLowPeak, 0.6f },
        { meqMidFreq, 0.3f },
        { meqMidDip, 0.35f },
        { eqpLowFreq, 1.0f / 3.0f },
        { eqpLowBoost, 0.7f },
        { eqpHighBoostFreq, 0.5f },
        { eqpHighBoost, 0.45f },
        { eqpHighBoostBandwidth, 0.2f },
        { outputVol, 0.4375f },
        { phaseOn, 1.0f },
    };
}

// The value every parameter has after the settings: the setting or the default.
inline std::vector<float> valuesAfter (const std::vector<Setting>& settings)
{
    std::vector<float> values;
    for (int i = 0; i < numParameters; ++i)
        values.push_back (parameterDefault (i));
    for (const auto& setting : settings)
        values[static_cast<size_t> (setting.index)] = setting.value;
    return values;
}

} // namespace uma::formats
