// A one-line progress bar on stderr, redrawn in place. Shown only when stderr
// is a terminal and the file is long enough for a wait to be noticed; logs and
// pipes stay free of carriage returns.
#pragma once

#include <cstdint>

namespace uma::render
{

class ProgressBar
{
public:
    // Shown when stderr is a terminal and totalFrames is more than minimumSeconds long.
    ProgressBar (std::int64_t totalFrames, double sampleRate);
    // Ends the line if the bar was drawn, so that a following message starts on a line of its own.
    ~ProgressBar();
    ProgressBar (const ProgressBar&) = delete;
    ProgressBar& operator= (const ProgressBar&) = delete;

    void update (std::int64_t framesDone);

    static constexpr double minimumSeconds = 5.0;

private:
    std::int64_t total;
    bool shown;
    int lastPercent = -1;
};

} // namespace uma::render
