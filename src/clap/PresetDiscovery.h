#pragma once

// The preset discovery factory: one provider, which declares the preset file type and the
// two preset locations (see PresetLocations.h) and reports each preset's name, plug-in,
// flags, folders (as features) and, for files, modification time.

#include "clapabi/PresetDiscovery.h"

namespace uma::clap
{
const clapabi::PresetDiscoveryFactory& presetDiscoveryFactory() noexcept;
} // namespace uma::clap
