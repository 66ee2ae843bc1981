// Opens plug-in windows through the VST 2.4 entry point, each plug-in in ten fresh
// processes taken in turns, and prints per plug-in the median and the range of:
//   first: from effEditOpen until the face is on the screen, for the first window of a process;
//   memory: resident memory the first window added once it was on the screen;
//   later: the same time for the windows opened after it in the same process (median of five).
// "On the screen" is read back from the X server: the host window, black until the plug-in
// draws, shows other pixels. Run under an X display (xvfb-run -a); without one it says so.
//
//   editor_open_bench                 ours beside ZamEQ2
//   editor_open_bench --child <path>  one process's figures for one plug-in (used by the above)
//
// Every run gets a home of its own in which our factory presets are already installed, as
// a user meets the plug-in on any day after the first, at the default window size.
#include "vst2host/Vst2Plugin.h"
#include "vst2host/X11EditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
constexpr const char* zamEq2Path = "/usr/lib/vst/ZamEQ2-vst.so";
constexpr int processStarts = 10;
constexpr int laterWindows = 5;
constexpr auto paintTimeout = std::chrono::seconds (10);
constexpr int gridSize = 12;
// Room for any editor at its default size.
constexpr int hostWindowWidth = 1200;
constexpr int hostWindowHeight = 900;
constexpr long minimumColours = 12;

using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

double residentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Reads the host window's pixels from the X server on a connection of its own.
class ScreenReader
{
public:
    ScreenReader() : display (XOpenDisplay (nullptr)) {}
    ~ScreenReader()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    // Whether the window shows a picture: a grid of points across it finds many colours,
    // where an unpainted window (black, or a plain background) has one or two. Only the
    // grid's rows are read, to take little from the plug-in's own time.
    bool showsFace (void* windowHandle, int width, int height)
    {
        const auto window = static_cast<Window> (reinterpret_cast<std::uintptr_t> (windowHandle));
        std::vector<unsigned long> colours;
        for (int row = 1; row < gridSize; ++row)
        {
            auto* line = XGetImage (display, window, 0, row * height / gridSize, static_cast<unsigned> (width), 1, AllPlanes,
                                    ZPixmap);
            if (line == nullptr)
                return false;
            for (int column = 1; column < gridSize; ++column)
                colours.push_back (XGetPixel (line, column * width / gridSize, 0));
            XDestroyImage (line);
        }
        std::sort (colours.begin(), colours.end());
        return std::unique (colours.begin(), colours.end()) - colours.begin() >= minimumColours;
    }

private:
    Display* display;
};

struct ChildFigures
{
    double firstMilliseconds = 0.0;
    double addedMegabytes = 0.0;
    double laterMilliseconds = 0.0;
};

// Opens a window as hosts do, asking for its size first (which is where some plug-ins,
// ours among them, build their editor), and waits until the face shows; the time in
// milliseconds, or a negative value when it never did.
double openUntilShown (uma::vst2host::Vst2Plugin& plugin, uma::vst2host::X11EditorWindow& window, ScreenReader& screen)
{
    const auto start = Clock::now();
    const auto size = plugin.editorSize();
    if (! size.has_value() || size->width > hostWindowWidth || size->height > hostWindowHeight
        || ! plugin.openEditor (window.handle()))
        return -1.0;
    const int width = size->width;
    const int height = size->height;
    while (Clock::now() - start < paintTimeout)
    {
        window.pumpEvents();
        plugin.editorIdle();
        if (screen.showsFace (window.handle(), width, height))
            return millisecondsSince (start);
        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }
    return -1.0;
}

void closeUntilGone (uma::vst2host::Vst2Plugin& plugin, uma::vst2host::X11EditorWindow& window, ScreenReader& screen)
{
    plugin.closeEditor();
    const auto start = Clock::now();
    while (Clock::now() - start < paintTimeout && screen.showsFace (window.handle(), hostWindowWidth, hostWindowHeight))
    {
        window.pumpEvents();
        plugin.editorIdle();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

int runChild (const std::string& path)
{
    ScreenReader screen;
    if (! screen.isOpen())
    {
        std::fprintf (stderr, "no X display (run under xvfb-run -a)\n");
        return 2;
    }

    uma::vst2host::Vst2Plugin plugin;
    if (! plugin.load (path))
    {
        std::fprintf (stderr, "%s\n", plugin.error().c_str());
        return 1;
    }
    plugin.prepare (44100.0, 512);

    std::string error;
    auto window = uma::vst2host::X11EditorWindow::open (hostWindowWidth, hostWindowHeight, error);
    if (window == nullptr)
    {
        std::fprintf (stderr, "%s\n", error.c_str());
        return 2;
    }
    // The host window is mapped and black before the clock starts.
    for (int round = 0; round < 20; ++round)
    {
        window->pumpEvents();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    ChildFigures figures;
    const auto before = residentMegabytes();
    figures.firstMilliseconds = openUntilShown (plugin, *window, screen);
    figures.addedMegabytes = residentMegabytes() - before;
    if (figures.firstMilliseconds < 0.0)
    {
        std::fprintf (stderr, "the first window never showed\n");
        return 1;
    }

    std::vector<double> later;
    for (int round = 0; round < laterWindows; ++round)
    {
        closeUntilGone (plugin, *window, screen);
        later.push_back (openUntilShown (plugin, *window, screen));
    }
    plugin.closeEditor();
    std::sort (later.begin(), later.end());
    figures.laterMilliseconds = later[later.size() / 2];

    std::printf ("%.3f %.3f %.3f\n", figures.firstMilliseconds, figures.addedMegabytes, figures.laterMilliseconds);
    return 0;
}

bool runChildProcess (const std::string& self, const std::string& path, ChildFigures& figures)
{
    const auto command = "'" + self + "' --child '" + path + "'";
    auto* pipe = popen (command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    const bool read = std::fscanf (pipe, "%lf %lf %lf", &figures.firstMilliseconds, &figures.addedMegabytes,
                                   &figures.laterMilliseconds)
                      == 3;
    return pclose (pipe) == 0 && read;
}

struct Summary
{
    double median;
    double lowest;
    double highest;
};

Summary summarise (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    return { median, values.front(), values.back() };
}

struct Subject
{
    const char* name;
    std::string path;
    std::vector<double> first, memory, later;
};

std::string selfPath()
{
    std::error_code error;
    return std::filesystem::read_symlink ("/proc/self/exe", error).string();
}

int runAll()
{
    // A home with the factory presets already in place: one unmeasured window writes them.
    const auto home = std::filesystem::temp_directory_path() / ("uma-editor-open-" + std::to_string (getpid()));
    std::filesystem::create_directories (home);
    setenv ("HOME", home.c_str(), 1);

    const auto self = selfPath();
    std::vector<Subject> subjects { { "UMA-TQ3", UMA_PLUGIN_PATH, {}, {}, {} } };
    if (access (zamEq2Path, R_OK) == 0)
        subjects.push_back ({ "ZamEQ2", zamEq2Path, {}, {}, {} });
    else
        std::printf ("ZamEQ2 is not installed (%s): ours alone\n", zamEq2Path);

    ChildFigures warmUp;
    if (! runChildProcess (self, subjects.front().path, warmUp))
    {
        std::fprintf (stderr, "the plug-in window could not be opened and shown\n");
        std::filesystem::remove_all (home);
        return 1;
    }

    for (int start = 0; start < processStarts; ++start)
        for (auto& subject : subjects)
        {
            ChildFigures figures;
            if (! runChildProcess (self, subject.path, figures))
            {
                std::fprintf (stderr, "%s: a run failed\n", subject.name);
                continue;
            }
            subject.first.push_back (figures.firstMilliseconds);
            subject.memory.push_back (figures.addedMegabytes);
            subject.later.push_back (figures.laterMilliseconds);
        }
    std::filesystem::remove_all (home);

    std::printf ("%d process starts each: median (lowest - highest)\n", processStarts);
    std::printf ("%-8s  %-24s  %-24s  %-24s\n", "", "first window, ms", "memory added, MB", "later windows, ms");
    for (const auto& subject : subjects)
    {
        if (subject.first.empty())
            continue;
        const auto first = summarise (subject.first);
        const auto memory = summarise (subject.memory);
        const auto later = summarise (subject.later);
        std::printf ("%-8s  %6.1f (%6.1f - %6.1f)     %6.1f (%6.1f - %6.1f)     %6.1f (%6.1f - %6.1f)\n", subject.name,
                     first.median, first.lowest, first.highest, memory.median, memory.lowest, memory.highest,
                     later.median, later.lowest, later.highest);
    }
    if (subjects.size() == 2 && ! subjects[0].first.empty() && ! subjects[1].first.empty())
        std::printf ("first window, ours / ZamEQ2 (medians): %.2f\n",
                     summarise (subjects[0].first).median / summarise (subjects[1].first).median);
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc == 3 && std::string (argv[1]) == "--child")
        return runChild (argv[2]);
    if (argc == 1)
        return runAll();
    std::fprintf (stderr, "usage: editor_open_bench [--child <plug-in path>]\n");
    return 2;
}
