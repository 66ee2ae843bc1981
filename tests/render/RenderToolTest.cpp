// End-to-end tests of uma-tq3-render: the built tool runs as its own process on
// small files made in a temporary folder, with the built plug-in.

#include "RenderToolFixture.h"
#include "SoundFileHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace uma::render::test
{
namespace
{
namespace fs = std::filesystem;

// The 22 identifiers the --info test expects each on its own listing line and the --help test
// expects somewhere in the usage text.
const std::vector<std::string> allIdentifiers {
    "bypass", "inputVol", "saturationOn", "saturationAutoLevelOn", "meqOn", "meqLowFreq",
    "meqLowPeak", "meqMidFreq", "meqMidDip", "meqHighFreq", "meqHighPeak", "eqpOn",
    "eqpLowFreq", "eqpLowBoost", "eqpLowAtten", "eqpHighBoostFreq", "eqpHighBoost", "eqpHighBoostBandwidth",
    "eqpHighAttenFreq", "eqpHighAtten", "outputVol", "phaseOn"
};

// ---------------------------------------------------------------------------
// Formats: the output keeps the input's rate, channel count and length.

struct FormatCase
{
    const char* name;
    int channels;
    int sampleRate;
    // libsndfile container and subtype bits of the input written for the test; expectedFormat is
    // the same pair the output must read back as.
    int inputFormat;
    int frames;
    // Its extension is the only format hint the tool gets, and it is the only file besides input
    // expected afterwards.
    const char* outputName;
    // Extra tool arguments, placed before the input and output paths.
    std::vector<std::string> options;
    int expectedFormat;
    bool exactLength = true; // an MP3 decoder may not give back the encoder's exact length
};

class RenderFormatTest : public RenderToolTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P (RenderFormatTest, KeepsRateChannelsAndLength)
{
    const FormatCase& c = GetParam();
    const std::string input = path ("input");
    // The input has no extension, so nothing about its format reaches the tool through its name.
    ASSERT_TRUE (writeSound (input, c.inputFormat, c.channels, c.sampleRate, testSignal (c.channels, c.sampleRate, c.frames)));

    std::vector<std::string> arguments = c.options;
    arguments.push_back (input);
    arguments.push_back (path (c.outputName));
    const ToolResult result = render (arguments);

    ASSERT_TRUE (result.exited);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // render defaults to ErrorStream::file, so stderr is no terminal here; the progress test shows
    // the bar appears only with ErrorStream::terminal.
    EXPECT_EQ (result.err, "") << "nothing on stderr when it is no terminal";
    // Exactly one line on stdout, whatever it says.
    EXPECT_EQ (std::count (result.out.begin(), result.out.end(), '\n'), 1) << result.out;

    const Sound output = readSound (path (c.outputName));
    EXPECT_EQ (output.info.channels, c.channels);
    EXPECT_EQ (output.info.samplerate, c.sampleRate);
    // Only the MP3 case sets exactLength to false.
    if (c.exactLength)
    {
        EXPECT_EQ (output.info.frames, c.frames);
    }
    EXPECT_EQ (output.info.format, c.expectedFormat);
    // Comparing the whole set catches any partial or temporary file left next to the output.
    EXPECT_EQ (filesInDirectory(), (std::set<std::string> { "input", c.outputName })) << "no temporary file left";
}

// The expected formats show the defaults: WAV output is float even from 16-bit input, FLAC output
// is 24-bit, and the compressed outputs take their codec. 4097 frames in 1-sample blocks, 100
// frames in a 4096-sample block and 0 frames cover the last partial block and the empty file.
const FormatCase formatCases[] {
    { "StereoFloatWav", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 10000, "out.wav", {}, SF_FORMAT_WAV | SF_FORMAT_FLOAT },
    { "Mono16BitWavBecomesFloat", 1, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 7777, "out.wav", { "--block", "64" }, SF_FORMAT_WAV | SF_FORMAT_FLOAT },
    { "AiffTo16Bit", 2, 96000, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 5000, "out.aiff", { "--format", "pcm16" }, SF_FORMAT_AIFF | SF_FORMAT_PCM_16 },
    { "FlacDefaultsTo24Bit", 1, 22050, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3000, "out.flac", {}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24 },
    { "WavToFlacIn16BitOneSampleBlocks", 2, 8000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 4097, "out.flac", { "--format", "pcm16", "--block", "1" }, SF_FORMAT_FLAC | SF_FORMAT_PCM_16 },
    { "AifcExtensionInAnyCase", 2, 192000, SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 1000, "out.AIFC", { "--format=pcm24" }, SF_FORMAT_AIFF | SF_FORMAT_PCM_24 },
    { "OggVorbis", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 20000, "out.ogg", {}, SF_FORMAT_OGG | SF_FORMAT_VORBIS },
    { "Opus", 1, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 20000, "out.opus", {}, SF_FORMAT_OGG | SF_FORMAT_OPUS },
    { "Mp3", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 20000, "out.mp3", {}, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false },
    { "BlockLongerThanFile", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 100, "out.wav", { "--block", "4096" }, SF_FORMAT_WAV | SF_FORMAT_FLOAT },
    { "EmptyFile", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0, "out.wav", {}, SF_FORMAT_WAV | SF_FORMAT_FLOAT },
};

// CaseName names each instance after its name field, so every name must be unique and hold only
// letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P (Formats, RenderFormatTest, ::testing::ValuesIn (formatCases),
                          CaseName());

// ---------------------------------------------------------------------------
// Levels: settings reach the plug-in and change the sound as they should.

struct LevelCase
{
    const char* name;
    int channels;
    // Each entry becomes one "--set" pair, added in the order listed.
    std::vector<std::string> settings;
    float gain;       // expected output / input
    int measuredFrom; // first frame measured
    float tolerance;  // relative; 0 asks for bit-identical samples
};

class RenderLevelTest : public RenderToolTest, public ::testing::WithParamInterface<LevelCase>
{
};

// The signed gain from input to output over frames [from, end): the RMS ratio,
// negative when the two are anti-correlated. Measuring levels rather than
// samples leaves out the few samples of delay of the chain's resampling filters.
float measuredGain (const std::vector<float>& input, const std::vector<float>& output, int channels, int channel,
                    int from)
{
    double inputEnergy = 0.0;
    double outputEnergy = 0.0;
    double correlation = 0.0;

    // Samples are interleaved, so frame f of channel c sits at f·channels + c; for stereo from
    // frame 2048, channel 1 starts at index 4097 and steps by 2. output is indexed the same way,
    // so the caller checks both sizes match first.
    for (auto i = static_cast<std::size_t> (from * channels + channel); i < input.size();
         i += static_cast<std::size_t> (channels))
    {
        inputEnergy += static_cast<double> (input[i]) * input[i];
        outputEnergy += static_cast<double> (output[i]) * output[i];
        correlation += static_cast<double> (input[i]) * output[i];
    }

    // Ratio of RMS levels; the sample counts cancel because both sums cover the same frames.
    const double ratio = std::sqrt (outputEnergy / inputEnergy);
    // An inverted copy at the same level makes every product negative, giving correlation below
    // zero and a result of -1.
    return static_cast<float> (correlation < 0.0 ? -ratio : ratio);
}

TEST_P (RenderLevelTest, ScalesTheInputAsSet)
{
    const LevelCase& c = GetParam();
    constexpr int sampleRate = 44100;
    // 12000 frames at 44.1 kHz leave 9952 frames after the 2048-sample ramps have finished.
    constexpr int frames = 12000;
    const std::vector<float> signal = testSignal (c.channels, sampleRate, frames);
    ASSERT_TRUE (writeSound (path ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, c.channels, sampleRate, signal));

    // The 12000 frames run as 120 blocks of 100.
    std::vector<std::string> arguments { "--block", "100" };

    for (const auto& setting : c.settings)
        arguments.insert (arguments.end(), { "--set", setting });

    arguments.insert (arguments.end(), { path ("in.wav"), path ("out.wav") });
    const ToolResult result = render (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const Sound output = readSound (path ("out.wav"));
    // A different length would make measuredGain read past the end of one of the vectors.
    ASSERT_EQ (output.samples.size(), signal.size());

    // Tolerance 0 asks for every float to match exactly; a float WAV stores the samples as they
    // are.
    if (c.tolerance == 0.0f)
    {
        EXPECT_TRUE (output.samples == signal) << "samples differ";
        return;
    }

    // Tolerance is relative to the gain's size: 1e-3 of 10 allows 0.01, and of -1 allows 0.001
    // through std::abs.
    for (int channel = 0; channel < c.channels; ++channel)
        EXPECT_NEAR (measuredGain (signal, output.samples, c.channels, channel, c.measuredFrom), c.gain,
                     c.tolerance * std::abs (c.gain))
            << "channel " << channel;
}

// At 44.1 kHz the level ramps last 2048 samples and the polarity ramp 1024;
// the equaliser stages are switched off so that only the level path acts. The
// tool sets parameters before the plug-in prepares, so settings hold from the
// first sample: a ramp over the first 2048 samples would cost the first case
// about a tenth of its level.
const LevelCase levelCases[] {
    { "OutputVolumeAtFullIsTwentyDecibelsFromTheFirstSample", 2, { "outputVol=1", "meqOn=0", "eqpOn=0" }, 10.0f, 0, 0.02f },
    { "MonoOutputVolumeAtFullIsTwentyDecibels", 1, { "outputVol=1", "meqOn=0", "eqpOn=0" }, 10.0f, 2048, 1e-3f },
    { "OutputVolumeAtZeroIsMinusTwentyDecibels", 2, { "outputVol=0", "meqOn=0", "eqpOn=0" }, 0.1f, 2048, 1e-3f },
    { "AutoLevelTakesTheInputGainBackOut", 2, { "inputVol=1", "saturationAutoLevelOn=1", "meqOn=0", "eqpOn=0" }, 1.0f, 2048, 1e-3f },
    { "PolarityInverts", 2, { "phaseOn=1", "meqOn=0", "eqpOn=0" }, -1.0f, 1024, 1e-3f },
    { "StereoPowerOffLeavesInputBitIdentical", 2, { "bypass=0" }, 1.0f, 0, 0.0f },
    { "MonoPowerOffLeavesInputBitIdentical", 1, { "bypass=0" }, 1.0f, 0, 0.0f },
};

// Gain 10 is +20 dB (10^(20/20)) and 0.1 is -20 dB. The first case measures from frame 0 with a
// looser 0.02, proving there is no ramp at the start. The auto-level case expects unity although
// inputVol is at full. bypass=0 lists as Off in --info and must leave the samples untouched.
INSTANTIATE_TEST_SUITE_P (Levels, RenderLevelTest, ::testing::ValuesIn (levelCases), CaseName());

// ---------------------------------------------------------------------------
// Clipping: integer PCM cannot hold samples beyond full scale; the tool says how many it clipped.

TEST_F (RenderToolTest, IntegerOutputReportsTheSamplesItClipped)
{
    // A sine at 0.25 (-12 dBFS), +20 dB louder: peaks at +8 dBFS.
    std::vector<float> loud = testSignal (1, 44100, 4410);
    // Multiplying by 5 raises the level by 20·log10 5 ≈ 13.98 dB, before the tool adds its +20 dB.
    for (auto& sample : loud)
        sample *= 5.0f;
    ASSERT_TRUE (writeSound (path ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, loud));

    // pcm24 cannot hold samples above full scale, so the peaks are clipped and reported on stderr
    // while the exit status stays 0.
    const ToolResult clipped = render ({ "--set", "outputVol=+20dB", "--format", "pcm24", path ("in.wav"), path ("pcm.wav") });
    ASSERT_EQ (clipped.exitCode, 0) << clipped.err;
    // The whole of stderr must be this one line. The count may be any number of digits and the
    // peak must read +7.xx or +8.xx: 0.25 raised 20 dB is 2.5, and 20·log10 2.5 ≈ 7.96 dBFS.
    const std::regex report ("uma-tq3-render: '.*pcm\\.wav': [0-9]+ samples beyond full scale were clipped \\(peak "
                             "\\+[78]\\.[0-9]{2} dBFS\\); --format float keeps them, or lower outputVol\n");
    EXPECT_TRUE (std::regex_match (clipped.err, report)) << clipped.err;

    // The same loud render without --format gives float WAV output, which holds samples beyond
    // full scale, so nothing is reported.
    const ToolResult floating = render ({ "--set", "outputVol=+20dB", path ("in.wav"), path ("float.wav") });
    ASSERT_EQ (floating.exitCode, 0) << floating.err;
    EXPECT_EQ (floating.err, "");
}

// ---------------------------------------------------------------------------
// Failures: one line on stderr, a non-zero exit, no crash and no output file.

struct ErrorCase
{
    const char* name;
    std::vector<std::string> arguments; // "{dir}" stands for the test's folder
    // A substring the single error line must contain, after its first {dir} is replaced.
    const char* expectedInMessage;
    int exitStatus; // 2 for what the command line asks, 1 for what fails while doing it
};

class RenderErrorTest : public RenderToolTest, public ::testing::WithParamInterface<ErrorCase>
{
protected:
    void SetUp() override
    {
        RenderToolTest::SetUp();
        // Fixtures for the cases: a valid stereo input, a three-channel file, a text file named
        // .wav, an empty folder that must stay empty, and a folder whose name looks like a WAV
        // output.
        ASSERT_TRUE (writeSound (path ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, testSignal (2, 44100, 3000)));
        ASSERT_TRUE (writeSound (path ("three.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 3, 44100, testSignal (3, 44100, 100)));
        std::ofstream (path ("notaudio.wav")) << "not a sound file\n";
        fs::create_directory (path ("folder"));
        fs::create_directory (path ("folder.wav"));
        // Taken after every fixture exists, so the test can require the folder to hold exactly
        // these afterwards.
        fixtures = filesInDirectory();
    }

    std::vector<std::string> expandedArguments() const
    {
        std::vector<std::string> arguments = GetParam().arguments;

        // Only the first {dir} in each argument is replaced, 5 being its length. Arguments without
        // it, such as an empty name, pass through unchanged.
        for (auto& argument : arguments)
            if (const auto at = argument.find ("{dir}"); at != std::string::npos)
                argument.replace (at, 5, directory);

        return arguments;
    }

    std::set<std::string> fixtures;
};

TEST_P (RenderErrorTest, FailsWithOneLineAndLeavesNoOutput)
{
    const ToolResult result = render (expandedArguments());

    ASSERT_TRUE (result.exited) << "the tool crashed";
    EXPECT_EQ (result.exitCode, GetParam().exitStatus) << result.err;
    EXPECT_EQ (result.out, "");
    // rfind from position 0 matches only at the start, so this is a starts-with check on the
    // tool's prefix.
    EXPECT_EQ (result.err.rfind ("uma-tq3-render: ", 0), 0u) << result.err;
    // Exactly one newline, and it must be the last character: one complete line.
    EXPECT_EQ (std::count (result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ (result.err.back(), '\n');
    std::string expected = GetParam().expectedInMessage;
    if (const auto at = expected.find ("{dir}"); at != std::string::npos)
        expected.replace (at, 5, directory);
    EXPECT_NE (result.err.find (expected), std::string::npos) << result.err;
    // Neither the output nor any partial file may appear; the contents must equal the SetUp
    // snapshot.
    EXPECT_EQ (filesInDirectory(), fixtures);
    // filesInDirectory lists only the top level, so the plain folder's emptiness is checked
    // separately.
    EXPECT_TRUE (fs::is_empty (path ("folder")));
}

// Exit 2 is for arguments rejected before rendering and exit 1 is for failures while loading,
// reading or writing. The folder case passes --overwrite, so it gets past the existence check that
// OutputThatExists trips and still fails with 1. The "--" case makes the empty string count as the
// input name rather than as an option.
const ErrorCase errorCases[] {
    { "MissingInput", { "{dir}/missing.wav", "{dir}/out.wav" }, "missing.wav", 1 },
    { "InputThatIsNoSound", { "{dir}/notaudio.wav", "{dir}/out.wav" }, "notaudio.wav", 1 },
    { "ThreeChannelInput", { "{dir}/three.wav", "{dir}/out.wav" }, "cannot render '{dir}/three.wav', 3 channels", 1 },
    { "UnknownIdentifier", { "--set", "loudness=1", "{dir}/in.wav", "{dir}/out.wav" }, "loudness", 2 },
    { "NameCutForHostsSuggestsTheIdentifier", { "--set", "eqpHighBoostBan=0.5", "{dir}/in.wav", "{dir}/out.wav" }, "'eqpHighBoostBan' (did you mean 'eqpHighBoostBandwidth'?)", 2 },
    { "IdentifierInAnotherCaseSuggestsIt", { "--set", "EQPLOWBOOST=0.5", "{dir}/in.wav", "{dir}/out.wav" }, "(did you mean 'eqpLowBoost'?)", 2 },
    { "MistypedIdentifierSuggestsTheNearest", { "--set", "meqMidDipp=0.5", "{dir}/in.wav", "{dir}/out.wav" }, "(did you mean 'meqMidDip'?)", 2 },
    { "ValueNotANumber", { "--set", "outputVol=loud", "{dir}/in.wav", "{dir}/out.wav" }, "not a number", 2 },
    { "ValueWithAUnitTheParameterDoesNotShow", { "--set", "outputVol=0.5 Hz", "{dir}/in.wav", "{dir}/out.wav" }, "not a number", 2 },
    { "ValueTheParameterNeverDisplays", { "--set", "meqLowFreq=250 Hz", "{dir}/in.wav", "{dir}/out.wav" }, "(200 Hz, 300 Hz, 500 Hz, 700 Hz, 1000 Hz)", 2 },
    { "KnobPositionBeyondTheKnob", { "--set", "eqpLowBoost=11", "{dir}/in.wav", "{dir}/out.wav" }, "eqpLowBoost", 2 },
    { "LevelBeyondItsRange", { "--set", "outputVol=+30dB", "{dir}/in.wav", "{dir}/out.wav" }, "outputVol", 2 },
    { "SwitchWordItNeverShows", { "--set", "saturationOn=yes", "{dir}/in.wav", "{dir}/out.wav" }, "(Off, On)", 2 },
    { "EmptyValue", { "--set", "outputVol=", "{dir}/in.wav", "{dir}/out.wav" }, "not a number", 2 },
    { "InfiniteValue", { "--set", "outputVol=inf", "{dir}/in.wav", "{dir}/out.wav" }, "not a number", 2 },
    { "ValueAboveOne", { "--set", "outputVol=1.5", "{dir}/in.wav", "{dir}/out.wav" }, "outside 0 to 1", 2 },
    { "SettingWithoutValue", { "--set", "outputVol", "{dir}/in.wav", "{dir}/out.wav" }, "IDENTIFIER=VALUE", 2 },
    { "MissingPlugin", { "--plugin", "{dir}/none.so", "{dir}/in.wav", "{dir}/out.wav" }, "plug-in did not load", 1 },
    { "PluginThatIsNoLibrary", { "--plugin", "{dir}/notaudio.wav", "{dir}/in.wav", "{dir}/out.wav" }, "plug-in did not load", 1 },
    { "InfoWithMissingPlugin", { "--info", "--plugin", "{dir}/none.so" }, "plug-in did not load", 1 },
    { "OutputInMissingFolder", { "{dir}/in.wav", "{dir}/no/such/folder/out.wav" }, "no/such/folder", 1 },
    { "OutputThatExists", { "{dir}/in.wav", "{dir}/three.wav" }, "the output '{dir}/three.wav' exists (--overwrite replaces it)", 2 },
    { "OutputOverAFolderFailsOnlyAtTheEnd", { "--overwrite", "{dir}/in.wav", "{dir}/folder.wav" }, "folder.wav", 1 },
    { "OutputWithAnExtensionNoFormatHas", { "{dir}/in.wav", "{dir}/out.render" }, "name the output .wav, .aif, .aiff, .aifc, .flac, .ogg, .opus or .mp3", 2 },
    { "OutputWithoutExtension", { "{dir}/in.wav", "{dir}/out" }, "name the output", 2 },
    { "SampleFormatForACompressedOutput", { "--format", "pcm16", "{dir}/in.wav", "{dir}/out.ogg" }, "--format applies to WAV, AIFF and FLAC outputs, not Ogg Vorbis", 2 },
    { "BlockSizeZero", { "--block", "0", "{dir}/in.wav", "{dir}/out.wav" }, "block size", 2 },
    { "BlockSizeNotANumber", { "--block", "64k", "{dir}/in.wav", "{dir}/out.wav" }, "block size", 2 },
    { "FloatIntoFlac", { "--format", "float", "{dir}/in.wav", "{dir}/out.flac" }, "FLAC", 2 },
    { "UnknownSampleFormat", { "--format", "pcm8", "{dir}/in.wav", "{dir}/out.wav" }, "pcm8", 2 },
    { "UnknownOption", { "--loud", "{dir}/in.wav", "{dir}/out.wav" }, "--loud", 2 },
    { "MistypedOptionSuggestsTheNearest", { "--overwrit", "{dir}/in.wav", "{dir}/out.wav" }, "(did you mean '--overwrite'?)", 2 },
    { "OptionWithoutValue", { "{dir}/in.wav", "{dir}/out.wav", "--block" }, "--block needs a value", 2 },
    { "EmptyOutputName", { "{dir}/in.wav", "" }, "an empty argument names no file", 2 },
    { "EmptyInputNameAfterTheOptions", { "--", "", "{dir}/out.wav" }, "an empty argument names no file", 2 },
    { "OutputMissing", { "{dir}/in.wav" }, "input and an output", 2 },
};

INSTANTIATE_TEST_SUITE_P (Errors, RenderErrorTest, ::testing::ValuesIn (errorCases),
                          CaseName());

// ---------------------------------------------------------------------------
// Progress: a bar on a terminal for files longer than five seconds.

TEST_F (RenderToolTest, ShowsProgressOnATerminalForLongFilesOnly)
{
    constexpr int sampleRate = 8000;

    // 6 s and 4 s at 8000 Hz are 48000 and 32000 frames, one on each side of the five-second
    // limit. in.wav is rewritten each round, and --overwrite lets the second run replace out.wav.
    for (const int seconds : { 6, 4 })
    {
        ASSERT_TRUE (writeSound (path ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, sampleRate,
                                 testSignal (1, sampleRate, seconds * sampleRate)));
        // ErrorStream::terminal gives the tool a stderr that counts as a terminal, the one case
        // where a bar may appear.
        const ToolResult result = render ({ "--overwrite", path ("in.wav"), path ("out.wav") }, ErrorStream::terminal);
        ASSERT_EQ (result.exitCode, 0) << result.err;

        if (seconds > 5)
        {
            // The bar is redrawn in place after carriage returns and must reach 100%.
            EXPECT_NE (result.err.find ("\rRendering ["), std::string::npos) << result.err;
            EXPECT_NE (result.err.find ("] 100%"), std::string::npos) << result.err;
        }
        else
            EXPECT_EQ (result.err, "");
    }
}

// ---------------------------------------------------------------------------
// --info and --help.

// The text the --info listing shows for a parameter, by its identifier.
std::string listedText (const std::string& listing, const std::string& identifier)
{
    // A line is spaces, an index, two spaces, the identifier, spaces, then the captured text.
    // regex_match needs the whole line to match, so "eqpHighBoost" cannot match the line of
    // "eqpHighBoostBandwidth". The identifier goes into the pattern as it is, and the identifiers
    // used hold only letters.
    const std::regex line ("^ +[0-9]+  " + identifier + " +(.*)$");
    std::smatch match;
    std::istringstream lines (listing);

    for (std::string text; std::getline (lines, text);)
        if (std::regex_match (text, match, line))
            return match[1];

    // A marker the callers compare against; no listed text is expected to read like this.
    return "(not listed)";
}

TEST_F (RenderToolTest, InfoListsIdentityEveryParameterAndThePrograms)
{
    const ToolResult result = render ({ "--info" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    // Plain substring checks, so the spaces that align the columns must match exactly.
    for (const char* expected : { "Effect name  Orvane UMA-TQ3", "Product      Orvane UMA-TQ3",
                                  "Vendor       Orvane, Inc (version 105)", "Unique ID    'Oum3'",
                                  "Channels     2 in, 2 out", "Flags        editor, replacing, program chunks",
                                  "Latency      0 samples", "Parameters   22", "Programs     12 (current: 0)" })
        EXPECT_NE (result.out.find (expected), std::string::npos) << expected << "\n"
                                                                  << result.out;

    // Listed by their full identifiers, though hosts receive them cut to 15 characters.
    for (const auto& identifier : allIdentifiers)
        EXPECT_NE (listedText (result.out, identifier), "(not listed)") << identifier;
}

struct InfoTextCase
{
    const char* name;
    const char* setting; // nullptr: defaults
    const char* identifier;
    // The exact text after the identifier on its listing line.
    const char* text;
};

class RenderInfoTextTest : public RenderToolTest, public ::testing::WithParamInterface<InfoTextCase>
{
};

TEST_P (RenderInfoTextTest, ShowsTheTextOfTheCurrentValue)
{
    std::vector<std::string> arguments { "--info" };

    // Without a setting the listing shows the defaults.
    if (GetParam().setting != nullptr)
        arguments.insert (arguments.end(), { "--set", GetParam().setting });

    const ToolResult result = render (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (listedText (result.out, GetParam().identifier), GetParam().text);
}

const InfoTextCase infoTextCases[] {
    { "PowerOnByDefault", nullptr, "bypass", "On" },
    { "BandwidthAtItsDefault", nullptr, "eqpHighBoostBandwidth", "5.00" },
    { "PowerSetOff", "bypass=0", "bypass", "Off" },
    { "OutputVolumeSetToFull", "outputVol=1", "outputVol", "20.00db" },
    { "LongIdentifierSet", "eqpHighBoostBandwidth=0.25", "eqpHighBoostBandwidth", "2.50" },
    { "SelectorSetByItsText", "meqLowFreq=300 Hz", "meqLowFreq", "300 Hz" },
    { "SelectorSetInKilohertz", "eqpHighBoostFreq=12 kHz", "eqpHighBoostFreq", "12 kHz" },
    { "LevelSetInDecibels", "outputVol=+4dB", "outputVol", "4.00db" },
    { "KnobSetToItsPosition", "eqpLowBoost=7.5", "eqpLowBoost", "7.50" },
    { "SwitchSetByItsWord", "bypass=off", "bypass", "Off" },
};

INSTANTIATE_TEST_SUITE_P (Info, RenderInfoTextTest, ::testing::ValuesIn (infoTextCases),
                          CaseName());

TEST_F (RenderToolTest, InfoListsBelowEachParameterItsPositionsOrRange)
{
    const ToolResult result = render ({ "--info" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    // Each parameter line must be followed directly by an indented line giving its positions or
    // its range; the embedded newline makes the two lines match only as a pair.
    for (const char* expected : { "  meqLowFreq             200 Hz\n"
                                  "                             positions 200 Hz, 300 Hz, 500 Hz, 700 Hz, 1000 Hz\n",
                                  "  eqpHighAttenFreq       5 kHz\n"
                                  "                             positions 5 kHz, 10 kHz, 20 kHz\n",
                                  "  phaseOn                Off\n"
                                  "                             positions Off, On\n",
                                  "  outputVol              0.00db\n"
                                  "                             range -20.00db to 20.00db\n" })
        EXPECT_NE (result.out.find (expected), std::string::npos) << expected << "\n"
                                                                  << result.out;
}

TEST_F (RenderToolTest, HelpPrintsUsageWithEveryIdentifier)
{
    const ToolResult result = render ({ "--help" });
    ASSERT_EQ (result.exitCode, 0);
    // stdout must begin with the usage line.
    EXPECT_EQ (result.out.rfind ("Usage: uma-tq3-render", 0), 0u);

    // Each identifier may appear anywhere in the help text.
    for (const auto& identifier : allIdentifiers)
        EXPECT_NE (result.out.find (identifier), std::string::npos) << identifier;
}
} // namespace
} // namespace uma::render::test
