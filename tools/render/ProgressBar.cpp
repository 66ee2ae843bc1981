/*
 * Draws the render's progress bar on stderr. The constructor decides once whether the bar is
 * shown. update redraws it only when the whole-number percentage changes, and the destructor ends
 * the line only if update drew at least once.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace uma::render
{

ProgressBar::ProgressBar (std::int64_t totalFrames, double sampleRate)
    : total (totalFrames),
      shown (isatty (STDERR_FILENO) != 0 && static_cast<double> (totalFrames) > minimumSeconds * sampleRate)
{
}

ProgressBar::~ProgressBar()
{
    if (shown && lastPercent >= 0)
        std::fputc ('\n', stderr);
}

void ProgressBar::update (std::int64_t framesDone)
{
    if (! shown || total <= 0)
        return;

    // Whole percent, rounded down. For example, 220500 of 882000 frames gives 25, so filled is 40
    // * 25 / 100 = 10 '#' followed by 30 '-'.
    const int percent = static_cast<int> (framesDone * 100 / total);

    if (percent == lastPercent)
        return;

    constexpr int width = 40;
    const int filled = percent * width / 100;
    const std::string bar = std::string (static_cast<std::size_t> (filled), '#')
                            + std::string (static_cast<std::size_t> (width - filled), '-');
    std::fprintf (stderr, "\rRendering [%s] %3d%%", bar.c_str(), percent);
    std::fflush (stderr);
    lastPercent = percent;
}

} // namespace uma::render
