#pragma once

// The shipped factory presets as the repository keeps them: the files below
// presets/Factory and the table presets/FactoryPresets.txt describing each one.

#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

namespace uma::test
{
// "+3@40-100": at least 3 dB of boost somewhere from 40 to 100 Hz; a minus sign asks for a cut.
struct ResponseFeature
{
    double decibels; // signed: positive asks for a boost, negative for a cut
    double lowHz;
    double highHz;
    std::string text;
};

struct DescribedPreset
{
    std::string name; // "Drums/Kick Punch"
    std::string description;
    std::vector<ResponseFeature> features;
    std::string problem; // what in the row does not parse; empty when it all does
};

// Failure messages name a preset instead of dumping its bytes.
inline void PrintTo (const DescribedPreset& preset, std::ostream* out)
{
    *out << preset.name;
}

juce::File factorySourceFolder();

// The rows of FactoryPresets.txt.
std::vector<DescribedPreset> describedPresets();

// The ".ut3p" file of a row.
juce::File presetSource (const DescribedPreset& preset);
} // namespace uma::test
