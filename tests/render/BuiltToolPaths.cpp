// The built tool and plug-in for test programs whose main is not their own.

#include "RenderToolFixture.h"

namespace uma::render::test
{

const std::string& toolUnderTest()
{
    static const std::string path = UMA_RENDER_TOOL;
    return path;
}

const std::string& pluginUnderTest()
{
    static const std::string path = UMA_PLUGIN_PATH;
    return path;
}

} // namespace uma::render::test
