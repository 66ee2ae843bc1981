// Plays the golden signal through a freshly loaded VST 2.4 plug-in as a case of the table
// says: its set-up before the plug-in is prepared, then blocks of the case's size, each
// change at its moment (a block ends early there, as a host splits a block at an event) and
// the automation before every block.
#pragma once

#include "GoldenCases.h"
#include "SettingsAndSignals.h"

#include <optional>
#include <string>

namespace uma::golden
{
// The stereo output; nothing (with a test failure recorded) when the plug-in does not load.
std::optional<test::Channels> renderCase (const std::string& pluginPath, const GoldenCase& goldenCase, int sampleRate);
} // namespace uma::golden
