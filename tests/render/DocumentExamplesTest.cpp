// The shell examples of the README and the manual run as written. Every ```sh block in them is
// marked, on the line before it, either as an example that runs or as one that does not, with
// the reason:
//
//   <!-- example -->                          runs in this test
//   <!-- example not run: installs packages --> shown only
//
// Each runnable block runs with bash (stopping at the first failing command) in a fresh home
// folder, with the built uma-tq3-render and uma-tq3 first on PATH and the input
// files the examples use (inputFiles) made from the demo clip. A command that fails, or names a
// file or option that does not exist, fails the example; a block without a mark fails too.

#include "SoundFileHelpers.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace uma::render::test
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* runMark = "<!-- example -->";
constexpr const char* shownMark = "<!-- example not run: ";

// The sound files the examples may name, made in each home folder before a block runs.
const char* const inputFiles[] { "in.wav", "take1.wav", "take2.wav", "take3.flac" };

struct Example
{
    std::string name;     // "Readme1", "Manual2", ...
    std::string location; // "README.md:172"
    std::string script;   // empty for a block shown only
    std::string problem;  // a block without a mark, or a mark without a block
};

// Failures name the example by where it is written.
void PrintTo (const Example& example, std::ostream* out)
{
    *out << example.location;
}

std::string trimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t");
    const auto last = text.find_last_not_of (" \t\r");
    return first == std::string::npos ? std::string() : text.substr (first, last - first + 1);
}

// Every ```sh block of a document, with the mark before it.
std::vector<Example> examplesIn (const std::string& relativePath, const std::string& prefix)
{
    std::ifstream in (std::string (UMA_PROJECT_FOLDER) + "/" + relativePath);
    std::vector<std::string> lines;
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);

    std::vector<Example> examples;
    for (std::size_t index = 0; index < lines.size(); ++index)
    {
        const auto line = trimmed (lines[index]);
        const bool marked = line == runMark || line.rfind (shownMark, 0) == 0;
        const bool shellBlock = line.rfind ("```sh", 0) == 0;
        if (! marked && ! shellBlock)
            continue;

        Example example { prefix + std::to_string (examples.size() + 1), relativePath + ":" + std::to_string (index + 1), {}, {} };
        const std::size_t fence = marked ? index + 1 : index;
        if (fence >= lines.size() || trimmed (lines[fence]).rfind ("```sh", 0) != 0)
            example.problem = "a mark without a ```sh block after it";
        else if (! marked)
            example.problem = "a ```sh block without a mark (" + std::string (runMark) + " or " + shownMark + "REASON -->)";

        std::string script;
        std::size_t end = fence + 1;
        for (; end < lines.size() && trimmed (lines[end]).rfind ("```", 0) != 0; ++end)
            script += lines[end] + "\n";
        if (line == runMark && example.problem.empty())
            example.script = script;

        examples.push_back (example);
        index = end;
    }
    return examples;
}

std::vector<Example> documentExamples()
{
    auto examples = examplesIn ("README.md", "Readme");
    const auto manual = examplesIn ("docs/manual/manual.md", "Manual");
    examples.insert (examples.end(), manual.begin(), manual.end());
    return examples;
}

class DocumentExamples : public ::testing::TestWithParam<Example>
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "uma-examples-XXXXXX").string();
        ASSERT_NE (mkdtemp (pattern.data()), nullptr);
        root = pattern;
        fs::create_directories (home());
        fs::create_directories (tools());

        for (const auto& [name, target] : { std::pair { "uma-tq3-render", UMA_RENDER_TOOL },
                                            std::pair { "uma-tq3", UMA_STANDALONE } })
            fs::create_symlink (target, tools() / name);

        // The inputs, from the demo clip: WAV files as it writes them and a FLAC copy.
        const auto demo = runProgram (UMA_DEMO_TOOL, { (root / "demo.wav").string() }, root.string());
        ASSERT_EQ (demo.exitCode, 0) << demo.err;
        const Sound clip = readSound ((root / "demo.wav").string());
        ASSERT_GT (clip.info.channels, 0);
        for (const std::string name : inputFiles)
        {
            const bool flac = fs::path (name).extension() == ".flac";
            ASSERT_TRUE (writeSound ((home() / name).string(), flac ? SF_FORMAT_FLAC | SF_FORMAT_PCM_24 : clip.info.format,
                                     clip.info.channels, clip.info.samplerate, clip.samples));
        }
    }

    void TearDown() override
    {
        if (! root.empty())
            fs::remove_all (root);
    }

    fs::path home() const { return root / "home"; }
    fs::path tools() const { return root / "bin"; }

    fs::path root;
};

TEST_P (DocumentExamples, RunAsWritten)
{
    const Example& example = GetParam();
    ASSERT_EQ (example.problem, "") << example.location;
    if (example.script.empty())
        GTEST_SKIP() << example.location << " is marked as not run";

    const char* path = std::getenv ("PATH");
    const auto result = runProgram ("/bin/bash", { "-e", "-o", "pipefail", "-c", "cd \"$HOME\"\n" + example.script },
                                    root.string(), ErrorStream::file,
                                    { "HOME=" + home().string(), "PATH=" + tools().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin") });
    EXPECT_TRUE (result.exited) << example.location << " crashed";
    EXPECT_EQ (result.exitCode, 0) << example.location << ":\n"
                                   << example.script << "stdout:\n"
                                   << result.out << "stderr:\n"
                                   << result.err;
}

INSTANTIATE_TEST_SUITE_P (ReadmeAndManual, DocumentExamples, ::testing::ValuesIn (documentExamples()),
                          [] (const ::testing::TestParamInfo<Example>& info)
                          { return info.param.name; });

// An extractor that found nothing would pass any document.
TEST (DocumentExampleMarks, EveryDocumentHasExamplesThatRun)
{
    for (const auto& [path, prefix] : { std::pair { "README.md", "Readme" }, std::pair { "docs/manual/manual.md", "Manual" } })
    {
        const auto examples = examplesIn (path, prefix);
        EXPECT_TRUE (std::any_of (examples.begin(), examples.end(), [] (const Example& e)
                                  { return ! e.script.empty(); }))
            << path;
    }
}
} // namespace
} // namespace uma::render::test
