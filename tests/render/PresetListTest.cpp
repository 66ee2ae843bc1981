// --list-presets: the preset folder under the tool's home, with the factory presets installed,
// listed relative to it as the plug-in's preset menu orders it (depth first, sub-folders before
// files, by name ignoring case).

#include "RenderToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace uma::render::test
{
namespace
{
namespace fs = std::filesystem;

// The fixture is built around the preset folder under the tool's home; it writes files there, then
// reads the tool's listing back.
class PresetListTest : public RenderToolTest
{
protected:
    std::string presetFolder() const { return homePath() + "/Documents/Orvane/Presets/UMA-TQ3"; }

    // Missing parent folders are made first, so nested paths such as "S/T/D.ut3p" can be added.
    // The content is only a bare patch element.
    void addFile (const std::string& relativePath) const
    {
        const fs::path file = presetFolder() + "/" + relativePath;
        fs::create_directories (file.parent_path());
        std::ofstream (file) << "<orvanePatch/>\n";
    }

    // Runs the tool with --list-presets alone.
    ToolResult list() const { return render ({ "--list-presets" }); }
};

// The lines of a listing, split into those of the factory presets and the others.
struct Listing
{
    // factory holds the lines under "Factory/", others the rest, each in output order.
    std::vector<std::string> factory, others;
};

// Sorts each line by whether it begins with "Factory/", keeping the order within each group.
Listing linesOf (const std::string& out)
{
    Listing listing;
    std::istringstream lines (out);

    for (std::string line; std::getline (lines, line);)
        (line.rfind ("Factory/", 0) == 0 ? listing.factory : listing.others).push_back (line);

    return listing;
}

// Expected order: at each level sub-folders come before files, names compared ignoring case. So
// S/T/D comes before S/C, Vocals before the root files, and A before b. notes.txt and readme.md do
// not appear, and neither does the empty folder.
TEST_F (PresetListTest, ListsPathsInTheFolderInTheOrderOfThePresetMenu)
{
    for (const char* file : { "b.ut3p", "A.ut3p", "S/C.ut3p", "S/T/D.ut3p", "Vocals/Bright.old.ut3p", "notes.txt",
                              "S/readme.md" })
        addFile (file);

    fs::create_directories (presetFolder() + "/Empty");
    const ToolResult result = list();
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (result.err, "");

    // "Factory" sorts between "Empty" and "S".
    const auto listing = linesOf (result.out);
    // The output starts with a Factory line, because Empty contributes no lines and Factory sorts
    // ahead of S.
    EXPECT_EQ (result.out.rfind ("Factory/", 0), 0u) << result.out;
    EXPECT_EQ (listing.factory.size(), 24u);
    EXPECT_EQ (listing.others,
               (std::vector<std::string> { "S/T/D.ut3p", "S/C.ut3p", "Vocals/Bright.old.ut3p", "A.ut3p", "b.ut3p" }));
}

// With nothing in the home, every line must come from the factory set, and the files must exist on
// disk afterwards.
TEST_F (PresetListTest, AFreshHomeGetsTheFactoryPresets)
{
    const ToolResult result = list();
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (result.err, "");

    const auto listing = linesOf (result.out);
    EXPECT_TRUE (listing.others.empty()) << result.out;
    ASSERT_EQ (listing.factory.size(), 24u) << result.out;
    EXPECT_EQ (listing.factory.front(), "Factory/Bass/Bass Clean-Up.ut3p");
    EXPECT_NE (std::find (listing.factory.begin(), listing.factory.end(), "Factory/Vocals/Warm Vocal.ut3p"),
               listing.factory.end());
    EXPECT_TRUE (fs::exists (presetFolder() + "/Factory/Vocals/Warm Vocal.ut3p"));
}

// Each extra argument (an input file, a --set, a --response) must make the tool fail with status 2
// and name the conflict.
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
