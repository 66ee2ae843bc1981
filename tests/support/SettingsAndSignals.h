// What tests hand a plug-in through a host: parameter settings and signals.
#pragma once

#include <vector>

namespace uma::test
{
// A host parameter (index as in parameters/ParameterTable.h) and its normalised value.
struct Setting
{
    int index;
    float value;
};

// One block or one whole signal: a vector of samples per channel.
using Channels = std::vector<std::vector<float>>;
} // namespace uma::test
