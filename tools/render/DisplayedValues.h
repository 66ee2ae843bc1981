// Parameter values as the plug-in displays them ("300 Hz", "12 kHz", "+4dB", "On",
// a knob position): found by asking the loaded plug-in for its texts, so the tool
// reads exactly what the plug-in shows a host.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <optional>
#include <string>
#include <vector>

namespace uma::render
{

// The normalised value at which the plug-in displays `text` for a parameter, or
// nullopt when it displays no such value. Texts match ignoring case and spaces;
// numbers match by quantity in Hz (Hz or kHz), dB, or no unit, so "300 Hz" matches
// "0.3 kHz". Among the values showing the text, a stepped parameter takes its own
// step (position k of n at k / (n - 1)) and any other the middle one. The parameter
// keeps its value.
std::optional<float> valueForDisplay (vst2host::Vst2Plugin& plugin, int index, const std::string& text);

// What a parameter shows over its range: every position of a switch or selector in
// order, or for a continuous parameter the lowest and the highest text.
struct DisplayedRange
{
    std::vector<std::string> positions; // empty for a continuous parameter
    std::string lowest, highest;
};

DisplayedRange displayedRange (vst2host::Vst2Plugin& plugin, int index);

// The range as one line of text: "200 Hz, 300 Hz, ..." or "-20.00db to 20.00db".
std::string describe (const DisplayedRange& range);

} // namespace uma::render
