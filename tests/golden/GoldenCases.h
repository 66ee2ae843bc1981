// The table of settings whose sound the golden renders keep: a middle setting, every control
// at its ends over it (every position of each selector), the saturation with and without
// auto level at the input level's extremes, the 24 factory presets, and scripted motions
// (program change, A/B switch, fast automation of a knob and of a level, stages switched in
// and out) at several block sizes.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <functional>
#include <string>
#include <vector>

namespace uma::golden
{
using PluginAction = std::function<void (vst2host::Vst2Plugin&)>;

// Something the host does to the plug-in at a moment of the render, between two blocks.
struct TimedChange
{
    double seconds;
    PluginAction apply;
};

struct GoldenCase
{
    std::string name; // names the test and the stored figures: "Preset_Drums_Kick_Punch"
    std::string what; // for people: "factory preset Drums/Kick Punch"
    int blockSize = 0;
    PluginAction setUp;               // before the plug-in is prepared to play
    std::vector<TimedChange> changes; // in time order
    // Before every block with the block's start time in seconds; empty for none.
    std::function<void (vst2host::Vst2Plugin&, double)> automation;
};

const std::vector<GoldenCase>& goldenCases();
} // namespace uma::golden
