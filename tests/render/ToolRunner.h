// Runs the render tool as a separate process and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace uma::render::test
{

struct ToolResult
{
    bool exited = false; // false: killed by a signal (a crash)
    int exitCode = -1;
    std::string out;
    std::string err;
};

enum class ErrorStream
{
    file,    // stderr is a plain file
    terminal // stderr is a pseudo-terminal, as in an interactive shell
};

// Runs program with the arguments; stdout is captured through a file in scratchDirectory.
// The program gets this process's environment with the NAME=value entries of
// environmentOverrides replacing or adding to it.
ToolResult runProgram (const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& scratchDirectory, ErrorStream errorStream = ErrorStream::file,
                       const std::vector<std::string>& environmentOverrides = {});

} // namespace uma::render::test
