#pragma once

#include "parameters/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace uma
{
// One host program: two complete parameter sets (channels A and B) for comparison.
// Values are atomics because host automation may write them from any thread; the preset
// paths are guarded by the lock of the bank's owner.
struct ProgramSlot
{
    static constexpr int numChannels = 2;

    std::atomic<int32_t> activeChannel { 0 };
    std::array<juce::String, numChannels> presetPath;
    std::array<std::array<std::atomic<float>, numParameters>, numChannels> channelValues;

    int active() const noexcept { return activeChannel.load (std::memory_order_relaxed); }

    float value (int channel, int index) const noexcept
    {
        return channelValues[static_cast<size_t> (channel)][static_cast<size_t> (index)].load (std::memory_order_relaxed);
    }

    void setValue (int channel, int index, float v) noexcept
    {
        channelValues[static_cast<size_t> (channel)][static_cast<size_t> (index)].store (v, std::memory_order_relaxed);
    }
};
} // namespace uma
