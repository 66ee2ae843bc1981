/*
 * Turns a Response into a chart file through PLplot. writeResponsePlot reserves a pending file,
 * closes its descriptor and lets PLplot open the temporary path by name, then commits it after
 * plend. plot must set the exit handler, device, file name, page size and colour map before
 * plinit; the frame, curves and legend are drawn after it. curveStyle is shared by drawCurves and
 * drawLegend, so each legend line matches its curve's colour and width.
 */
#include "ResponsePlot.h"

#include "PendingFile.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace uma::render
{
namespace
{
constexpr int pageWidth = 1200;
constexpr int pageHeight = 700;

// Colour map 0 entries of the chart.
enum ColourIndex : PLINT
{
    // Index 0 of colour map 0 is PLplot's background: plscolbg sets it to white, and the legend
    // uses it as its fill.
    background = 0,
    ink = 1,
    firstCurve = 2
};

struct Rgb
{
    PLINT r, g, b;
};

// One per stage, then the total, which is drawn in ink.
constexpr Rgb curveColours[] { { 0, 114, 178 }, { 213, 94, 0 }, { 0, 158, 115 } };

// Registered with plsexit and called by PLplot on a fatal error. It removes the pending temporary
// file at once and prints PLplot's message on stderr.
int onPlotFailure (PLCHAR_VECTOR message)
{
    removePendingFileNow();
    std::fprintf (stderr, "uma-tq3-render: the response plot failed: %s\n", message);
    return 1;
}

// The total is drawn in ink and a little heavier than the stages.
struct CurveStyle
{
    PLINT colour;
    PLFLT width;
};

CurveStyle curveStyle (const Response& response, std::size_t index)
{
    // The last curve is always the total. Stage curves at indices 0 to 2 take colour indices 2 to
    // 4. When the plug-in is switched off, the only curve is the total at index 0, which is drawn
    // in ink.
    const bool total = index + 1 == response.curves.size();
    return total ? CurveStyle { ink, 2.5 } : CurveStyle { firstCurve + static_cast<PLINT> (index), 2.0 };
}

// The dB range shown: whole multiples of 6 dB around every curve, at least 24 dB high
// and at most 96 dB (a curve far below the others is cut at the bottom).
std::pair<double, double> decibelRange (const Response& response)
{
    double lowest = 0.0, highest = 0.0;

    for (const auto& curve : response.curves)
        for (const double decibels : curve.decibels)
        {
            lowest = std::min (lowest, decibels);
            highest = std::max (highest, decibels);
        }

    // Because lowest and highest start at 0, the 0 dB line is always inside the range, and the 1
    // dB margin keeps a curve off the frame. Worked example: highest 3.2 gives top 6 and lowest
    // -0.5 gives bottom -6. That 12 dB span is widened once to -12 to 12.
    double top = 6.0 * std::ceil ((highest + 1.0) / 6.0);
    double bottom = 6.0 * std::floor ((lowest - 1.0) / 6.0);

    while (top - bottom < 24.0)
    {
        top += 6.0;
        bottom -= 6.0;
    }

    // Worked example: a curve at the -200 dB floor under a top of 6 would give bottom -204. The
    // result is capped at 6 - 96 = -90.
    return { std::max (bottom, top - 96.0), top };
}

void drawFrame (const Response& response, const std::string& title)
{
    const auto [bottom, top] = decibelRange (response);
    // Starts drawing on the next subpage of the page.
    pladv (0);
    // The legend stands to the right of the chart, where it covers no curve.
    plvpor (0.07, 0.78, 0.12, 0.92);
    // Window in log10 units, because the log axis option expects them: 20 Hz is 1.301 and 20000 Hz
    // is 4.301.
    plwind (std::log10 (response.frequencies.front()), std::log10 (response.frequencies.back()), bottom, top);
    plcol0 (ink);
    plwidth (0.5);
    // Log axis with fixed-point labels (10, 100, 1000 ...) and a grid on both axes.
    plbox ("bcfghlnst", 0.0, 0, "bcghnstv", 6.0, 2);
    plwidth (1.0);
    pllab ("Frequency (Hz)", "Magnitude (dB)", title.c_str());
}

void drawCurves (const Response& response)
{
    std::vector<PLFLT> x;

    for (const double hz : response.frequencies)
        x.push_back (std::log10 (hz));

    for (std::size_t index = 0; index < response.curves.size(); ++index)
    {
        const auto style = curveStyle (response, index);
        plcol0 (style.colour);
        plwidth (style.width);
        // Copied into a PLFLT vector, because plline takes PLFLT arrays. The x values are shared
        // by every curve, since all curves use the same frequencies.
        std::vector<PLFLT> y (response.curves[index].decibels.begin(), response.curves[index].decibels.end());
        plline (static_cast<PLINT> (x.size()), x.data(), y.data());
    }
}

void drawLegend (const Response& response)
{
    const auto count = static_cast<PLINT> (response.curves.size());
    // Every entry is a line only, with line style 1, PLplot's solid line.
    std::vector<PLINT> options (response.curves.size(), PL_LEGEND_LINE), colours, styles (response.curves.size(), 1);
    std::vector<PLFLT> widths;
    std::vector<const char*> names;

    for (std::size_t index = 0; index < response.curves.size(); ++index)
    {
        const auto style = curveStyle (response, index);
        colours.push_back (style.colour);
        widths.push_back (style.width);
        names.push_back (response.curves[index].name.c_str());
    }

    PLFLT width = 0.0, height = 0.0;
    plwidth (0.5);
    // Placed outside the viewport on its right, at an x offset of 0.015, with line samples 0.05
    // wide. colours is passed both as text colours and as line colours, so each name is written in
    // its curve's colour.
    pllegend (&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
              PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.015, 0.0, 0.05, background, ink, 1, 0,
              0, count, options.data(), 1.0, 0.8, 2.0, 0.0, colours.data(), names.data(), nullptr, nullptr, nullptr,
              nullptr, colours.data(), styles.data(), widths.data(), nullptr, nullptr, nullptr, nullptr);
}

void plot (const Response& response, const std::string& title, const std::string& device, const char* file)
{
    plsexit (onPlotFailure);
    plsdev (device.c_str());
    plsfnam (file);
    // Zero DPI leaves PLplot its own resolution; the page is 1200 by 700.
    plspage (0.0, 0.0, pageWidth, pageHeight, 0, 0);
    plscolbg (255, 255, 255);
    plscol0 (ink, 0, 0, 0);

    for (std::size_t index = 0; index < std::size (curveColours); ++index)
        plscol0 (firstCurve + static_cast<PLINT> (index), curveColours[index].r, curveColours[index].g,
                 curveColours[index].b);

    plinit();
    // Text at 0.8 of PLplot's default character height. The 0.0 keeps the default size.
    plschr (0.0, 0.8);
    drawFrame (response, title);
    drawCurves (response);
    drawLegend (response);
    plend();
}
} // namespace

std::string responseTitle (const Response& response, double sampleRate, const std::string& presetName)
{
    std::string stages;

    // Every curve except the last, which is the total, joined as, for example, "Mid-range EQ,
    // Saturation".
    for (std::size_t index = 0; index + 1 < response.curves.size(); ++index)
        stages += (stages.empty() ? "" : ", ") + response.curves[index].name;

    if (response.switchedOff)
        stages = "switched off (bypass=Off), the input passes unchanged";
    else if (stages.empty())
        stages = "no stage on";

    // For example: "UMA-TQ3 magnitude response of 'Warm Vocal' at 44100 Hz: Program EQ". The rate
    // is truncated to a whole number.
    return "UMA-TQ3 magnitude response" + (presetName.empty() ? std::string() : " of '" + presetName + "'") + " at "
           + std::to_string (static_cast<long> (sampleRate)) + " Hz: " + stages;
}

std::string plotDeviceFor (const std::string& path)
{
    // The extension is compared in lower case, so ".PNG" and ".png" both pick pngcairo.
    std::string extension = std::filesystem::path (path).extension().string();
    std::transform (extension.begin(), extension.end(), extension.begin(),
                    [] (unsigned char c)
                    { return static_cast<char> (std::tolower (c)); });

    if (extension == ".svg")
        return "svg";
    return extension == ".png" ? "pngcairo" : "";
}

bool writeResponsePlot (const Response& response, const std::string& title, const std::string& path,
                        std::string& error)
{
    PendingFile file;
    const int descriptor = file.create (path, "the response plot", error);

    if (descriptor < 0)
        return false;

    // The descriptor is closed because PLplot opens the file itself, through the name given to
    // plsfnam in plot.
    close (descriptor);
    plot (response, title, plotDeviceFor (path), file.temporaryPath().c_str());
    // The temporary file is renamed into place only after plend has finished writing it.
    return file.commit (error);
}

} // namespace uma::render
