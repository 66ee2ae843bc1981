// The fixture of the tests that run uma-tq3-render as its own process: a fresh
// temporary folder per test, which also serves as the tool's home folder's parent,
// so the tool never sees the user's presets or plug-ins.
#pragma once

#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace uma::render::test
{

// The built tool and plug-in, set by each test program's main.
const std::string& toolUnderTest();
const std::string& pluginUnderTest();

// Names parameterised tests after their cases.
struct CaseName
{
    template <typename TestInfo>
    std::string operator() (const TestInfo& testCase) const
    {
        return testCase.param.name;
    }
};

class RenderToolTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path (const std::string& name) const { return directory + "/" + name; }
    // HOME of the tool: a folder "home" in the test's folder (not created until a test needs it).
    std::string homePath() const { return path ("home"); }

    // Runs the tool with the built plug-in; a --plugin among the arguments overrides it.
    ToolResult render (const std::vector<std::string>& arguments, ErrorStream errorStream = ErrorStream::file) const;

    std::set<std::string> filesInDirectory() const;

    std::string directory;
};

} // namespace uma::render::test
