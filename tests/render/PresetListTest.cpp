// --list-presets: the preset folder under the tool's home, listed as the plug-in's
// preset menu orders it (depth first, sub-folders before files, by name ignoring case).

#include "RenderToolFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace uma::render::test
{
namespace
{
namespace fs = std::filesystem;

class PresetListTest : public RenderToolTest
{
protected:
    std::string presetFolder() const { return homePath() + "/Documents/Orvane/Presets/UMA-TQ3"; }

    void addFile (const std::string& relativePath) const
    {
        const fs::path file = presetFolder() + "/" + relativePath;
        fs::create_directories (file.parent_path());
        std::ofstream (file) << "<orvanePatch/>\n";
    }

    ToolResult list() const { return render ({ "--list-presets" }); }
};

TEST_F (PresetListTest, ListsFullPathsInTheOrderOfThePresetMenu)
{
    for (const char* file : { "b.ut3p", "A.ut3p", "S/C.ut3p", "S/T/D.ut3p", "Vocals/Bright.old.ut3p", "notes.txt",
                              "S/readme.md" })
        addFile (file);

    fs::create_directories (presetFolder() + "/Empty");
    const ToolResult result = list();
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (result.err, "");

    std::string expected;

    for (const char* name : { "S/T/D.ut3p", "S/C.ut3p", "Vocals/Bright.old.ut3p", "A.ut3p", "b.ut3p" })
        expected += presetFolder() + "/" + name + "\n";

    EXPECT_EQ (result.out, expected);
}

TEST_F (PresetListTest, EmptyOrMissingFolderIsReportedWithSuccess)
{
    for (const bool folderExists : { false, true })
    {
        if (folderExists)
            fs::create_directories (presetFolder() + "/Empty");

        const ToolResult result = list();
        EXPECT_EQ (result.exitCode, 0) << result.err;
        EXPECT_EQ (result.out, "");
        EXPECT_EQ (result.err, "uma-tq3-render: no presets in '" + presetFolder() + "'\n");
    }
}

TEST_F (PresetListTest, TakesNoFilesOrSettings)
{
    for (const auto& extra : std::vector<std::vector<std::string>> {
             { path ("in.wav") }, { "--set", "outputVol=1" }, { "--response", path ("r.svg") } })
    {
        std::vector<std::string> arguments { "--list-presets" };
        arguments.insert (arguments.end(), extra.begin(), extra.end());
        const ToolResult result = render (arguments);
        EXPECT_EQ (result.exitCode, 2) << extra.front();
        EXPECT_NE (result.err.find ("--list-presets takes no"), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace uma::render::test
