/*
 * Maps an output file's extension, in any case, to a libsndfile container and codec from a fixed
 * table, and builds the messages for names it cannot serve. outputNameProblem joins the two: it
 * looks the format up, then refuses a chosen sample format wherever the table fixes the codec.
 */
#include "OutputFormats.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>

namespace uma::render
{
namespace
{
struct NamedFormat
{
    const char* extension;
    OutputFormat format;
};

// Everything Debian 12's libsndfile writes among the formats users name by extension.
constexpr NamedFormat namedFormats[] {
    { "wav", { SF_FORMAT_WAV, 0, "WAV" } },
    { "aif", { SF_FORMAT_AIFF, 0, "AIFF" } },
    { "aiff", { SF_FORMAT_AIFF, 0, "AIFF" } },
    { "aifc", { SF_FORMAT_AIFF, 0, "AIFF" } },
    { "flac", { SF_FORMAT_FLAC, 0, "FLAC" } },
    { "ogg", { SF_FORMAT_OGG, SF_FORMAT_VORBIS, "Ogg Vorbis" } },
    { "opus", { SF_FORMAT_OGG, SF_FORMAT_OPUS, "Opus" } },
    { "mp3", { SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III, "MP3" } },
};

std::string lowerCaseExtension (const std::string& path)
{
    const auto slash = path.find_last_of ('/');
    const auto dot = path.find_last_of ('.');

    // A dot counts only after the last slash: "takes.d/mix" has no extension, while "mix.WAV"
    // gives "wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};

    std::string extension = path.substr (dot + 1);
    std::transform (extension.begin(), extension.end(), extension.begin(),
                    [] (unsigned char c)
                    { return static_cast<char> (std::tolower (c)); });
    return extension;
}
} // namespace

std::optional<OutputFormat> outputFormatNamed (const std::string& path)
{
    const std::string extension = lowerCaseExtension (path);

    // A name without an extension yields an empty text, which matches no entry.
    for (const auto& named : namedFormats)
        if (extension == named.extension)
            return named.format;

    return std::nullopt;
}

std::string writableExtensions()
{
    std::string text;
    const auto count = std::size (namedFormats);

    // The first entry gets no separator, the last " or " and the others ", ", so three entries
    // read ".a, .b or .c".
    for (std::size_t index = 0; index < count; ++index)
        text += std::string (index == 0 ? "" : index + 1 == count ? " or "
                                                                  : ", ")
                + "." + namedFormats[index].extension;

    return text;
}

std::string outputNameProblem (const std::string& path, bool sampleFormatChosen)
{
    const auto format = outputFormatNamed (path);

    if (! format)
        return "cannot write '" + path + "': name the output " + writableExtensions();

    // A nonzero codec means the table fixes the encoding, as for Ogg Vorbis, Opus and MP3, so no
    // sample format can be chosen for it.
    if (format->codec != 0 && sampleFormatChosen)
        return std::string ("--format applies to WAV, AIFF and FLAC outputs, not ") + format->name + " ('" + path + "')";

    return {};
}

} // namespace uma::render
