// The plug-in uma-tq3-render loads without --plugin: the user's copy wins over the
// system-wide one, which wins over the one the tool was built with.
#include "PluginLocation.h"
#include "RenderToolFixture.h"

#include <filesystem>
#include <fstream>

namespace uma::render::test
{
namespace
{
TEST (PluginSearchPaths, UserCopyThenSystemCopyThenBuiltOne)
{
    EXPECT_EQ (pluginSearchPaths ("/home/ann", "/src/build/plugin.so"),
               (std::vector<std::string> { "/home/ann/.vst/Orvane UMA-TQ3.so", "/usr/lib/vst/Orvane UMA-TQ3.so",
                                           "/src/build/plugin.so" }));
}

struct ExistingCase
{
    std::string name;
    std::vector<bool> exists; // user copy, system copy, built copy
    size_t chosen;
};

class FirstExistingPathTest : public RenderToolTest,
                              public ::testing::WithParamInterface<ExistingCase>
{
};

TEST_P (FirstExistingPathTest, ChoosesTheFirstCopyPresent)
{
    std::vector<std::string> paths { path ("user.so"), path ("system.so"), path ("built.so") };
    for (size_t i = 0; i < paths.size(); ++i)
        if (GetParam().exists[i])
            std::ofstream (paths[i]) << "x";

    EXPECT_EQ (firstExistingPath (paths), paths[GetParam().chosen]);
}

INSTANTIATE_TEST_SUITE_P (Copies, FirstExistingPathTest,
                          ::testing::Values (ExistingCase { "All", { true, true, true }, 0 },
                                             ExistingCase { "SystemAndBuilt", { false, true, true }, 1 },
                                             ExistingCase { "UserAndBuilt", { true, false, true }, 0 },
                                             ExistingCase { "BuiltOnly", { false, false, true }, 2 },
                                             // The error then names the usual place, ~/.vst.
                                             ExistingCase { "None", { false, false, false }, 0 }),
                          CaseName());

// End to end: with a copy in ~/.vst that copy is loaded; with an empty home the tool
// goes past it to the system-wide or the built copy.
TEST_F (RenderToolTest, DefaultPluginIsTheUserCopyWhenPresent)
{
    const auto userCopy = homePath() + "/.vst/Orvane UMA-TQ3.so";
    const auto loadedPlugin = [this]
    {
        const auto result = runProgram (toolUnderTest(), { "--info" }, directory, ErrorStream::file, { "HOME=" + homePath() });
        EXPECT_EQ (result.exitCode, 0) << result.err;
        const auto line = result.out.substr (0, result.out.find ('\n'));
        return line.substr (line.find_first_not_of (' ', std::string ("Plug-in").size()));
    };

    const auto withoutUserCopy = loadedPlugin();
    EXPECT_TRUE (withoutUserCopy == systemPluginPath || withoutUserCopy == pluginUnderTest()) << withoutUserCopy;

    std::filesystem::create_directories (homePath() + "/.vst");
    std::filesystem::copy_file (pluginUnderTest(), userCopy);
    EXPECT_EQ (loadedPlugin(), userCopy);
}
} // namespace
} // namespace uma::render::test
