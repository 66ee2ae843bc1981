/*
 * Reduces a rendered output to per-block and whole-render figures and stores them in a fixed
 * little-endian binary form. figuresOf feeds every sample into a FigureSums for its block and into
 * one per channel for the whole render. encode and decode turn the result into bytes through
 * Writer and Reader, which order bytes least significant first whatever the host. readFigures and
 * writeFigures wrap them with file access.
 */
#include "RenderFigures.h"

#include "PseudoRandom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace uma::golden
{
namespace
{
constexpr char magic[4] = { 'U', 'G', 'R', 'F' };
constexpr std::uint32_t formatVersion = 1;
constexpr std::uint32_t projectionSeed = 2024;
// The version word and the five fields sampleRate, frames, blockFrames, channels and block count,
// read after the magic.
constexpr int headerWords = 6;

// Sums over a stretch of one channel, turned into the three figures.
struct FigureSums
{
    double squares = 0.0;
    double peak = 0.0;
    double projected = 0.0;
    int frames = 0;

    // The sign comes from the caller so a block's sums and the whole-render sums weight a sample
    // alike.
    void add (float sample, double sign)
    {
        squares += static_cast<double> (sample) * sample;
        peak = std::max (peak, std::abs (static_cast<double> (sample)));
        projected += sign * sample;
        ++frames;
    }

    std::array<double, numFigures> figures() const
    {
        // An empty stretch gives zeros instead of a division by zero; dividing the projection by
        // the square root of n scales it like an RMS.
        const double n = std::max (frames, 1);
        return { std::sqrt (squares / n), peak, projected / std::sqrt (n) };
    }
};

class Writer
{
public:
    void word (std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back (static_cast<std::uint8_t> (value >> shift));
    }

    void number (float value)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        word (bits);
    }

    // Low word first, then high, keeping the whole file least significant byte first.
    void number (double value)
    {
        std::uint64_t bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        word (static_cast<std::uint32_t> (bits));
        word (static_cast<std::uint32_t> (bits >> 32));
    }

    std::vector<std::uint8_t> bytes;
};

class Reader
{
public:
    explicit Reader (const std::vector<std::uint8_t>& source) : bytes (source) {}

    // A read past the end sets failed and yields 0 instead of stopping, so decode checks once at
    // the end.
    std::uint32_t word()
    {
        if (at + 4 > bytes.size())
        {
            failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<std::uint32_t> (bytes[at++]) << shift;
        return value;
    }

    float singleNumber()
    {
        const auto bits = word();
        float value = 0.0f;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    double doubleNumber()
    {
        const std::uint64_t low = word();
        const std::uint64_t bits = low | static_cast<std::uint64_t> (word()) << 32;
        double value = 0.0;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    // True only when every read fit and all bytes were consumed, so a short or over-long file is
    // rejected.
    bool finished() const { return ! failed && at == bytes.size(); }
    bool failed = false;

private:
    // A reference: the source must outlive the reader.
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};
} // namespace

const char* figureName (int figure)
{
    switch (figure)
    {
        case rms: return "RMS";
        case peak: return "peak";
        case projection: return "projection";
        default: return "?";
    }
}

int figureBlockFrames (int sampleRate)
{
    // The rate in multiples of 48 kHz, rounded, at least 1: 44100 gives 0.92, rounded to 1, so
    // 128; 96000 gives 256; 22050 rounds to 0 and is raised to 1, so 128.
    return 128 * std::max (1, static_cast<int> (std::lround (sampleRate / 48000.0)));
}

RenderFigures figuresOf (const test::Channels& output, int sampleRate)
{
    RenderFigures figures;
    figures.sampleRate = sampleRate;
    figures.frames = output.empty() ? 0 : static_cast<int> (output.front().size());
    figures.blockFrames = figureBlockFrames (sampleRate);
    figures.channels = static_cast<int> (output.size());

    // Ceiling division keeps a short last block: 13230 frames at 128 per block give 104 blocks,
    // the last with 46 frames.
    const int numBlocks = (figures.frames + figures.blockFrames - 1) / figures.blockFrames;
    std::vector<FigureSums> whole (output.size());
    for (int block = 0; block < numBlocks; ++block)
    {
        for (std::size_t channel = 0; channel < output.size(); ++channel)
        {
            // The same signs for every block and channel: the projection is a fixed weighting.
            PseudoRandom signs (projectionSeed);
            FigureSums sums;
            const int end = std::min (figures.frames, (block + 1) * figures.blockFrames);
            for (int frame = block * figures.blockFrames; frame < end; ++frame)
            {
                // The whole-render projection reuses this per-block pattern, repeating every
                // block, rather than a sequence of its own.
                const double sign = signs.nextSign();
                sums.add (output[channel][static_cast<std::size_t> (frame)], sign);
                whole[channel].add (output[channel][static_cast<std::size_t> (frame)], sign);
            }
            const auto values = sums.figures();
            figures.blocks.push_back ({ static_cast<float> (values[rms]), static_cast<float> (values[peak]),
                                        static_cast<float> (values[projection]) });
        }
    }
    for (const auto& sums : whole)
        figures.whole.push_back (sums.figures());
    return figures;
}

std::vector<std::uint8_t> encode (const RenderFigures& figures)
{
    Writer out;
    out.bytes.assign (std::begin (magic), std::end (magic));
    out.word (formatVersion);
    // This order fixes header[1] to header[5] in decode; numBlocks is blocks.size() divided by
    // channels.
    for (const int value : { figures.sampleRate, figures.frames, figures.blockFrames, figures.channels,
                             figures.numBlocks() })
        out.word (static_cast<std::uint32_t> (value));
    for (const auto& channel : figures.whole)
        for (const double value : channel)
            out.number (value);
    for (const auto& block : figures.blocks)
        for (const float value : block)
            out.number (value);
    return out.bytes;
}

std::optional<RenderFigures> decode (const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < sizeof (magic) || ! std::equal (std::begin (magic), std::end (magic), bytes.begin()))
        return std::nullopt;

    // The reader works on a copy without the magic, so header[0] is the version.
    const std::vector<std::uint8_t> rest (bytes.begin() + sizeof (magic), bytes.end());
    Reader in (rest);
    std::uint32_t header[headerWords] = {};
    for (auto& word : header)
        word = in.word();
    // Caps of 8 channels and a million blocks bound the allocations below before any figure is
    // read.
    if (in.failed || header[0] != formatVersion || header[4] > 8 || header[5] > 1000000)
        return std::nullopt;

    RenderFigures figures;
    figures.sampleRate = static_cast<int> (header[1]);
    figures.frames = static_cast<int> (header[2]);
    figures.blockFrames = static_cast<int> (header[3]);
    figures.channels = static_cast<int> (header[4]);
    figures.whole.resize (header[4]);
    for (auto& channel : figures.whole)
        for (double& value : channel)
            value = in.doubleNumber();
    // Sizes come from the header alone; a file with too few bytes fills with zeros and is then
    // rejected by finished().
    figures.blocks.resize (static_cast<std::size_t> (header[4]) * header[5]);
    for (auto& block : figures.blocks)
        for (float& value : block)
            value = in.singleNumber();

    if (! in.finished())
        return std::nullopt;
    return figures;
}

std::optional<RenderFigures> readFigures (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    if (! file)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    return decode (bytes);
}

bool writeFigures (const std::string& path, const RenderFigures& figures)
{
    const auto bytes = encode (figures);
    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    file.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    // Truncation replaces any older contents; the result is the stream state after the write.
    return static_cast<bool> (file);
}
} // namespace uma::golden
