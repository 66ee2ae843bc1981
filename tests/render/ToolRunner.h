// Runs the render tool as a separate process and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace uma::render::test
{

struct ToolResult
{
    bool exited = false;      // false: killed by a signal (a crash)
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs program with the arguments; the captured output goes through files in scratchDirectory.
ToolResult runProgram (const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& scratchDirectory);

} // namespace uma::render::test
