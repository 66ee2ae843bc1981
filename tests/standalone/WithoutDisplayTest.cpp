// The standalone application started where there is no X display, as from a text console or
// over ssh: --help and --version answer, and a start says why it cannot open its window and
// fails instead of crashing.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace
{
struct Run
{
    int status = -1; // exit status, or -1 when the program did not exit normally
    std::string output;
};

// Runs the application with DISPLAY removed (or set to a display that does not exist), its
// standard output and error captured together.
Run runWithout (const std::string& display, const std::string& arguments)
{
    const std::string command = (display.empty() ? std::string ("env -u DISPLAY") : "env DISPLAY=" + display) + " '"
                                + UMA_STANDALONE_PATH + "' " + arguments + " 2>&1";
    Run run;
    FILE* pipe = popen (command.c_str(), "r");
    if (pipe == nullptr)
        return run;

    std::array<char, 4096> buffer {};
    while (const auto count = std::fread (buffer.data(), 1, buffer.size(), pipe))
        run.output.append (buffer.data(), count);

    const int status = pclose (pipe);
    run.status = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    return run;
}
} // namespace

TEST (StandaloneWithoutDisplay, HelpAndVersionAnswer)
{
    const auto help = runWithout ("", "--help");
    EXPECT_EQ (help.status, 0) << help.output;
    EXPECT_NE (help.output.find ("Usage: uma-tq3"), std::string::npos) << help.output;

    const auto version = runWithout ("", "--version");
    EXPECT_EQ (version.status, 0) << version.output;
    EXPECT_EQ (version.output, std::string ("Orvane UMA-TQ3 ") + UMA_VERSION + "\n");
}

TEST (StandaloneWithoutDisplay, StartSaysSoAndFails)
{
    struct Case
    {
        const char* display;
        const char* reason;
    };

    for (const auto& c : { Case { "", "DISPLAY is not set" }, Case { ":97531", "cannot open the display ':97531'" } })
    {
        SCOPED_TRACE (c.display);
        const auto run = runWithout (c.display, "");
        EXPECT_EQ (run.status, 1) << run.output;
        EXPECT_NE (run.output.find (std::string ("uma-tq3: no display: ") + c.reason), std::string::npos) << run.output;
    }
}
