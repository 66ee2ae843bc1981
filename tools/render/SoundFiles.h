// Reading and writing sound files through libsndfile. The output is written as
// a pending file (see PendingFile.h), so a failed or interrupted render never
// leaves a partial file under the output's name.
#pragma once

#include "CommandLine.h"
#include "PendingFile.h"

#include <sndfile.h>

#include <cstdint>
#include <optional>
#include <string>

namespace uma::render
{

class InputFile
{
public:
    InputFile() = default;
    ~InputFile();
    InputFile (const InputFile&) = delete;
    InputFile& operator= (const InputFile&) = delete;

    bool open (const std::string& path, std::string& error);

    const SF_INFO& info() const { return fileInfo; }
    const std::string& path() const { return filePath; }

    // Reads up to maxFrames interleaved frames; returns the number read (0 at the end).
    sf_count_t read (float* interleaved, sf_count_t maxFrames);
    // Empty while every read succeeded; otherwise libsndfile's reason.
    std::string readError() const;

private:
    SNDFILE* file = nullptr;
    SF_INFO fileInfo {};
    std::string filePath;
};

// libsndfile's format code for an output: the container (and the codec of a compressed
// format) from the output's extension, the sample format as asked (else float, or 24-bit PCM
// for FLAC, which holds no float). Returns 0 and sets error when the combination cannot be
// written.
int outputFormatFor (const std::string& outputPath, const SF_INFO& input, std::optional<SampleFormat> sampleFormat,
                     std::string& error);

std::string describeSampleFormat (int format);

// Samples that integer PCM could not hold: beyond full scale, written clipped.
struct Clipping
{
    std::int64_t samples = 0;
    float peak = 0.0f; // the largest magnitude among them
};

class OutputFile
{
public:
    OutputFile() = default;
    // Removes the temporary file unless commit() succeeded.
    ~OutputFile();
    OutputFile (const OutputFile&) = delete;
    OutputFile& operator= (const OutputFile&) = delete;

    // Creates the temporary file beside path and opens it for writing with the
    // given format, rate and channel count.
    bool create (const std::string& path, const SF_INFO& format, std::string& error);
    bool write (const float* interleaved, sf_count_t frames, std::string& error);
    // Closes the file and renames it to the destination.
    bool commit (std::string& error);
    // What was clipped so far; always nothing for float and compressed formats.
    const Clipping& clipped() const { return clipping; }

private:
    void discard();

    SNDFILE* file = nullptr;
    std::string destination;
    PendingFile pending;
    int channels = 0;
    bool clipsToFullScale = false;
    Clipping clipping;
};

} // namespace uma::render
