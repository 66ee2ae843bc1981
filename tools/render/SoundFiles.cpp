#include "SoundFiles.h"

#include <algorithm>
#include <cctype>

namespace uma::render
{
namespace
{
std::string lowerCaseExtension (const std::string& path)
{
    const auto slash = path.find_last_of ('/');
    const auto dot = path.find_last_of ('.');

    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};

    std::string extension = path.substr (dot + 1);
    std::transform (extension.begin(), extension.end(), extension.begin(),
                    [] (unsigned char c)
                    { return static_cast<char> (std::tolower (c)); });
    return extension;
}

int containerFor (const std::string& outputPath, int inputFormat)
{
    const std::string extension = lowerCaseExtension (outputPath);

    if (extension == "wav")
        return SF_FORMAT_WAV;

    if (extension == "aif" || extension == "aiff" || extension == "aifc")
        return SF_FORMAT_AIFF;

    if (extension == "flac")
        return SF_FORMAT_FLAC;

    return inputFormat & SF_FORMAT_TYPEMASK;
}

int subtypeFor (SampleFormat format)
{
    switch (format)
    {
        case SampleFormat::pcm24: return SF_FORMAT_PCM_24;
        case SampleFormat::pcm16: return SF_FORMAT_PCM_16;
        case SampleFormat::float32: break;
    }

    return SF_FORMAT_FLOAT;
}

} // namespace

InputFile::~InputFile()
{
    if (file != nullptr)
        sf_close (file);
}

bool InputFile::open (const std::string& filePath, std::string& error)
{
    path = filePath;
    fileInfo = {};
    file = sf_open (path.c_str(), SFM_READ, &fileInfo);

    if (file == nullptr)
    {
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

    return "cannot read input '" + path + "': " + sf_strerror (file);
}

int outputFormatFor (const std::string& outputPath, const SF_INFO& input, std::optional<SampleFormat> sampleFormat,
                     std::string& error)
{
    const int container = containerFor (outputPath, input.format);

    if (container == SF_FORMAT_FLAC && sampleFormat == SampleFormat::float32)
    {
        error = "FLAC holds no float samples: use --format pcm24 or pcm16 for '" + outputPath + "'";
        return 0;
    }

    const int subtype = sampleFormat ? subtypeFor (*sampleFormat)
                                     : (container == SF_FORMAT_FLAC ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    SF_INFO check = input;
    check.format = container | subtype;

    if (sf_format_check (&check) == SF_FALSE)
    {
        error = "cannot write " + describeSampleFormat (check.format) + " at " + std::to_string (input.samplerate)
                + " Hz to '" + outputPath + "': use a .wav, .aiff or .flac name";
        return 0;
    }

    return check.format;
}

std::string describeSampleFormat (int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_FLOAT: return "32-bit float";
        case SF_FORMAT_PCM_24: return "24-bit PCM";
        case SF_FORMAT_PCM_16: return "16-bit PCM";
        default: return "the input's sample format";
    }
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::create (const std::string& path, const SF_INFO& format, std::string& error)
{
    discard();
    destination = path;
    const int fd = pending.create (path, "output", error);

    if (fd < 0)
        return false;

    // libsndfile closes the descriptor with the file.
    SF_INFO info = format;
    file = sf_open_fd (fd, SFM_WRITE, &info, SF_TRUE);

    if (file == nullptr)
    {
        error = "cannot write output '" + path + "': " + sf_strerror (nullptr);
        discard();
        return false;
    }

    // Overs in a PCM file clip instead of wrapping round.
    sf_command (file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

bool OutputFile::write (const float* interleaved, sf_count_t frames, std::string& error)
{
    if (sf_writef_float (file, interleaved, frames) == frames)
        return true;

    error = "cannot write output '" + destination + "': " + sf_strerror (file);
    return false;
}

bool OutputFile::commit (std::string& error)
{
    const int closeResult = sf_close (file);
    file = nullptr;

    if (closeResult != 0)
    {
        error = "cannot finish output '" + destination + "': " + sf_error_number (closeResult);
        discard();
        return false;
    }

    return pending.commit (error);
}

void OutputFile::discard()
{
    if (file != nullptr)
    {
        sf_close (file);
        file = nullptr;
    }

    pending.discard();
}

} // namespace uma::render
