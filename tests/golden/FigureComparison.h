// A render's figures against the stored ones, with the tolerance the golden renders allow.
//
// The tolerance is rounding, nothing more. The plug-in's output is deterministic: the chain
// runs in double precision and gives the same bits on SSE2 and AVX, so a render in the same
// build repeats exactly. Another build may round differently (-O0, a sanitizer, another
// compiler or libm); the float output then differs by about a unit in its last place
// (6e-8 of the level) where a value lands on the other side of a rounding step, and the
// recursions carry such a step on into the following blocks, also into the quiet tail after
// the signal stops. So a figure may move by one part in a million of its channel's peak over
// the whole render: -120 dB below the loudest sample, whatever the render's level. Moving
// every input sample by one unit in its last place moves no figure by more than 0.35 of
// this; a gain one part in 10^5 off moves the figures of every render it touches by up to
// ten times it.
#pragma once

#include "RenderFigures.h"

#include <optional>
#include <string>

namespace uma::golden
{
// Of the channel's peak over the whole render.
constexpr double relativeTolerance = 1.0e-6;
// The least tolerance, for a channel that stays silent throughout.
constexpr double silenceTolerance = 1.0e-12;

struct FigureDifference
{
    int block = 0;
    int channel = 0;
    int figure = 0;
    double stored = 0.0;
    double rendered = 0.0;
    double renderPeak = 0.0; // the stored peak of the channel over the whole render
    double tolerance = 0.0;

    double apart() const;
};

struct FigureComparison
{
    // Why the two cannot be compared figure by figure (another rate, length or block
    // length); empty when they can.
    std::string shapeMismatch;
    // The first block figure beyond the tolerance, the block figure that moved most against
    // its tolerance (beyond it or not), and how many of how many are beyond it.
    std::optional<FigureDifference> first;
    std::optional<FigureDifference> largest;
    int beyondTolerance = 0;
    int compared = 0;
    // The largest move of a whole-render figure, relative to that channel's whole-render peak:
    // shows a move too small for the single-precision block figures.
    double largestWholeMove = 0.0;
    bool identical = false;

    bool withinTolerance() const { return shapeMismatch.empty() && beyondTolerance == 0; }
    // The largest block figure's move as a share of its tolerance: above 1 fails.
    double largestShareOfTolerance() const;
};

FigureComparison compareFigures (const RenderFigures& stored, const RenderFigures& rendered);

// "block 12 of 104 (frames 1536 to 1663, from 34.8 ms), right channel RMS: 0.0912345 stored,
// 0.0912501 now, 1.6e-05 apart (-92.3 dB of the render's peak 0.6712), tolerance 6.7e-07"
std::string describeDifference (const FigureDifference& difference, const RenderFigures& stored);

// The comparison in a few lines: where it first differs, by how much, the largest move
// and how many figures moved; or that it holds, and how close the whole render came.
std::string describeComparison (const FigureComparison& comparison, const RenderFigures& stored);

// The move in one line, for a review of many: "up to -99.8 dB of the render's peak (10 times
// the tolerance), first at 0.0 ms, 474 of 678 block figures beyond the tolerance".
std::string summariseMove (const FigureComparison& comparison, const RenderFigures& stored);
} // namespace uma::golden
