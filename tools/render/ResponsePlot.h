// Draws a measured response as a chart file with PLplot: log frequency axis in Hz, dB
// axis, one line per curve, a title and a legend.
#pragma once

#include "ResponseMeasurement.h"

#include <string>

namespace uma::render
{

// The chart's title: the rate, the preset when one is named (presetName not empty) and the
// stages shown, or that the plug-in is switched off.
std::string responseTitle (const Response& response, double sampleRate, const std::string& presetName);

// The PLplot device that writes a chart file of this name: "svg" for .svg, "pngcairo" for
// .png (either case); empty for any other name.
std::string plotDeviceFor (const std::string& path);

// Writes an SVG or a PNG (by the path's extension, which the command line has checked)
// through a temporary file beside it, renamed into place when complete. False with a
// one-line reason when the file cannot be written.
bool writeResponsePlot (const Response& response, const std::string& title, const std::string& path,
                        std::string& error);

} // namespace uma::render
