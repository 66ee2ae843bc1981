#pragma once

#include <juce_core/juce_core.h>

namespace uma::test
{
// The preset folder of the temporary home, emptied and created anew.
juce::File freshPresetFolder();
} // namespace uma::test
