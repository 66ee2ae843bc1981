/*
 * Compares a render's per-block figures with stored ones, channel by channel, and turns the result
 * into text. compareFigures first requires both to have the same rate, length, block length,
 * channel count and table sizes; only then does it walk every block, channel and figure. Each
 * figure's tolerance comes from the stored whole-render peak of its channel. The comparison keeps
 * the first figure beyond its tolerance, the one largest against its tolerance, and the counts.
 * describeComparison and summariseMove read those fields: a long form for one case and a one-line
 * form for many.
 */
#include "FigureComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace uma::golden
{
namespace
{
std::string formatted (const char* format, double value)
{
    // Output longer than 63 characters is truncated by snprintf; the formats used here stay well
    // within that.
    char text[64];
    std::snprintf (text, sizeof (text), format, value);
    return text;
}

const char* channelName (int channel, int channels)
{
    // Only a two-channel render gets left and right; with any other count, channel 0 is "first"
    // and every other channel is "other".
    if (channels != 2)
        return channel == 0 ? "first" : "other";
    return channel == 0 ? "left" : "right";
}

std::string shapeOf (const RenderFigures& figures)
{
    return std::to_string (figures.channels) + " channels of " + std::to_string (figures.frames) + " frames at "
           + std::to_string (figures.sampleRate) + " Hz in blocks of " + std::to_string (figures.blockFrames);
}

double wholeMove (const RenderFigures& stored, const RenderFigures& rendered)
{
    // Each channel's moves are divided by its own stored peak, floored at silenceTolerance. For
    // example, with a peak of 0.5 and a figure going from 0.2 to 0.2000005, the move is 1e-6. The
    // result is the largest such ratio over all channels and figures. The caller has already
    // checked that both whole tables have the same channel count.
    double most = 0.0;
    for (std::size_t channel = 0; channel < stored.whole.size(); ++channel)
    {
        const double scale = std::max (stored.whole[channel][peak], silenceTolerance);
        for (int figure = 0; figure < numFigures; ++figure)
            most = std::max (most, std::abs (rendered.whole[channel][static_cast<std::size_t> (figure)]
                                             - stored.whole[channel][static_cast<std::size_t> (figure)])
                                       / scale);
    }
    return most;
}
double shareOfTolerance (const std::optional<FigureDifference>& difference)
{
    // An empty difference counts as no move at all, so the first candidate in compareFigures
    // always beats it.
    return difference ? difference->apart() / difference->tolerance : 0.0;
}
} // namespace

double FigureDifference::apart() const
{
    return std::abs (rendered - stored);
}

FigureComparison compareFigures (const RenderFigures& stored, const RenderFigures& rendered)
{
    FigureComparison comparison;
    // Any difference in shape returns before a figure is compared, leaving identical false,
    // compared zero and first and largest empty.
    if (stored.sampleRate != rendered.sampleRate || stored.frames != rendered.frames
        || stored.blockFrames != rendered.blockFrames || stored.channels != rendered.channels
        || stored.blocks.size() != rendered.blocks.size() || stored.whole.size() != rendered.whole.size())
    {
        comparison.shapeMismatch = "the stored figures are of " + shapeOf (stored) + ", the render's of " + shapeOf (rendered);
        return comparison;
    }

    // This is an exact comparison, and only it can report "bit for bit". A move that stays within
    // the tolerance still leaves identical false.
    comparison.identical = stored.blocks == rendered.blocks && stored.whole == rendered.whole;
    comparison.largestWholeMove = wholeMove (stored, rendered);

    for (int block = 0; block < stored.numBlocks(); ++block)
    {
        for (int channel = 0; channel < stored.channels; ++channel)
        {
            const auto& was = stored.at (block, channel);
            const auto& now = rendered.at (block, channel);
            // The tolerance comes from the stored render, not the new one, so a render that got
            // louder cannot widen its own tolerance. For example, a stored peak of 0.67 gives
            // max(1e-6 × 0.67, 1e-12) = 6.7e-7.
            const double renderPeak = stored.whole[static_cast<std::size_t> (channel)][peak];
            const double tolerance = std::max (relativeTolerance * renderPeak, silenceTolerance);
            for (int figure = 0; figure < numFigures; ++figure)
            {
                const auto f = static_cast<std::size_t> (figure);
                const FigureDifference difference { block, channel, figure, was[f], now[f], renderPeak, tolerance };
                ++comparison.compared;
                // This is the share of the tolerance: 1.6e-5 apart against 6.7e-7 gives about 24,
                // which is beyond it.
                const double share = difference.apart() / difference.tolerance;
                // Written so that a NaN counts as the largest move and beyond the tolerance.
                if (! (share <= 0.0) && ! (share <= shareOfTolerance (comparison.largest)))
                    comparison.largest = difference;
                // Exactly at the tolerance (a share of 1.0) still passes.
                if (share <= 1.0)
                    continue;

                ++comparison.beyondTolerance;
                // first is set once, at the lowest block, channel and figure in walk order. Any
                // beyond-tolerance figure has a share above 0, so largest is always set whenever
                // first is.
                if (! comparison.first)
                    comparison.first = difference;
            }
        }
    }
    return comparison;
}

double FigureComparison::largestShareOfTolerance() const
{
    return shareOfTolerance (largest);
}

std::string describeDifference (const FigureDifference& difference, const RenderFigures& stored)
{
    // The last frame is clamped to the render's length for a final short block. For example, block
    // 12 with blocks of 128 covers frames 1536 to 1663 and starts at 34.8 ms at 44100 Hz.
    const int firstFrame = difference.block * stored.blockFrames;
    const int lastFrame = std::min (stored.frames, firstFrame + stored.blockFrames) - 1;
    const double milliseconds = 1000.0 * firstFrame / stored.sampleRate;
    // The dB figure is relative to the stored peak, floored like the tolerance so that a silent
    // channel gives a finite number.
    const double relative = difference.apart() / std::max (difference.renderPeak, silenceTolerance);

    return "block " + std::to_string (difference.block) + " of " + std::to_string (stored.numBlocks()) + " (frames "
           + std::to_string (firstFrame) + " to " + std::to_string (lastFrame) + ", from "
           + formatted ("%.1f", milliseconds) + " ms), " + channelName (difference.channel, stored.channels)
           + " channel " + figureName (difference.figure) + ": " + formatted ("%.9g", difference.stored)
           + " stored, " + formatted ("%.9g", difference.rendered) + " now, " + formatted ("%.2g", difference.apart())
           + " apart (" + formatted ("%.1f", 20.0 * std::log10 (relative)) + " dB of the render's peak "
           + formatted ("%.4g", difference.renderPeak) + "), tolerance " + formatted ("%.2g", difference.tolerance);
}

std::string describeComparison (const FigureComparison& comparison, const RenderFigures& stored)
{
    // The checks run in this order: shape, exact equality, then tolerance. Only the last case
    // dereferences first and largest, and by then beyondTolerance is above zero, so both are set.
    if (! comparison.shapeMismatch.empty())
        return comparison.shapeMismatch;
    if (comparison.identical)
        return "the same figures, bit for bit";

    const std::string wholeMove = "the whole render's figures moved by up to "
                                  + formatted ("%.2g", comparison.largestWholeMove) + " of its peak";
    if (comparison.withinTolerance())
        return "within the tolerance: block figures moved by up to "
               + formatted ("%.2g", comparison.largestShareOfTolerance()) + " of it, " + wholeMove;

    std::string text = "first differs at " + describeDifference (*comparison.first, stored);
    // Largest is reported separately only when it is a different figure than first.
    if (comparison.largest->block != comparison.first->block || comparison.largest->channel != comparison.first->channel
        || comparison.largest->figure != comparison.first->figure)
        text += "\n  most at " + describeDifference (*comparison.largest, stored);
    text += "\n  " + std::to_string (comparison.beyondTolerance) + " of " + std::to_string (comparison.compared)
            + " block figures beyond the tolerance; " + wholeMove;
    return text;
}
std::string summariseMove (const FigureComparison& comparison, const RenderFigures& stored)
{
    // A mismatch or an exact match has nothing to summarise, so it gets the same text as
    // describeComparison.
    if (! comparison.shapeMismatch.empty() || comparison.identical)
        return describeComparison (comparison, stored);

    const std::string wholeMove = "the whole render's figures by up to " + formatted ("%.2g", comparison.largestWholeMove)
                                  + " of its peak";
    if (comparison.withinTolerance())
        return "within the tolerance: block figures by up to " + formatted ("%.2g", comparison.largestShareOfTolerance())
               + " of it, " + wholeMove;

    // This is reached only with at least one figure beyond the tolerance, so largest and first are
    // both set. The ms value is the start of first's block: block × blockFrames / sampleRate.
    const auto& largest = *comparison.largest;
    return "up to " + formatted ("%.1f", 20.0 * std::log10 (largest.apart() / std::max (largest.renderPeak, silenceTolerance)))
           + " dB of the render's peak (" + formatted ("%.3g", comparison.largestShareOfTolerance())
           + " times the tolerance), first at "
           + formatted ("%.1f", 1000.0 * comparison.first->block * stored.blockFrames / stored.sampleRate) + " ms, "
           + std::to_string (comparison.beyondTolerance) + " of " + std::to_string (comparison.compared)
           + " block figures beyond the tolerance";
}
} // namespace uma::golden
