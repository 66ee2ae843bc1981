#include "lv2/CreatedProcessor.h"

namespace
{
// Only read while a CreatedProcessor lives on the same thread; other creations (JUCE's
// Turtle writer at build time) leave a value that the next catch clears first.
thread_local juce::AudioProcessor* createdOnThisThread = nullptr;
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE umaCreateLv2Processor()
{
    auto* processor = createPluginFilter();
    createdOnThisThread = processor;
    return processor;
}

namespace uma::lv2
{
CreatedProcessor::CreatedProcessor() { createdOnThisThread = nullptr; }

CreatedProcessor::~CreatedProcessor() { createdOnThisThread = nullptr; }

juce::AudioProcessor* CreatedProcessor::get() const noexcept { return createdOnThisThread; }
} // namespace uma::lv2
