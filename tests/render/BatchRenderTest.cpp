// Several files in one call: --batch (each output beside its input) and --out-dir
// (every output in one folder). Each file must sound exactly as if rendered alone.

#include "RenderToolFixture.h"
#include "SoundFileHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace uma::render::test
{
namespace
{
namespace fs = std::filesystem;

constexpr int sampleRate = 44100;
constexpr int frames = 8820; // 0.2 s

// Settings with long low-frequency ringing, so that a tail carried from one file
// into the next would change the next file's samples.
const std::vector<std::string> ringingSettings { "--set", "eqpOn=1", "--set", "eqpLowBoost=1", "--set",
                                                 "eqpLowAtten=1", "--set", "meqOn=1", "--set", "meqLowPeak=1" };

// One input that SetUp writes into in/: its file name, its channel count, and a gain applied to
// every sample of the test signal.
struct InputFileSpec
{
    const char* name;
    int channels;
    float gain; // times the quiet test signal
};

// A loud stereo file, a mono one, then a quiet stereo one: the mono file must not
// leave the third on a mono bus, the loud one must leave no tail in the others.
const InputFileSpec threeInputs[] { { "loud.wav", 2, 16.0f }, { "mono.wav", 1, 1.0f }, { "quiet.wav", 2, 0.5f } };

class BatchRenderTest : public RenderToolTest
{
protected:
    // Before each test, writes the three inputs as float WAV files at 44100 Hz. If a write fails,
    // the ASSERT aborts SetUp and the test body does not run.
    void SetUp() override
    {
        RenderToolTest::SetUp();
        fs::create_directory (path ("in"));

        for (const auto& spec : threeInputs)
        {
            auto samples = testSignal (spec.channels, sampleRate, frames);

            for (auto& sample : samples)
                sample *= spec.gain;

            ASSERT_TRUE (writeSound (inputPath (spec.name), SF_FORMAT_WAV | SF_FORMAT_FLOAT, spec.channels,
                                     sampleRate, samples));
        }
    }

    std::string inputPath (const std::string& name) const { return path ("in/" + name); }

    // Takes the arguments by value and puts the ringing settings first. Every render here, batch
    // or alone, then uses the same settings, so the outputs can be compared sample for sample.
    std::vector<std::string> withSettings (std::vector<std::string> arguments) const
    {
        arguments.insert (arguments.begin(), ringingSettings.begin(), ringingSettings.end());
        return arguments;
    }

    std::vector<std::string> allInputs() const
    {
        std::vector<std::string> inputs;

        for (const auto& spec : threeInputs)
            inputs.push_back (inputPath (spec.name));

        return inputs;
    }

    // The file rendered on its own, as the single-file form renders it.
    Sound renderedAlone (const std::string& name)
    {
        // The alone- prefix keeps this reference render apart from the inputs and from the batch
        // outputs.
        const auto output = path ("alone-" + name);
        const ToolResult result = render (withSettings ({ inputPath (name), output }));
        EXPECT_EQ (result.exitCode, 0) << result.err;
        return readSound (output);
    }

    void expectSameAsAlone (const std::string& outputPath, const std::string& name)
    {
        const Sound batch = readSound (outputPath);
        const Sound alone = renderedAlone (name);
        ASSERT_GT (alone.samples.size(), 0u) << name;
        EXPECT_EQ (batch.info.channels, alone.info.channels) << name;
        // Exact equality with no tolerance, so any tail or channel layout carried over from an
        // earlier file fails the test.
        EXPECT_TRUE (batch.samples == alone.samples) << name << ": differs from its render alone";
    }
};

TEST_F (BatchRenderTest, BatchWritesEachOutputBesideItsInputAsRenderedAlone)
{
    auto arguments = withSettings ({ "--batch" });
    const auto inputs = allInputs();
    arguments.insert (arguments.end(), inputs.begin(), inputs.end());
    const ToolResult result = render (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (result.err, "");
    // One line on standard output for each rendered file.
    EXPECT_EQ (std::count (result.out.begin(), result.out.end(), '\n'), 3) << result.out;

    for (const auto& spec : threeInputs)
    {
        const std::string stem = fs::path (spec.name).stem().string();
        // In --batch mode, each output is written next to its input and named after the input's
        // stem plus -uma-tq3.wav.
        expectSameAsAlone (inputPath (stem + "-uma-tq3.wav"), spec.name);
    }
}

TEST_F (BatchRenderTest, OutDirIsCreatedAndGetsEachOutputUnderItsInputsName)
{
    // Neither new nor new/folder exists yet, so the tool has to create both levels.
    auto arguments = withSettings ({ "--out-dir", path ("new/folder") });
    const auto inputs = allInputs();
    arguments.insert (arguments.end(), inputs.begin(), inputs.end());
    const ToolResult result = render (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.err;

    std::set<std::string> written;

    for (const auto& entry : fs::directory_iterator (path ("new/folder")))
        written.insert (entry.path().filename().string());

    // Comparing sets requires exactly the three input names, so any leftover temporary file adds a
    // name and fails.
    EXPECT_EQ (written, (std::set<std::string> { "loud.wav", "mono.wav", "quiet.wav" })) << "no temporary file left";

    for (const auto& spec : threeInputs)
        expectSameAsAlone (path ("new/folder/") + spec.name, spec.name);
}

TEST_F (BatchRenderTest, AnUnreadableInputFailsAloneAndTheOthersAreWritten)
{
    // Text under a .wav name, which cannot be read as sound.
    std::ofstream (inputPath ("broken.wav")) << "not a sound file\n";
    // A readable file with six channels and 100 frames, which the tool refuses to render.
    ASSERT_TRUE (writeSound (inputPath ("six.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 6, 44100, testSignal (6, 44100, 100)));
    const ToolResult result = render ({ "--out-dir", path ("out"), inputPath ("loud.wav"), inputPath ("broken.wav"),
                                        inputPath ("six.wav"), inputPath ("missing.wav"), inputPath ("quiet.wav") });

    ASSERT_TRUE (result.exited);
    // Exit status 1 means some inputs failed while the others were written, unlike status 2 for
    // the argument refusals below.
    EXPECT_EQ (result.exitCode, 1);
    // One error line for each failed input: broken.wav, six.wav and missing.wav.
    EXPECT_EQ (std::count (result.err.begin(), result.err.end(), '\n'), 3) << result.err;
    EXPECT_NE (result.err.find ("uma-tq3-render: cannot read input '" + inputPath ("broken.wav")), std::string::npos)
        << result.err;
    EXPECT_NE (result.err.find ("uma-tq3-render: cannot render '" + inputPath ("six.wav") + "', 6 channels"),
               std::string::npos)
        << result.err;
    EXPECT_NE (result.err.find ("missing.wav"), std::string::npos) << result.err;
    EXPECT_TRUE (fs::exists (path ("out/loud.wav")));
    EXPECT_TRUE (fs::exists (path ("out/quiet.wav")));
    EXPECT_FALSE (fs::exists (path ("out/broken.wav")));
    EXPECT_FALSE (fs::exists (path ("out/missing.wav")));
}

// Running the same batch over a glob that now holds the first run's outputs: they are skipped
// (and said so), and the outputs that exist are replaced only with --overwrite.
TEST_F (BatchRenderTest, ASecondRunOverTheSameGlobSkipsItsOwnOutputs)
{
    auto first = withSettings ({ "--batch" });
    const auto inputs = allInputs();
    first.insert (first.end(), inputs.begin(), inputs.end());
    ASSERT_EQ (render (first).exitCode, 0);

    std::vector<std::string> glob;
    for (const auto& entry : fs::directory_iterator (path ("in")))
        glob.push_back (entry.path().string());
    // The three inputs plus the three outputs of the first run.
    ASSERT_EQ (glob.size(), 6u);

    auto second = withSettings ({ "--batch" });
    second.insert (second.end(), glob.begin(), glob.end());
    const ToolResult refused = render (second);
    // Without --overwrite, the first run's outputs already exist, so the whole run is refused with
    // status 2.
    EXPECT_EQ (refused.exitCode, 2);
    EXPECT_NE (refused.err.find ("-uma-tq3.wav' exists (--overwrite replaces it)"), std::string::npos) << refused.err;

    second.insert (second.begin(), "--overwrite");
    const ToolResult result = render (second);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // Still three renders: the three files named like batch outputs are skipped rather than
    // rendered again under a doubled suffix.
    EXPECT_EQ (std::count (result.out.begin(), result.out.end(), '\n'), 3) << result.out;
    for (const auto& spec : threeInputs)
    {
        const std::string output = inputPath (fs::path (spec.name).stem().string() + "-uma-tq3.wav");
        EXPECT_NE (result.err.find ("skipping '" + output + "': it is named as the output of an earlier --batch"),
                   std::string::npos)
            << result.err;
    }
    // Still six files, so skipping the old outputs wrote nothing new.
    EXPECT_EQ (std::distance (fs::directory_iterator (path ("in")), fs::directory_iterator()), 6);
}

// ---------------------------------------------------------------------------
// Refused before anything is written: argument errors (exit status 2).

struct RefusalCase
{
    const char* name;
    std::vector<std::string> arguments; // "{in}" stands for the inputs' folder, "{dir}" for the test's
    // A fragment that must appear in standard error; "{dir}" in it is replaced by the test's
    // folder.
    const char* expectedInMessage;
};

class BatchRefusalTest : public BatchRenderTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P (BatchRefusalTest, WritesNothing)
{
    // A second loud.wav in another folder. The exists and two-inputs-with-one-name cases rely on
    // it, and it must be made before the snapshot below.
    fs::create_directory (path ("other"));
    fs::copy_file (inputPath ("loud.wav"), path ("other/loud.wav"));
    // Taken before the render and compared after it, so any file a refused run writes fails the
    // test.
    const auto before = filesInDirectory();
    std::vector<std::string> arguments = GetParam().arguments;

    // Only the first occurrence of each key in an argument is replaced, which is enough for these
    // cases.
    for (auto& argument : arguments)
        for (const auto& [key, value] : { std::pair { std::string ("{in}"), path ("in") },
                                          std::pair { std::string ("{dir}"), directory } })
            if (const auto at = argument.find (key); at != std::string::npos)
                argument.replace (at, key.size(), value);

    const ToolResult result = render (arguments);

    ASSERT_TRUE (result.exited);
    EXPECT_EQ (result.exitCode, 2);
    EXPECT_EQ (result.out, "");
    // A refusal prints exactly one line, naming the first problem found.
    EXPECT_EQ (std::count (result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    std::string expected = GetParam().expectedInMessage;
    if (const auto at = expected.find ("{dir}"); at != std::string::npos)
        expected.replace (at, 5, directory);
    EXPECT_NE (result.err.find (expected), std::string::npos) << result.err;
    EXPECT_EQ (filesInDirectory(), before);
    // in/ still holds only its three inputs.
    EXPECT_EQ (std::distance (fs::directory_iterator (path ("in")), fs::directory_iterator()), 3);
}

// The other/../in case names the inputs' folder by a second route, and it must be refused just
// like the plain path. SameInputTwice sends one input to a single output twice.
// BatchOfItsOwnOutputsOnly gives only names that end like batch outputs.
const RefusalCase refusalCases[] {
    { "OutDirHoldingTheInputs", { "--out-dir", "{in}", "{in}/loud.wav" }, "would overwrite the input" },
    { "OutDirHoldingTheInputsByAnotherPath", { "--out-dir", "{dir}/other/../in", "{in}/quiet.wav" }, "would overwrite the input" },
    { "BatchOfItsOwnOutputsOnly", { "--batch", "{in}/loud-uma-tq3.wav", "{in}/quiet-uma-tq3.wav" }, "every input is the output of an earlier --batch" },
    { "OutDirOutputThatExists", { "--out-dir", "{dir}/other", "{in}/loud.wav" }, "the output '{dir}/other/loud.wav' exists (--overwrite replaces it)" },
    { "SingleOutputOverItsInput", { "{in}/loud.wav", "{in}/loud.wav" }, "would overwrite the input" },
    { "TwoInputsWithOneName", { "--out-dir", "{dir}/out", "{in}/loud.wav", "{dir}/other/loud.wav" }, "would both be rendered to" },
    { "SameInputTwice", { "--batch", "{in}/loud.wav", "{in}/loud.wav" }, "would both be rendered to" },
    { "BatchAndOutDirTogether", { "--batch", "--out-dir", "{dir}/out", "{in}/loud.wav" }, "cannot be combined" },
    { "BatchWithoutInputs", { "--batch" }, "no input files" },
    { "OutDirWithoutInputs", { "--out-dir", "{dir}/out" }, "no input files" },
};

INSTANTIATE_TEST_SUITE_P (Refusals, BatchRefusalTest, ::testing::ValuesIn (refusalCases), CaseName());

} // namespace
} // namespace uma::render::test
