#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// JUCE's LV2 client creates the processor inside its own instantiate call and keeps it
// private. Its source is compiled with createPluginFilter renamed to the function below,
// so the entry points that wrap it learn which processor an instance owns.
juce::AudioProcessor* JUCE_CALLTYPE umaCreateLv2Processor();

namespace uma::lv2
{
// Catches the processor that JUCE's client creates on this thread while it lives.
class CreatedProcessor
{
public:
    CreatedProcessor();
    ~CreatedProcessor();

    // The processor created since construction, or nullptr.
    juce::AudioProcessor* get() const noexcept;

    CreatedProcessor (const CreatedProcessor&) = delete;
    CreatedProcessor& operator= (const CreatedProcessor&) = delete;
};
} // namespace uma::lv2
