// --preset: files written by the plug-in's own preset writer render exactly as the
// same values given with --set; files the plug-in would refuse stop the tool before
// anything is written.

#include "RenderToolFixture.h"
#include "SoundFileHelpers.h"

#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace uma::render::test
{
namespace
{
namespace fs = std::filesystem;
// Silences deprecated-declarations warnings for all the code down to the matching END near the
// file's end.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

struct Setting
{
    // An identifier from the parameter table, turned into an index with parameterIndexOf.
    const char* identifier;
    // The normalised value written to the processor before its preset is saved.
    float value;
    const char* text; // as --set takes it
};

// Values a preset file holds exactly: five decimals, whole selector positions.
const Setting presetSettings[] {
    { "inputVol", 0.6f, "0.6" },
    { "saturationOn", 1.0f, "1" },
    { "meqLowFreq", 0.5f, "0.5" },
    { "meqLowPeak", 0.7f, "0.7" },
    { "meqMidFreq", 0.3f, "0.3" },
    { "meqMidDip", 0.25f, "0.25" },
    { "eqpLowFreq", 1.0f / 3.0f, "0.33333333" },
    { "eqpLowBoost", 0.8f, "0.8" },
    { "eqpHighBoost", 0.45f, "0.45" },
    { "eqpHighBoostBandwidth", 0.2f, "0.2" },
    { "outputVol", 0.4f, "0.4" },
};

// Each test starts with a stereo 44100 Hz float WAV of 8820 frames, so a render gives 2 * 8820
// interleaved samples.
class PresetRenderTest : public RenderToolTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so path() points into the test's directory before in.wav is
        // written.
        RenderToolTest::SetUp();
        ASSERT_TRUE (writeSound (path ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, testSignal (2, 44100, 8820)));
    }

    // A preset written by the plug-in's writer from a processor set to the values.
    void writePreset (const std::string& name, const std::vector<Setting>& settings) const
    {
        // A fresh processor starts from defaults. The preset therefore differs from the defaults
        // only in the given settings, which is what lets it be compared with the same --set
        // values.
        UMA_TQ3AudioProcessor processor;

        for (const auto& setting : settings)
            processor.setParameter (parameterIndexOf (setting.identifier), setting.value);

        // The plug-in's own writer makes the file, so these tests check the format the plug-in
        // actually produces.
        ASSERT_TRUE (writePresetFile (processor, juce::File (path (name))));
    }

    // Input and output are appended last, after the options. Any failure or any stderr text fails
    // the calling test, and the samples come back from the written file.
    std::vector<float> rendered (std::vector<std::string> arguments, const std::string& output)
    {
        arguments.insert (arguments.end(), { path ("in.wav"), path (output) });
        const ToolResult result = render (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.err;
        EXPECT_EQ (result.err, "");
        return readSound (path (output)).samples;
    }

    // Builds one "--set identifier=text" pair per setting from its text, not its float; for
    // example eqpLowFreq goes as "0.33333333".
    static std::vector<std::string> setsFor (const std::vector<Setting>& settings)
    {
        std::vector<std::string> arguments;

        for (const auto& setting : settings)
            arguments.insert (arguments.end(), { "--set", std::string (setting.identifier) + "=" + setting.text });

        return arguments;
    }
};

// Exact comparison of whole sample vectors. The plain render shows that the preset actually
// changed the sound, so equality is not just two unchanged renders.
TEST_F (PresetRenderTest, RendersBitIdenticalToTheSameValuesSet)
{
    const std::vector<Setting> settings (std::begin (presetSettings), std::end (presetSettings));
    writePreset ("Warm.ut3p", settings);

    const auto withPreset = rendered ({ "--preset", path ("Warm.ut3p") }, "preset.wav");
    const auto withSets = rendered (setsFor (settings), "sets.wav");
    const auto untouched = rendered ({}, "plain.wav");

    ASSERT_EQ (withPreset.size(), 2u * 8820u);
    EXPECT_TRUE (withPreset == withSets) << "the preset renders differently from its values";
    EXPECT_FALSE (withPreset == untouched) << "the preset changed nothing";
}

// --set is given before --preset, yet outputVol 0.25 must win, while meqHighPeak 0.9 still comes
// from the preset.
TEST_F (PresetRenderTest, SettingsApplyOnTopOfThePreset)
{
    writePreset ("Loud.ut3p", { { "outputVol", 1.0f, "1" }, { "meqHighPeak", 0.9f, "0.9" } });

    const auto overridden = rendered ({ "--set", "outputVol=0.25", "--preset", path ("Loud.ut3p") }, "over.wav");
    const auto expected = rendered ({ "--set", "meqHighPeak=0.9", "--set", "outputVol=0.25" }, "expected.wav");
    EXPECT_TRUE (overridden == expected) << "--set must win over the preset whatever the order given";
}

// A stored 1.0 on meqHighFreq is shown as "5 kHz", and program 0 takes the file name without its
// extension.
TEST_F (PresetRenderTest, InfoShowsThePresetsValuesAndNameAsTheProgram)
{
    writePreset ("Bright.ut3p", { { "meqHighFreq", 1.0f, "1" } });
    const ToolResult result = render ({ "--info", "--preset", path ("Bright.ut3p") });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find ("meqHighFreq            5 kHz"), std::string::npos) << result.out;
    EXPECT_NE (result.out.find ("   0  Bright\n"), std::string::npos) << result.out;
}

// The writer's version attribute is rewritten from 1.0 to 1.1. The tool must still render, with a
// note on stderr.
TEST_F (PresetRenderTest, NewerVersionIsAppliedWithANote)
{
    writePreset ("New.ut3p", { { "outputVol", 1.0f, "1" } });
    const auto text = juce::File (path ("New.ut3p")).loadFileAsString();
    ASSERT_TRUE (juce::File (path ("New.ut3p")).replaceWithText (text.replace ("presetVersion=\"1.0\"", "presetVersion=\"1.1\"")));

    const ToolResult result = render ({ "--preset", path ("New.ut3p"), path ("in.wav"), path ("out.wav") });
    EXPECT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.err.find ("newer version"), std::string::npos) << result.err;
    EXPECT_TRUE (fs::exists (path ("out.wav")));
}

// ---------------------------------------------------------------------------
// Presets not found (exit status 2) and files the plug-in refuses (1): one line, no output.

struct RefusedCase
{
    // Labels the instance through CaseName.
    const char* name;
    // The file name given to --preset, relative to the test directory.
    const char* presetName;
    // Makes the file from the text of a good preset; nullptr: no file at all.
    std::string (*make) (const std::string& goodPreset);
    // A piece of text the single error line must contain.
    const char* expectedInMessage;
    // 1 for files the plug-in refuses; the cases where the preset is not found set 2.
    int exitStatus = 1;
};

class PresetRefusedTest : public PresetRenderTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// The tool must not crash and must give the expected status. It must write nothing to stdout,
// exactly one stderr line starting with "uma-tq3-render: ", and leave the test directory as it
// found it.
TEST_P (PresetRefusedTest, StopsWithOneLineAndWritesNothing)
{
    const RefusedCase& c = GetParam();
    writePreset ("good.ut3p", { { "outputVol", 1.0f, "1" } });
    const std::string good = juce::File (path ("good.ut3p")).loadFileAsString().toStdString();

    // No make function means no file is written: MissingFile then has nothing, and Folder gets a
    // directory instead.
    if (c.make != nullptr)
        std::ofstream (path (c.presetName), std::ios::binary) << c.make (good);

    if (std::string (c.presetName) == "folder.ut3p")
        fs::create_directory (path (c.presetName));

    // The factory presets may be installed under the tool's home while it looks for the preset.
    fs::create_directories (homePath());
    // The snapshot is taken only once the home folder exists, so the final comparison covers only
    // what the tool adds.
    const auto before = filesInDirectory();
    const ToolResult result = render ({ "--preset", path (c.presetName), path ("in.wav"), path ("out.wav") });

    ASSERT_TRUE (result.exited) << "the tool crashed";
    EXPECT_EQ (result.exitCode, c.exitStatus) << result.err;
    EXPECT_EQ (result.out, "");
    EXPECT_EQ (result.err.rfind ("uma-tq3-render: ", 0), 0u) << result.err;
    // Counting newlines holds the message to exactly one line.
    EXPECT_EQ (std::count (result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE (result.err.find (c.expectedInMessage), std::string::npos) << result.err;
    EXPECT_EQ (filesInDirectory(), before);
}

// Replaces only the first occurrence, and returns the text unchanged when from is absent.
std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    if (const auto at = text.find (from); at != std::string::npos)
        text.replace (at, from.size(), to);

    return text;
}

const RefusedCase refusedCases[] {
    { "MissingFile", "missing.ut3p", nullptr, "does not exist", 2 },
    { "Folder", "folder.ut3p", nullptr, "is a folder", 2 },
    { "PlainText", "text.ut3p", [] (const std::string&)
      { return std::string ("Warm and bright\n"); },
      "not a readable preset file" },
    { "EmptyFile", "empty.ut3p", [] (const std::string&)
      { return std::string(); },
      "not a readable preset file" },
    { "Truncated", "truncated.ut3p", [] (const std::string& good)
      { return good.substr (0, good.size() / 2); },
      "not a readable preset file" },
    { "AnotherProduct", "other.ut3p",
      [] (const std::string& good)
      { return replaced (good, "com.orvane.UMA-TQ3", "com.example.OtherEq"); },
      "is a preset of another product" },
    { "OtherXml", "other.xml",
      [] (const std::string&)
      { return std::string ("<?xml version=\"1.0\"?>\n<project><track/></project>\n"); },
      "holds no UMA-TQ3 preset" },
    { "PatchWithoutProperties", "bare.ut3p",
      [] (const std::string&)
      { return std::string ("<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName></orvanePatch>"); },
      "holds no UMA-TQ3 preset" },
};

INSTANTIATE_TEST_SUITE_P (Refused, PresetRefusedTest, ::testing::ValuesIn (refusedCases), CaseName());

// A value stored beyond 0 to 1 stays in the file, and the plug-in shows it limited to the range.
TEST_F (PresetRenderTest, InfoShowsStoredValuesBeyondTheRangeLimited)
{
    // Five decimals are stored, so 0.5 appears as ">0.50000<". That text is then swapped for an
    // out-of-range 7.5.
    writePreset ("Loud.ut3p", { { "meqLowPeak", 0.5f, "0.5" } });
    const juce::File file (path ("Loud.ut3p"));
    const auto text = file.loadFileAsString().replace (">0.50000<", ">7.50000<");
    // Without this check, a failed replacement would leave an ordinary preset and the test would
    // prove nothing.
    ASSERT_TRUE (text.contains (">7.50000<"));
    ASSERT_TRUE (file.replaceWithText (text));

    const ToolResult result = render ({ "--info", "--preset", path ("Loud.ut3p") });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // 7.5 is shown as 10.00, the top of the 0.00 to 10.00 range that meqLowPeak lists.
    EXPECT_NE (result.out.find ("  meqLowPeak             10.00\n"), std::string::npos) << result.out;
    // Reading for --info must leave the out-of-range value in the file.
    EXPECT_EQ (file.loadFileAsString(), text) << "the file is kept as it is";
}

// --preset finds a preset by a path, by its path in the preset folder or by its name; the
// factory presets are there on a fresh home without the plug-in's window ever opening.
struct LookupCase
{
    // Labels the instance through CaseName.
    const char* name;
    // Exactly what is passed to --preset: a path in the preset folder or a preset name.
    const char* preset;
    const char* programName; // as --info lists program 0 afterwards
};

class PresetLookupTest : public PresetRenderTest, public ::testing::WithParamInterface<LookupCase>
{
};

// No preset is written, so only the factory presets that the tool installs in its fresh home can
// satisfy the lookup.
TEST_P (PresetLookupTest, FindsTheFactoryPresetOnAFreshHome)
{
    const ToolResult result = render ({ "--info", "--preset", GetParam().preset });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find (std::string ("   0  ") + GetParam().programName + "\n"), std::string::npos) << result.out;
}

// Names are matched ignoring case and may carry the .ut3p extension.
const LookupCase lookupCases[] {
    { "PathInThePresetFolder", "Factory/Vocals/Warm Vocal.ut3p", "Warm Vocal" },
    { "Name", "Warm Vocal", "Warm Vocal" },
    { "NameInAnotherCase", "warm vocal", "Warm Vocal" },
    { "NameWithExtension", "Bright Vocal.ut3p", "Bright Vocal" },
};

INSTANTIATE_TEST_SUITE_P (Lookup, PresetLookupTest, ::testing::ValuesIn (lookupCases), CaseName());

// A file named "Warm Vocal" in the test directory beats the factory preset of that name. outputVol
// 1.0 shows as 20.00db, the top of its -20 to 20 range, which the factory preset would not give.
TEST_F (PresetRenderTest, AFileComesBeforeAPresetOfTheSameName)
{
    writePreset ("Warm Vocal", { { "outputVol", 1.0f, "1" } });
    const ToolResult result = render ({ "--info", "--preset", path ("Warm Vocal") });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find ("  outputVol              20.00db\n"), std::string::npos) << result.out;
}

// A second "Warm Vocal" is written under the home's preset folder in Mine. The lookup must then
// stop with status 2 and list both matches by their paths in the preset folder.
TEST_F (PresetRenderTest, ANameSeveralPresetsHaveListsThem)
{
    writePreset ("home/Documents/Orvane/Presets/UMA-TQ3/Mine/Warm Vocal.ut3p", { { "outputVol", 1.0f, "1" } });
    const ToolResult result = render ({ "--info", "--preset", "WARM VOCAL" });
    EXPECT_EQ (result.exitCode, 2);
    EXPECT_NE (result.err.find ("the preset 'WARM VOCAL' names 2 presets: 'Factory/Vocals/Warm Vocal.ut3p' "
                                "'Mine/Warm Vocal.ut3p'"),
               std::string::npos)
        << result.err;
}

// Closes the warning suppression opened at the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
} // namespace uma::render::test
