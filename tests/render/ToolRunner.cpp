/*
 * Starts the program as a child with posix_spawn and collects its exit status and output. Standard
 * input reads /dev/null, and standard output goes to a file in the scratch directory. Standard
 * error goes either to another file or, when asked, to a pseudo-terminal that the parent drains
 * while the child runs. The environment is this process's own, with overrides applied by name.
 * After the child ends, the capture files are read and deleted, so they do not stay in the scratch
 * directory.
 */
#include "ToolRunner.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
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

// Everything the child writes to the terminal, read until the child's side closes.
std::string drainTerminal (int terminal)
{
    std::string text;
    char buffer[4096];

    // Stops when read returns 0 or fails, which happens once the child has exited and the parent
    // has closed its copy of the child side.
    for (ssize_t count; (count = read (terminal, buffer, sizeof (buffer))) > 0;)
        text.append (buffer, static_cast<std::size_t> (count));

    return text;
}

std::vector<std::string> environmentWith (const std::vector<std::string>& overrides)
{
    std::vector<std::string> entries;

    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        // The name keeps its '=', so an override for HOME= replaces HOME but not HOMEDIR.
        const std::string name = text.substr (0, text.find ('=') + 1);
        const bool replaced = std::any_of (overrides.begin(), overrides.end(),
                                           [&name] (const std::string& o)
                                           { return o.rfind (name, 0) == 0; });

        if (! replaced)
            entries.push_back (text);
    }

    // Overrides go last, after every entry they did not replace.
    entries.insert (entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// The pointers aim into texts, which must outlive the spawn and not change size. The trailing null
// ends the list, as argv and envp need.
std::vector<char*> pointersTo (std::vector<std::string>& texts)
{
    std::vector<char*> pointers;

    for (auto& text : texts)
        pointers.push_back (text.data());

    pointers.push_back (nullptr);
    return pointers;
}
} // namespace

ToolResult runProgram (const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& scratchDirectory, ErrorStream errorStream,
                       const std::vector<std::string>& environmentOverrides)
{
    const std::string outPath = scratchDirectory + "/tool-stdout.txt";
    const std::string errPath = scratchDirectory + "/tool-stderr.txt";

    // The program path is also passed as argv[0].
    std::vector<std::string> argumentTexts { program };
    argumentTexts.insert (argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointersTo (argumentTexts);
    std::vector<std::string> environmentTexts = environmentWith (environmentOverrides);
    std::vector<char*> environment = pointersTo (environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int terminal = -1;
    int terminalChildSide = -1;

    // When openpty fails, stderr falls back to the file, as with ErrorStream::file.
    if (errorStream == ErrorStream::terminal && openpty (&terminal, &terminalChildSide, nullptr, nullptr, nullptr) == 0)
    {
        posix_spawn_file_actions_adddup2 (&actions, terminalChildSide, STDERR_FILENO);
        // After dup2 the child closes both pty descriptors, leaving only its stderr on the
        // terminal.
        posix_spawn_file_actions_addclose (&actions, terminal);
        posix_spawn_file_actions_addclose (&actions, terminalChildSide);
    }
    else
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ToolResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy (&actions);

    // The parent drops its copy of the child side; otherwise the terminal would never report an
    // end and drainTerminal would block.
    if (terminalChildSide >= 0)
        close (terminalChildSide);

    if (spawned != 0)
    {
        if (terminal >= 0)
            close (terminal);

        // exited stays false and exitCode stays -1, with the reason in err.
        result.err = "cannot start " + program;
        return result;
    }

    // Read while the child runs: a full terminal buffer would stall it.
    if (terminal >= 0)
    {
        result.err = drainTerminal (terminal);
        close (terminal);
    }

    int status = 0;
    waitpid (pid, &status, 0);
    result.exited = WIFEXITED (status);
    // exitCode is -1 when the child was ended by a signal.
    result.exitCode = result.exited ? WEXITSTATUS (status) : -1;
    // Read only after waitpid, when the child has finished writing the file.
    result.out = readAndRemove (outPath);

    // The error file exists only when no terminal was used.
    if (terminal < 0)
        result.err = readAndRemove (errPath);

    return result;
}

} // namespace uma::render::test
