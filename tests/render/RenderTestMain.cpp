// The main of render_tests: CTest gives the built tool and plug-in as --tool=PATH
// and --plugin=PATH.

#include "RenderToolFixture.h"

namespace uma::render::test
{
namespace
{
std::string toolPath;
std::string pluginPath;
} // namespace

const std::string& toolUnderTest() { return toolPath; }
const std::string& pluginUnderTest() { return pluginPath; }

} // namespace uma::render::test

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];

        if (argument.rfind ("--tool=", 0) == 0)
            uma::render::test::toolPath = argument.substr (7);
        else if (argument.rfind ("--plugin=", 0) == 0)
            uma::render::test::pluginPath = argument.substr (9);
    }

    return RUN_ALL_TESTS();
}
