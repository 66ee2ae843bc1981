/*
 * Gives each test a fresh folder, made by mkdtemp under the system temporary path, and removes it
 * with all its contents afterwards. render runs the tool inside that folder, puts the built
 * plug-in first in the arguments and points HOME at the folder's home entry. filesInDirectory
 * lists what is left at the folder's top level.
 */
#include "RenderToolFixture.h"

#include <cstdlib>
#include <filesystem>

namespace uma::render::test
{
namespace fs = std::filesystem;

void RenderToolTest::SetUp()
{
    ASSERT_FALSE (toolUnderTest().empty() || pluginUnderTest().empty()) << "run with --tool=PATH --plugin=PATH";
    std::string pattern = (fs::temp_directory_path() / "uma-render-test-XXXXXX").string();
    ASSERT_NE (mkdtemp (pattern.data()), nullptr);
    directory = pattern;
}

void RenderToolTest::TearDown()
{
    // Empty when SetUp stopped before mkdtemp succeeded, so remove_all is never given an empty
    // path.
    if (! directory.empty())
        fs::remove_all (directory);
}

ToolResult RenderToolTest::render (const std::vector<std::string>& arguments, ErrorStream errorStream) const
{
    std::vector<std::string> all { "--plugin", pluginUnderTest() };
    all.insert (all.end(), arguments.begin(), arguments.end());
    return runProgram (toolUnderTest(), all, directory, errorStream, { "HOME=" + homePath() });
}

std::set<std::string> RenderToolTest::filesInDirectory() const
{
    std::set<std::string> names;

    for (const auto& entry : fs::directory_iterator (directory))
        names.insert (entry.path().filename().string());

    return names;
}

} // namespace uma::render::test
