#include "ToolRunner.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace uma::render::test
{
namespace
{
std::string readAndRemove (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    unlink (path.c_str());
    return text.str();
}
} // namespace

ToolResult runProgram (const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& scratchDirectory)
{
    const std::string outPath = scratchDirectory + "/tool-stdout.txt";
    const std::string errPath = scratchDirectory + "/tool-stderr.txt";

    std::vector<char*> argv;
    argv.push_back (const_cast<char*> (program.c_str()));

    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));

    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ToolResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);

    if (spawned != 0)
    {
        result.err = "cannot start " + program;
        return result;
    }

    int status = 0;
    waitpid (pid, &status, 0);
    result.exited = WIFEXITED (status);
    result.exitCode = result.exited ? WEXITSTATUS (status) : -1;
    result.out = readAndRemove (outPath);
    result.err = readAndRemove (errPath);
    return result;
}

} // namespace uma::render::test
