// The sound file formats the command-line host writes, named by the output's extension.
#pragma once

#include <optional>
#include <string>

namespace uma::render
{

struct OutputFormat
{
    int container;    // libsndfile's major format
    int codec;        // libsndfile's subtype for a compressed format; 0 where --format chooses
    const char* name; // as messages name it
};

// The format an output file name asks for by its extension (any case); nothing for a name
// without one of the extensions in writableExtensions.
std::optional<OutputFormat> outputFormatNamed (const std::string& path);

// ".wav, .aif, .aiff, .aifc, .flac, .ogg, .opus or .mp3", for messages and the usage text.
std::string writableExtensions();

// Why an output of this name cannot be written (no format's extension, or a sample format
// chosen for a compressed format); empty when it can.
std::string outputNameProblem (const std::string& path, bool sampleFormatChosen);

} // namespace uma::render
