#include "CommandLine.h"

#include "ParameterIdentifiers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace uma::render
{
namespace
{
bool parseNumber (const std::string& text, float& value)
{
    if (text.empty())
        return false;

    errno = 0;
    char* end = nullptr;
    value = std::strtof (text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite (value);
}

bool parseBlockSize (const std::string& text, int& blockSize, std::string& error)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol (text.c_str(), &end, 10);

    if (text.empty() || end != text.c_str() + text.size() || errno != 0 || value < minBlockSize
        || value > maxBlockSize)
    {
        error = "block size '" + text + "' is not a whole number from " + std::to_string (minBlockSize)
                + " to " + std::to_string (maxBlockSize);
        return false;
    }

    blockSize = static_cast<int> (value);
    return true;
}

bool parseSampleFormat (const std::string& text, std::optional<SampleFormat>& format, std::string& error)
{
    if (text == "float")
        format = SampleFormat::float32;
    else if (text == "pcm24")
        format = SampleFormat::pcm24;
    else if (text == "pcm16")
        format = SampleFormat::pcm16;
    else
    {
        error = "unknown sample format '" + text + "' (use float, pcm24 or pcm16)";
        return false;
    }

    return true;
}

bool parseSetting (const std::string& text, ParameterSetting& setting, std::string& error)
{
    const auto equals = text.find ('=');

    if (equals == std::string::npos)
    {
        error = "--set needs IDENTIFIER=VALUE, got '" + text + "'";
        return false;
    }

    setting.identifier = text.substr (0, equals);
    const std::string valueText = text.substr (equals + 1);
    const auto index = parameterIndex (setting.identifier);

    if (! index)
    {
        error = "unknown parameter identifier '" + setting.identifier + "'";
        return false;
    }

    if (! parseNumber (valueText, setting.value))
    {
        error = "value '" + valueText + "' for " + setting.identifier + " is not a number";
        return false;
    }

    // Hosts only ever send normalised values; anything else is a typing error.
    if (setting.value < 0.0f || setting.value > 1.0f)
    {
        error = "value " + valueText + " for " + setting.identifier + " is outside 0 to 1";
        return false;
    }

    setting.index = *index;
    return true;
}

// The identifiers as a comma-separated list wrapped for an 80-column terminal.
std::string wrappedIdentifierList()
{
    constexpr std::size_t width = 78;
    const auto& identifiers = parameterIdentifiers();
    std::string text;
    std::string line;

    for (std::size_t i = 0; i < identifiers.size(); ++i)
    {
        const std::string item = std::string (identifiers[i]) + (i + 1 < identifiers.size() ? "," : "");

        if (! line.empty() && line.size() + 1 + item.size() > width)
        {
            text += line + "\n";
            line.clear();
        }

        line += (line.empty() ? "" : " ") + item;
    }

    return text + line;
}

bool takesValue (const std::string& option)
{
    return option == "--plugin" || option == "--block" || option == "--set" || option == "--format";
}

bool applyOption (const std::string& option, const std::string& value, RenderOptions& options, std::string& error)
{
    if (option == "--plugin")
    {
        if (value.empty())
        {
            error = "--plugin needs a path";
            return false;
        }

        options.pluginPath = value;
        return true;
    }

    if (option == "--block")
        return parseBlockSize (value, options.blockSize, error);

    if (option == "--format")
        return parseSampleFormat (value, options.sampleFormat, error);

    ParameterSetting setting;

    if (! parseSetting (value, setting, error))
        return false;

    options.settings.push_back (setting);
    return true;
}
} // namespace

bool parseCommandLine (const std::vector<std::string>& arguments, RenderOptions& options, std::string& error)
{
    options = {};
    std::vector<std::string> files;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];

        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
        {
            files.push_back (argument);
            continue;
        }

        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }

        if (argument == "-h" || argument == "--help")
        {
            options.mode = RenderOptions::Mode::help;
            return true;
        }

        if (argument == "--info")
        {
            options.mode = RenderOptions::Mode::info;
            continue;
        }

        const auto equals = argument.find ('=');
        const std::string option = argument.substr (0, equals);

        if (! takesValue (option))
        {
            error = "unknown option '" + argument + "'";
            return false;
        }

        std::string value;

        if (equals != std::string::npos)
            value = argument.substr (equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
        {
            error = option + " needs a value";
            return false;
        }

        if (! applyOption (option, value, options, error))
            return false;
    }

    if (options.mode == RenderOptions::Mode::info)
    {
        if (! files.empty())
        {
            error = "--info takes no files";
            return false;
        }

        return true;
    }

    if (files.size() != 2)
    {
        error = files.empty() ? "no input and output file given" : "expected an input and an output file";
        return false;
    }

    options.inputPath = files[0];
    options.outputPath = files[1];
    return true;
}

std::string usageText (const std::string& defaultPluginPath)
{
    return "Usage: uma-tq3-render [options] INPUT OUTPUT\n"
           "       uma-tq3-render --info [--plugin PATH] [--set IDENTIFIER=VALUE ...]\n"
           "\n"
           "Renders an audio file (WAV, AIFF or FLAC) through the UMA-TQ3 plug-in, loaded\n"
           "as a VST 2.4 library. The output keeps the input's sample rate, channel count\n"
           "and length; its container follows the output's extension (.wav, .aif/.aiff,\n"
           ".flac; otherwise the input's).\n"
           "\n"
           "Options:\n"
           "  --set IDENTIFIER=VALUE  set a parameter to a normalised value 0 to 1 before\n"
           "                          rendering, e.g. --set outputVol=0.6 (+4 dB); repeatable.\n"
           "                          Settings apply from the first sample.\n"
           "  --block N               block size in samples (" + std::to_string (minBlockSize) + " to "
           + std::to_string (maxBlockSize) + ", default 512)\n"
           "  --format F              float (default), pcm24 or pcm16; FLAC holds no float,\n"
           "                          so a .flac output defaults to pcm24\n"
           "  --plugin PATH           the plug-in library (default: " + defaultPluginPath + ")\n"
           "  --info                  print what the plug-in declares: identity, parameters\n"
           "                          with their current texts (after any --set), programs\n"
           "  -h, --help              print this text\n"
           "\n"
           "Parameters (bypass=0 passes the input unchanged; levels: dB = value x 40 - 20):\n"
           + wrappedIdentifierList() + "\n"
           "\n"
           "Exit status: 0 on success, 1 when rendering fails, 2 for bad arguments.\n";
}

} // namespace uma::render
