// A render kept as figures instead of samples: per channel and per block of about 3 ms its
// RMS, its peak and a fixed pseudo-random projection (the sum of the samples with random
// signs, scaled like an RMS), so that a change anywhere inside a block shows even where the
// block's level stays. Whole-render figures in double precision beside them show a move
// too small for the blocks' single-precision figures.
#pragma once

#include "SettingsAndSignals.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uma::golden
{
enum Figure
{
    rms,
    peak,
    projection,
    numFigures
};

const char* figureName (int figure);

struct RenderFigures
{
    int sampleRate = 0;
    int frames = 0;
    int blockFrames = 0;
    int channels = 0;
    // Block by block, each block's channels in order.
    std::vector<std::array<float, numFigures>> blocks;
    // One per channel, over the whole render.
    std::vector<std::array<double, numFigures>> whole;

    int numBlocks() const { return channels > 0 ? static_cast<int> (blocks.size()) / channels : 0; }
    const std::array<float, numFigures>& at (int block, int channel) const
    {
        return blocks[static_cast<std::size_t> (block * channels + channel)];
    }
};

// 128 frames at 44.1 and 48 kHz, 256 at 88.2 and 96 kHz: the same few milliseconds.
int figureBlockFrames (int sampleRate);

RenderFigures figuresOf (const test::Channels& output, int sampleRate);

// The stored form: a small binary file, little-endian (header, whole-render figures in
// double, block figures in single precision).
std::vector<std::uint8_t> encode (const RenderFigures& figures);
// Nothing when the bytes are no figures of this format.
std::optional<RenderFigures> decode (const std::vector<std::uint8_t>& bytes);

std::optional<RenderFigures> readFigures (const std::string& path);
bool writeFigures (const std::string& path, const RenderFigures& figures);
} // namespace uma::golden
