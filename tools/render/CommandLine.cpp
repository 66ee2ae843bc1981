/*
 * Parses the render tool's arguments into RenderOptions in one pass, checking only names and the
 * file system and never opening a file. Each argument becomes a file, a switch (applySwitch) or an
 * option with a value (applyValueOption, then applyOption and its per-option parsers), and --help
 * ends the parse at once. The listing modes are then checked against files and rendering options.
 * Otherwise planJobs turns the files into input/output jobs, and checkJobsApart and checkOutput
 * refuse clashes and existing outputs before a response plot that exists is refused. usageText
 * builds the help from the same limits and names the parser uses.
 */
#include "CommandLine.h"

#include "NearMiss.h"
#include "OutputFormats.h"
#include "PluginLocation.h"
#include "ResponsePlot.h"
#include "parameters/ParameterTable.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <algorithm>

namespace uma::render
{
namespace
{
namespace fs = std::filesystem;

// Truncates toward zero through long, so 44100.0 prints as "44100"; it only formats the rate
// limits shown in messages and help.
std::string formatHertz (double hertz)
{
    return std::to_string (static_cast<long> (hertz));
}

// Accepts the text only if strtof consumes all of it, raises no range error and gives a finite
// value. For example "0.6" passes, "0.6dB" stops at 'd' and fails, "1e50" sets ERANGE, and "inf"
// parses but fails isfinite.
bool parseNumber (const std::string& text, float& value)
{
    // Without this, strtof on "" leaves end at the start, which equals the end of an empty string,
    // so "" would read as 0.
    if (text.empty())
        return false;

    // strtof sets errno only on failure, so it is cleared first; a stale ERANGE would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtof (text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite (value);
}

bool parseBlockSize (const std::string& text, int& blockSize, std::string& error)
{
    // Only base 10 is read, so "0x200" and "512k" stop early and are refused. An empty text fails
    // the end test in the same way, because end stays at the start. The accepted range is
    // minBlockSize to maxBlockSize (1 to 65536).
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

    // The cast cannot lose digits, because the value has already been held within 1 to 65536.
    blockSize = static_cast<int> (value);
    return true;
}

bool parseSampleFormat (const std::string& text, std::optional<SampleFormat>& format, std::string& error)
{
    // Leaves format unchanged on failure. A later --format overrides an earlier one, because each
    // call simply assigns.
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
    // Splits at the first '=', so the value may itself contain '=': "outputVol=0.6" gives
    // identifier "outputVol" and value "0.6".
    const auto equals = text.find ('=');

    if (equals == std::string::npos)
    {
        error = "--set needs IDENTIFIER=VALUE, got '" + text + "'";
        return false;
    }

    setting.identifier = text.substr (0, equals);
    const std::string valueText = text.substr (equals + 1);
    // A negative index means the identifier is unknown.
    const int index = parameterIndexOf (setting.identifier);

    if (index < 0)
    {
        // Collects every identifier so that suggestion can propose the nearest one after the error
        // text.
        std::vector<std::string> identifiers;

        for (int i = 0; i < numParameters; ++i)
            identifiers.emplace_back (parameterIdentifier (i));

        error = "unknown parameter identifier '" + setting.identifier + "'" + suggestion (setting.identifier, identifiers);
        return false;
    }

    // An empty value is refused here because it would otherwise end up as an empty displayedText,
    // which ParameterSetting reads as "use the normalised value", silently setting 0.
    if (valueText.empty())
    {
        error = "value for " + setting.identifier + " is not a number, nor a text the plug-in displays";
        return false;
    }

    // Hosts send normalised values; any other text is what the plug-in displays.
    const bool isNumber = parseNumber (valueText, setting.value);

    // The value stays numeric only for a number from 0 to 1. "meqLowFreq=300 Hz" keeps "300 Hz" to
    // be looked up. "eqpLowBoost=5" keeps "5" with numberOutsideRange set, as does "-0.1". In both
    // cases value is zeroed.
    if (! isNumber || setting.value < 0.0f || setting.value > 1.0f)
    {
        setting.value = 0.0f;
        setting.displayedText = valueText;
        setting.numberOutsideRange = isNumber;
    }

    // The index is stored only once the setting is accepted.
    setting.index = index;
    return true;
}

// The identifiers as a comma-separated list wrapped for an 80-column terminal.
std::string wrappedIdentifierList()
{
    // Lines stop at 78 characters to stay inside an 80-column terminal. An item goes onto a new
    // line when the separating space and the item would pass the width. An item longer than the
    // width still goes alone on a line, because an empty line is never broken.
    constexpr std::size_t width = 78;
    std::string text;
    std::string line;

    for (int i = 0; i < numParameters; ++i)
    {
        // Every item but the last carries its trailing comma, so the comma counts toward the width
        // of the line it ends.
        const std::string item = std::string (parameterIdentifier (i)) + (i + 1 < numParameters ? "," : "");

        if (! line.empty() && line.size() + 1 + item.size() > width)
        {
            text += line + "\n";
            line.clear();
        }

        line += (line.empty() ? "" : " ") + item;
    }

    // The last line is added without a newline; usageText adds the one after the list.
    return text + line;
}

// takesValue matches against valueOptions. switchOptions only feeds the suggestions, because the
// switches themselves are matched in applySwitch and parseCommandLine.
const std::vector<std::string> valueOptions { "--plugin", "--block", "--set", "--format",
                                              "--preset", "--response", "--response-rate", "--out-dir" };
const std::vector<std::string> switchOptions { "--info", "--list-presets", "--batch", "--overwrite", "--help" };

bool takesValue (const std::string& option)
{
    return std::find (valueOptions.begin(), valueOptions.end(), option) != valueOptions.end();
}

// Offers the nearest name from both lists, so a mistyped switch such as "--overwite" can still be
// matched to its switch.
std::string optionSuggestion (const std::string& option)
{
    auto options = valueOptions;
    options.insert (options.end(), switchOptions.begin(), switchOptions.end());
    return suggestion (option, options);
}

bool parseResponseRate (const std::string& text, double& rate, std::string& error)
{
    // The rate is read through the float parser and then widened. "48000" passes, while "22050"
    // falls below the 44100 minimum and is refused.
    float value = 0.0f;

    if (! parseNumber (text, value) || value < minResponseRate || value > maxResponseRate)
    {
        error = "response rate '" + text + "' is not a number of hertz from " + formatHertz (minResponseRate) + " to "
                + formatHertz (maxResponseRate);
        return false;
    }

    rate = static_cast<double> (value);
    return true;
}

bool checkResponsePath (const std::string& path, std::string& error)
{
    // Any path for which plotDeviceFor returns a non-empty name is accepted; an empty result is
    // taken as an extension with no plot device.
    if (! plotDeviceFor (path).empty())
        return true;

    error = "the response plot '" + path + "' must be named .svg or .png";
    return false;
}

// Sets a path-valued option that may be given only once.
bool setPathOnce (const std::string& option, const std::string& value, std::string& target, std::string& error)
{
    // Success is judged by error staying empty, so a second --preset, --response or --out-dir is
    // refused rather than replacing the first. An empty value is refused too.
    if (value.empty())
        error = option + " needs a path";
    else if (! target.empty())
        error = option + " given more than once";
    else
        target = value;

    return error.empty();
}

bool applyOption (const std::string& option, const std::string& value, RenderOptions& options, std::string& error)
{
    // --plugin and --block simply assign, so the last occurrence wins; path options that must be
    // given once go through setPathOnce instead.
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

    if (option == "--preset")
        return setPathOnce (option, value, options.presetPath, error);

    if (option == "--response")
        return setPathOnce (option, value, options.responsePath, error) && checkResponsePath (value, error);

    if (option == "--response-rate")
        return parseResponseRate (value, options.responseRate, error);

    if (option == "--out-dir")
        return setPathOnce (option, value, options.outputFolder, error);

    // Only --set reaches this point, because applyValueOption lets through nothing but names in
    // valueOptions and every other one returns above.
    ParameterSetting setting;

    if (! parseSetting (value, setting, error))
        return false;

    options.settings.push_back (setting);
    return true;
}

// Whether two paths name the same file, existing or not (symbolic links and ".." resolved).
bool sameFile (const std::string& a, const std::string& b)
{
    // When both paths exist, equivalent compares the files themselves, so links and different
    // spellings of one file match.
    std::error_code error;

    if (fs::exists (a, error) && fs::exists (b, error))
        return fs::equivalent (a, b, error);

    // An output not yet written cannot go through equivalent, so both paths are resolved with
    // weakly_canonical. That call resolves the part that exists and normalises the rest, and the
    // results are then compared as paths.
    const auto canonicalA = fs::weakly_canonical (a, error);
    const auto canonicalB = fs::weakly_canonical (b, error);
    return ! error && canonicalA == canonicalB;
}

std::string outputFor (const std::string& input, const std::string& outputFolder)
{
    // "songs/take.wav" becomes "done/take.wav" with --out-dir done. Without a folder it becomes
    // "songs/take-uma-tq3.wav", with batchSuffix inserted before the extension.
    const fs::path path (input);

    if (! outputFolder.empty())
        return (fs::path (outputFolder) / path.filename()).string();

    return (path.parent_path() / (path.stem().string() + batchSuffix + path.extension().string())).string();
}

// Whether a file is named as --batch names its outputs, so a second run over the same glob
// leaves the first run's outputs alone.
bool isBatchOutput (const std::string& input)
{
    // "take-uma-tq3.wav" has the stem "take-uma-tq3", which ends with the suffix, so it is
    // skipped. The stem must be strictly longer than the suffix, so a file whose stem is only the
    // suffix is still rendered.
    const std::string stem = fs::path (input).stem().string();
    const std::string suffix = batchSuffix;
    return stem.size() > suffix.size() && stem.compare (stem.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool checkOutput (const RenderJob& job, const RenderOptions& options, std::string& error)
{
    std::error_code reason;
    // The name check gets whether --format was given, since the default sample format depends on
    // the container. The existence test runs only once the name passes.
    error = outputNameProblem (job.outputPath, options.sampleFormat.has_value());

    // The error code is passed so that exists does not throw; when the query fails, exists returns
    // false and the output counts as absent.
    if (error.empty() && ! options.overwrite && fs::exists (job.outputPath, reason))
        error = "the output '" + job.outputPath + "' exists (--overwrite replaces it)";

    return error.empty();
}

// Refuses any output that is one of the inputs or the output of another input.
bool checkJobsApart (const std::vector<RenderJob>& jobs, std::string& error)
{
    // Each output is compared with every input, its own included, so INPUT OUTPUT naming one file
    // is refused.
    for (auto job = jobs.begin(); job != jobs.end(); ++job)
    {
        for (const auto& other : jobs)
            if (sameFile (job->outputPath, other.inputPath))
            {
                error = "the output '" + job->outputPath + "' would overwrite the input '" + other.inputPath + "'";
                return false;
            }

        // Outputs are compared only with earlier jobs, so each pair is checked once, and the
        // message names the earlier input first.
        for (auto other = jobs.begin(); other != job; ++other)
            if (sameFile (job->outputPath, other->outputPath))
            {
                error = "the inputs '" + other->inputPath + "' and '" + job->inputPath + "' would both be rendered to '"
                        + job->outputPath + "'";
                return false;
            }
    }

    return true;
}

// One job per input: the INPUT OUTPUT pair, or the outputs --out-dir or --batch name. A batch
// skips inputs that are outputs of an earlier batch.
bool planJobs (const std::vector<std::string>& files, bool batch, RenderOptions& options, std::string& error)
{
    // --out-dir and --batch both take any number of inputs; otherwise exactly one INPUT OUTPUT
    // pair is expected.
    const bool manyInputs = batch || ! options.outputFolder.empty();

    if (manyInputs)
    {
        // Earlier batch outputs are listed in skippedInputs rather than becoming jobs.
        for (const auto& input : files)
            if (batch && isBatchOutput (input))
                options.skippedInputs.push_back (input);
            else
                options.jobs.push_back ({ input, outputFor (input, options.outputFolder) });

        if (options.jobs.empty())
        {
            // Telling no files apart from all-skipped files lets a rerun over a glob holding only
            // earlier outputs explain itself.
            error = files.empty() ? "no input files given" : "every input is the output of an earlier --batch";
            return false;
        }
    }
    else if (! files.empty() || options.responsePath.empty())
    {
        // This branch is skipped only for --response with no files, which leaves jobs empty for a
        // plot alone. "--response r.svg a.wav" has one file and is refused here.
        if (files.size() != 2)
        {
            error = files.empty() ? "no input and output file given" : "expected an input and an output file";
            return false;
        }

        options.jobs.push_back ({ files[0], files[1] });
    }

    // Clashes between jobs are checked before existence, so every job passes both checks before
    // anything is written.
    if (! checkJobsApart (options.jobs, error))
        return false;

    // The first output that fails stops the parse and names that file.
    for (const auto& job : options.jobs)
        if (! checkOutput (job, options, error))
            return false;

    return true;
}

// The options that change what is rendered or written, which only rendering takes.
bool hasRenderOnlyOptions (const RenderOptions& options, bool batch)
{
    // These are the options a listing mode cannot honour. --set and --preset are left out because
    // --info reports the settings after them.
    return batch || options.overwrite || ! options.outputFolder.empty() || ! options.responsePath.empty();
}

// An option without a value: a mode or --batch. False for any other argument.
bool applySwitch (const std::string& argument, RenderOptions& options, bool& batch)
{
    // --help is absent because parseCommandLine tests it first. --info and --list-presets both set
    // mode, so the last one given wins.
    if (argument == "--info")
        options.mode = RenderOptions::Mode::info;
    else if (argument == "--list-presets")
        options.mode = RenderOptions::Mode::listPresets;
    else if (argument == "--batch")
        batch = true;
    else if (argument == "--overwrite")
        options.overwrite = true;
    else
        return false;

    return true;
}

// An option with its value, "--option=value" or "--option value"; the second form moves
// `position` on to the value.
bool applyValueOption (const std::vector<std::string>& arguments, std::size_t& position, RenderOptions& options,
                       std::string& error)
{
    // "--block=256" gives option "--block" and value "256". "--set=outputVol=0.6" splits at its
    // first '=', giving option "--set" and value "outputVol=0.6".
    const std::string& argument = arguments[position];
    const auto equals = argument.find ('=');
    const std::string option = argument.substr (0, equals);

    if (! takesValue (option))
    {
        // When there is no '=', substr with npos takes the whole argument, so the unknown name is
        // suggested against as typed.
        error = "unknown option '" + argument + "'" + optionSuggestion (option);
        return false;
    }

    std::string value;

    // "--block=" yields an empty value that is passed on, and each option's parser refuses it.
    if (equals != std::string::npos)
        value = argument.substr (equals + 1);
    else if (position + 1 < arguments.size())
        value = arguments[++position];
    else
    {
        error = option + " needs a value";
        return false;
    }

    return applyOption (option, value, options, error);
}

// --info and --list-presets render nothing: they refuse files and the options of rendering.
bool checkListingOptions (const std::vector<std::string>& files, bool batch, const RenderOptions& options,
                          std::string& error)
{
    // The mode name is chosen only for the messages; the first problem found is the one reported.
    const char* const mode = options.mode == RenderOptions::Mode::info ? "--info" : "--list-presets";

    if (! files.empty())
        error = std::string (mode) + " takes no files";
    else if (hasRenderOnlyOptions (options, batch))
        error = std::string (mode) + " takes no --response, --out-dir, --batch or --overwrite";
    else if (options.mode == RenderOptions::Mode::listPresets
             && (! options.settings.empty() || ! options.presetPath.empty()))
        error = "--list-presets takes no --set or --preset";

    return error.empty();
}
} // namespace

bool parseCommandLine (const std::vector<std::string>& arguments, RenderOptions& options, std::string& error)
{
    // Options are reset, so no state carries over between calls; files are gathered apart and
    // planned only after every option is known.
    options = {};
    std::vector<std::string> files;
    bool optionsEnded = false;
    bool batch = false;

    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];

        // An argument after "--", a lone "-" or any text not starting with '-' is a file. A lone
        // "-" is therefore a file name.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
        {
            // An empty argument (an unset shell variable, say) names no file: as an output it
            // would become a file named after nothing beside the current folder.
            if (argument.empty())
            {
                error = "an empty argument names no file";
                return false;
            }
            files.push_back (argument);
        }
        else if (argument == "--")
            optionsEnded = true;
        else if (argument == "-h" || argument == "--help")
        {
            // Help returns at once, ignoring any later arguments; earlier faulty arguments have
            // already returned false.
            options.mode = RenderOptions::Mode::help;
            return true;
        }
        else if (! applySwitch (argument, options, batch) && ! applyValueOption (arguments, i, options, error))
            return false;
    }

    // Listing modes skip job planning entirely, so they never check outputs.
    if (options.mode == RenderOptions::Mode::info || options.mode == RenderOptions::Mode::listPresets)
        return checkListingOptions (files, batch, options, error);

    // The two options would name outputs in conflicting ways, so combining them is refused before
    // any job is planned.
    if (batch && ! options.outputFolder.empty())
    {
        error = "--batch and --out-dir cannot be combined";
        return false;
    }

    if (! planJobs (files, batch, options, error))
        return false;

    std::error_code reason;

    // The plot is checked after the jobs, so an output problem is reported first. Here the error
    // is set and the function falls through to return false.
    if (! options.responsePath.empty() && ! options.overwrite && fs::exists (options.responsePath, reason))
        error = "the response plot '" + options.responsePath + "' exists (--overwrite replaces it)";

    return error.empty();
}

std::string usageText()
{
    // The text is assembled from the same constants and helpers the parser uses, so the stated
    // limits, such as block sizes 1 to 65536, and the identifier list match what is accepted.
    return "Usage: uma-tq3-render [options] INPUT OUTPUT\n"
           "       uma-tq3-render [options] --out-dir DIR INPUT...\n"
           "       uma-tq3-render [options] --batch INPUT...\n"
           "       uma-tq3-render [options] --response PLOT.svg|PLOT.png [INPUT OUTPUT]\n"
           "       uma-tq3-render --info [--plugin PATH] [--preset PRESET] [--set IDENTIFIER=VALUE ...]\n"
           "       uma-tq3-render --list-presets\n"
           "\n"
           "Renders audio files through the UMA-TQ3 plug-in, loaded as a VST 2.4 library.\n"
           "Inputs are any file libsndfile reads (WAV, AIFF, FLAC, Ogg, MP3, ...). The output\n"
           "keeps the input's sample rate, channel count and length; its format follows its\n"
           "extension: "
           + writableExtensions() + ".\n"
                                    "WAV and AIFF outputs are 32-bit float unless --format says otherwise.\n"
                                    "\n"
                                    "Options:\n"
                                    "  --preset PRESET         apply a preset first, read exactly as the plug-in's\n"
                                    "                          preset menu reads it. PRESET is a .ut3p file, a path\n"
                                    "                          inside the preset folder as --list-presets prints it,\n"
                                    "                          or a preset's name (any case) when only one preset has\n"
                                    "                          it, e.g. --preset \"Warm Vocal\"\n"
                                    "  --set IDENTIFIER=VALUE  set a parameter before rendering; repeatable, applied in\n"
                                    "                          order after any --preset. Settings apply from the\n"
                                    "                          first sample. VALUE is either\n"
                                    "                          - a bare number from 0 to 1: the normalised value the\n"
                                    "                            host sends, e.g. outputVol=0.6 (+4 dB), or\n"
                                    "                          - the value as the plug-in displays it (--info lists\n"
                                    "                            the positions and ranges): a text such as On or Off,\n"
                                    "                            a number with its unit (Hz, kHz or dB), or a knob\n"
                                    "                            position above 1, e.g. meqLowFreq=\"300 Hz\",\n"
                                    "                            eqpHighBoostFreq=12kHz, outputVol=+4dB,\n"
                                    "                            eqpLowBoost=5. Case and spaces do not matter and\n"
                                    "                            300 Hz equals 0.3 kHz. The tool asks the plug-in for\n"
                                    "                            the normalised value it displays so (a selector's\n"
                                    "                            own step); a value it never displays is refused.\n"
                                    "                            Knob positions up to 1 read as normalised values:\n"
                                    "                            give them as position / 10, e.g. 0.05 for 0.5.\n"
                                    "  --block N               block size in samples ("
           + std::to_string (minBlockSize) + " to " + std::to_string (maxBlockSize) + ", default 512)\n"
                                                                                      "  --format F              float (default), pcm24 or pcm16, for WAV, AIFF and FLAC;\n"
                                                                                      "                          FLAC holds no float, so a .flac output defaults to pcm24.\n"
                                                                                      "                          Integer samples beyond full scale are clipped and counted.\n"
                                                                                      "  --overwrite             replace outputs that exist; without it the tool stops\n"
                                                                                      "                          before rendering anything and names the file\n"
                                                                                      "  --plugin PATH           the plug-in library; by default the first present of\n"
                                                                                      "                          ~/.vst/Orvane UMA-TQ3.so (the user's own copy),\n"
                                                                                      "                          "
           + systemPluginPath + " (the system-wide copy)\n"
                                "                          and the plug-in built together with this tool\n"
                                "\n"
                                "Several files:\n"
                                "  --out-dir DIR           render every INPUT into DIR under its own file name;\n"
                                "                          DIR is created if missing\n"
                                "  --batch                 render every INPUT next to itself as\n"
                                "                          <name>"
           + batchSuffix + ".<extension>; inputs named so are skipped\n"
                           "                          (the outputs of an earlier run)\n"
                           "  Every file starts from the same settings with nothing left of the file before.\n"
                           "  An output that would overwrite an input, or two inputs with the same output,\n"
                           "  is refused before anything is written. A file that fails is reported with its\n"
                           "  name on its own line and the others are still rendered.\n"
                           "\n"
                           "Response plot:\n"
                           "  --response PLOT         write the magnitude response of the settings (after\n"
                           "                          --preset and --set), 20 Hz to 20 kHz, as an SVG or PNG\n"
                           "                          chart: one curve for each stage that is on (measured\n"
                           "                          with only that stage on, without the output level) and\n"
                           "                          the total. Measured through the plug-in from a -80 dBFS\n"
                           "                          impulse, so the saturation stays in its linear region.\n"
                           "                          Needs no INPUT; with files, they are rendered as well.\n"
                           "  --response-rate HZ      sample rate of the measurement ("
           + formatHertz (minResponseRate) + " to " + formatHertz (maxResponseRate) + ", default 96000)\n"
                                                                                      "\n"
                                                                                      "Information:\n"
                                                                                      "  --info                  print what the plug-in declares: identity, parameters\n"
                                                                                      "                          with their current texts (after any --preset and\n"
                                                                                      "                          --set) and below each the positions of a switch or\n"
                                                                                      "                          selector or the range of a knob, programs\n"
                                                                                      "  --list-presets          print every preset in the plug-in's preset folder,\n"
                                                                                      "                          relative to it, one per line, in the order of its\n"
                                                                                      "                          preset menu; each line can be given to --preset. The\n"
                                                                                      "                          factory presets are installed there first, as the\n"
                                                                                      "                          plug-in's window does. The folder is\n"
                                                                                      "                          <documents>/Orvane/Presets/UMA-TQ3, where <documents> is\n"
                                                                                      "                          XDG_DOCUMENTS_DIR from ~/.config/user-dirs.dirs, else\n"
                                                                                      "                          ~/Documents.\n"
                                                                                      "  -h, --help              print this text\n"
                                                                                      "\n"
                                                                                      "Parameters (bypass=0 passes the input unchanged; levels: dB = value x 40 - 20):\n"
           + wrappedIdentifierList() + "\n"
                                       "\n"
                                       "Exit status:\n"
                                       "  0  every file was rendered (warnings such as clipping go to stderr)\n"
                                       "  1  the plug-in, a preset, an input or an output could not be loaded, read,\n"
                                       "     rendered or written (for any file of a batch)\n"
                                       "  2  the command line cannot be carried out as written: an unknown option,\n"
                                       "     identifier or value, a preset that is not found, an output that exists\n"
                                       "     or has no writable extension; nothing is written\n";
}

} // namespace uma::render
