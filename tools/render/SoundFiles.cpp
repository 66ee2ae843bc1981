/*
 * Wraps libsndfile for the render's one input and one output. InputFile opens by path and reads
 * float frames until read returns 0, after which readError tells a failure apart from the end of
 * the file. outputFormatFor checks the output name, rate and sample format and returns the format
 * code the caller passes to OutputFile::create. OutputFile writes through a PendingFile: create
 * hands its descriptor to libsndfile, write counts overs for PCM, and commit closes the file and
 * lets the pending file rename it. discard, which the destructor also runs, closes and abandons
 * the file.
 */
#include "SoundFiles.h"

#include "OutputFormats.h"

#include <algorithm>
#include <cmath>

namespace uma::render
{
namespace
{
// The only rates an Opus output accepts. The message at the Opus check lists the same rates in
// kHz.
constexpr int opusRates[] { 8000, 12000, 16000, 24000, 48000 };

int subtypeFor (SampleFormat format)
{
    switch (format)
    {
        case SampleFormat::pcm24: return SF_FORMAT_PCM_24;
        case SampleFormat::pcm16: return SF_FORMAT_PCM_16;
        case SampleFormat::float32: break;
    }

    // float32 reaches this return through the break.
    return SF_FORMAT_FLOAT;
}

} // namespace

InputFile::~InputFile()
{
    if (file != nullptr)
        sf_close (file);
}

bool InputFile::open (const std::string& path, std::string& error)
{
    filePath = path;
    // libsndfile expects a zeroed SF_INFO when opening an ordinary file for reading. Clearing it
    // also drops the info of any file opened before.
    fileInfo = {};
    file = sf_open (filePath.c_str(), SFM_READ, &fileInfo);

    if (file == nullptr)
    {
        // With a null handle, sf_strerror reports why the last sf_open failed.
        error = "cannot read input '" + path + "': " + sf_strerror (nullptr);
        return false;
    }

    return true;
}

sf_count_t InputFile::read (float* interleaved, sf_count_t maxFrames)
{
    return sf_readf_float (file, interleaved, maxFrames);
}

std::string InputFile::readError() const
{
    if (sf_error (file) == SF_ERR_NO_ERROR)
        return {};

    return "cannot read input '" + filePath + "': " + sf_strerror (file);
}

int outputFormatFor (const std::string& outputPath, const SF_INFO& input, std::optional<SampleFormat> sampleFormat,
                     std::string& error)
{
    error = outputNameProblem (outputPath, sampleFormat.has_value());

    if (! error.empty())
        return 0;

    const auto named = outputFormatNamed (outputPath);

    // Only an explicit float32 request is refused for FLAC. Without --format, FLAC gets 24-bit PCM
    // below.
    if (named->container == SF_FORMAT_FLAC && sampleFormat == SampleFormat::float32)
    {
        error = "FLAC holds no float samples: use --format pcm24 or pcm16 for '" + outputPath + "'";
        return 0;
    }

    if (named->codec == SF_FORMAT_OPUS
        && std::find (std::begin (opusRates), std::end (opusRates), input.samplerate) == std::end (opusRates))
    {
        error = "Opus holds only 8, 12, 16, 24 or 48 kHz, not " + std::to_string (input.samplerate) + " Hz: name '"
                + outputPath + "' .ogg or .flac";
        return 0;
    }

    // A compressed format's codec takes precedence, then the requested sample format, then the
    // default. For example, out.wav with no --format becomes WAV with float, and out.flac with
    // --format pcm16 becomes FLAC with 16-bit PCM.
    const int subtype = named->codec != 0 ? named->codec
                        : sampleFormat    ? subtypeFor (*sampleFormat)
                                          : (named->container == SF_FORMAT_FLAC ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    // Copies the input's rate and channel count, so sf_format_check tests the whole combination
    // the output will be created with.
    SF_INFO check = input;
    check.format = named->container | subtype;

    if (sf_format_check (&check) == SF_FALSE)
    {
        error = "cannot write " + describeSampleFormat (check.format) + " with " + std::to_string (input.channels)
                + " channels at " + std::to_string (input.samplerate) + " Hz to '" + outputPath + "'";
        return 0;
    }

    return check.format;
}

std::string describeSampleFormat (int format)
{
    // Only the subtype bits decide the text; any other subtype falls to the default.
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_FLOAT: return "32-bit float";
        case SF_FORMAT_PCM_24: return "24-bit PCM";
        case SF_FORMAT_PCM_16: return "16-bit PCM";
        case SF_FORMAT_VORBIS: return "Ogg Vorbis";
        case SF_FORMAT_OPUS: return "Opus";
        case SF_FORMAT_MPEG_LAYER_III: return "MP3";
        default: return "the input's sample format";
    }
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::create (const std::string& path, const SF_INFO& format, std::string& error)
{
    // Dropping any earlier file first lets the same object be created again.
    discard();
    destination = path;
    const int fd = pending.create (path, "output", error);

    if (fd < 0)
        return false;

    // libsndfile closes the descriptor with the file.
    SF_INFO info = format;
    // Kept for write, which counts frames times channels interleaved values.
    channels = format.channels;
    // The last argument asks libsndfile to close the descriptor when the file is closed.
    file = sf_open_fd (fd, SFM_WRITE, &info, SF_TRUE);

    if (file == nullptr)
    {
        error = "cannot write output '" + path + "': " + sf_strerror (nullptr);
        discard();
        return false;
    }

    // Overs in a PCM file clip instead of wrapping round; they are counted for the report.
    sf_command (file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const int subtype = format.format & SF_FORMAT_SUBMASK;
    // Overs are counted only for 16-bit and 24-bit PCM, the subtypes for which clipping is set;
    // clipping is reset for the new file.
    clipsToFullScale = subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_24;
    clipping = {};
    return true;
}

bool OutputFile::write (const float* interleaved, sf_count_t frames, std::string& error)
{
    // Worked example: a stereo frame holding 1.2 and -1.5 adds 2 samples and raises the peak to
    // 1.5. Values of exactly 1.0 are not counted.
    if (clipsToFullScale)
        for (sf_count_t index = 0; index < frames * channels; ++index)
            if (const float magnitude = std::fabs (interleaved[index]); magnitude > 1.0f)
            {
                ++clipping.samples;
                clipping.peak = std::max (clipping.peak, magnitude);
            }

    // A short write counts as a failure, just like an error.
    if (sf_writef_float (file, interleaved, frames) == frames)
        return true;

    error = "cannot write output '" + destination + "': " + sf_strerror (file);
    return false;
}

bool OutputFile::commit (std::string& error)
{
    const int closeResult = sf_close (file);
    // The handle is cleared before the result is checked, so discard does not close the file a
    // second time.
    file = nullptr;

    if (closeResult != 0)
    {
        // sf_error_number turns the result of sf_close into libsndfile's text.
        error = "cannot finish output '" + destination + "': " + sf_error_number (closeResult);
        discard();
        return false;
    }

    // The rename to the destination happens only after libsndfile has closed the file cleanly.
    return pending.commit (error);
}

void OutputFile::discard()
{
    if (file != nullptr)
    {
        sf_close (file);
        file = nullptr;
    }

    // Also reached from the destructor after a successful commit.
    pending.discard();
}

} // namespace uma::render
