// The sound of the plug-in as the 22 values of its live channel, random settings for the
// motion tests, and the test run's seed and length from the environment.
#pragma once

#include "parameters/ParameterTable.h"
#include "vst2host/Vst2Plugin.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace uma::motiontest
{

using Setting = std::array<float, numParameters>;

// Parameters by kind, in index order. The power switch (bypass) is in none of them: it is a
// hard switch that may click by design, so the motion tests keep it on.
const std::vector<int>& equaliserKnobs();
const std::vector<int>& selectors();
const std::vector<int>& stageAndPolaritySwitches();
const std::vector<int>& levels();

// Powered on; every other value random in range: knobs and levels anywhere in 0..1 (often at
// an end), selectors mostly at a position, switches on or off.
Setting randomSetting (std::mt19937& random);
float randomKnobValue (std::mt19937& random);
float randomSelectorValue (int index, std::mt19937& random);

void applySetting (vst2host::Vst2Plugin& plugin, const Setting& setting);
Setting currentSetting (const vst2host::Vst2Plugin& plugin);
std::string describe (const Setting& setting);

// UMA_FUZZ_SEED, or the fixed default.
unsigned fuzzSeed();
// Seconds from the named environment variable, or the default.
double secondsFromEnvironment (const char* name, double defaultSeconds);

// Noise with peak 0.3 in both channels, as the bounds of the motion tests are stated for.
class NoiseSource
{
public:
    explicit NoiseSource (unsigned seed) : generator (seed) {}
    float next() { return distribution (generator); }

private:
    std::mt19937 generator;
    std::uniform_real_distribution<float> distribution { -0.3f, 0.3f };
};

} // namespace uma::motiontest
