// The standalone application's entry point: JUCE's standalone window and audio set-up, after
// answering --help and --version and making sure an X display is there to open the window on
// (JUCE's window code would otherwise crash without one).

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
constexpr const char* programName = "uma-tq3";

void printHelp()
{
    std::printf ("Usage: %s [--help | --version]\n"
                 "\n"
                 "The UMA-TQ3 equaliser as a standalone application: the plug-in's window under a\n"
                 "small bar whose Options menu picks the audio device, saves and loads the state.\n"
                 "Input is muted at first; Options -> Audio/MIDI Settings unmutes it. The state is\n"
                 "kept in ~/.config/%s.settings when the window is closed normally.\n"
                 "It needs an X display (DISPLAY); uma-tq3-render renders files without one.\n"
                 "\n"
                 "  -h, --help     print this text\n"
                 "  --version      print the version\n"
                 "\n"
                 "Exit status: 0 after a normal quit, 1 when no display can be opened.\n",
                 programName, JucePlugin_Name);
}

// Whether an X display can be opened, asked through the same library JUCE loads at run time,
// so the application links nothing of X itself. Empty when it can, else why not.
std::string displayProblem()
{
    const char* name = std::getenv ("DISPLAY");

    if (name == nullptr || *name == '\0')
        return "no display: DISPLAY is not set";

    void* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return "no display: libX11.so.6 cannot be loaded";

    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*) (void*);
    const auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
    void* display = open != nullptr ? open (name) : nullptr;

    if (display != nullptr && close != nullptr)
        close (display);

    dlclose (x11);
    return display != nullptr ? std::string() : "no display: cannot open the display '" + std::string (name) + "'";
}
} // namespace

int main (int argc, char* argv[])
{
    for (int index = 1; index < argc; ++index)
    {
        if (std::strcmp (argv[index], "--help") == 0 || std::strcmp (argv[index], "-h") == 0)
        {
            printHelp();
            return EXIT_SUCCESS;
        }

        if (std::strcmp (argv[index], "--version") == 0)
        {
            std::printf ("%s %s\n", JucePlugin_Name, JucePlugin_VersionString);
            return EXIT_SUCCESS;
        }
    }

    if (const auto problem = displayProblem(); ! problem.empty())
    {
        std::fprintf (stderr, "%s: %s; the application opens a window and needs an X display "
                              "(uma-tq3-render renders files without one)\n",
                      programName, problem.c_str());
        return EXIT_FAILURE;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
