// The gui extension under Xvfb, as a host without a thread for the plug-in drives it: the
// editor in the host's X11 window, the offered sizes and the host's scale, JUCE's messages
// run through the host's timer and file descriptors, and closing with a menu open.
#include "HostedClap.h"
#include "parameters/ParameterTable.h"

#include "vst2host/X11EditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <fstream>

namespace uma::clap::test
{
namespace
{
using Size = std::pair<uint32_t, uint32_t>;

// The screen as it is, written beside the test as a PPM image to look at.
void writeSnapshot (const char* name, int width, int height)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    if (XImage* image = XGetImage (display, DefaultRootWindow (display), 0, 0, static_cast<unsigned> (width),
                                   static_cast<unsigned> (height), AllPlanes, ZPixmap))
    {
        std::ofstream file (name, std::ios::binary);
        file << "P6\n"
             << width << " " << height << "\n255\n";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                const char rgb[] { static_cast<char> (pixel >> 16), static_cast<char> (pixel >> 8), static_cast<char> (pixel) };
                file.write (rgb, 3);
            }
        XDestroyImage (image);
    }
    XCloseDisplay (display);
}

// A click at a point of the screen, through the XTest extension.
void clickAt (int x, int y)
{
    Display* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    XTestFakeMotionEvent (display, -1, x, y, 0);
    XTestFakeButtonEvent (display, 1, True, 0);
    XTestFakeButtonEvent (display, 1, False, 30);
    XFlush (display);
    XCloseDisplay (display);
}

class ClapEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        window = vst2host::X11EditorWindow::open (1600, 900, error);
        if (window == nullptr)
            GTEST_SKIP() << "no display: " << error;
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    // Creates the editor in the host's window and lets it settle.
    void openEditor()
    {
        ASSERT_TRUE (plugin->guiCreate());
        ASSERT_TRUE (plugin->guiSetParent (reinterpret_cast<unsigned long> (window->handle())));
        ASSERT_TRUE (plugin->guiShow());
        runFor (400);
    }

    void runFor (int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 20)
        {
            window->pumpEvents();
            plugin->runMainLoop (20);
        }
    }

    std::unique_ptr<vst2host::X11EditorWindow> window;
    std::unique_ptr<claphost::ClapPlugin> plugin;
};

TEST_F (ClapEditor, IsCreatedShownResizedAndDestroyed)
{
    openEditor();
    EXPECT_EQ (plugin->guiSize(), (Size { 800, 450 }));
    EXPECT_EQ (plugin->registeredTimers(), 1u);
    EXPECT_GE (plugin->registeredFds(), 1u);
    writeSnapshot ("clap-editor.ppm", 800, 450);

    EXPECT_TRUE (plugin->guiCanResize());
    const auto hints = plugin->guiResizeHints();
    ASSERT_TRUE (hints.has_value());
    EXPECT_TRUE (hints->preserveAspectRatio);
    EXPECT_EQ (hints->aspectRatioWidth * 450, hints->aspectRatioHeight * 800);

    EXPECT_EQ (plugin->guiAdjustSize (1000, 600), (Size { 1000, 563 }));
    EXPECT_EQ (plugin->guiAdjustSize (5000, 5000), (Size { 1600, 900 }));
    EXPECT_EQ (plugin->guiAdjustSize (10, 10), (Size { 800, 450 }));

    for (const int percent : { 125, 150, 175, 200, 100 })
    {
        const Size wanted { 8 * percent, (450 * percent + 50) / 100 };
        EXPECT_TRUE (plugin->guiSetSize (wanted.first, wanted.second)) << percent;
        runFor (100);
        EXPECT_EQ (plugin->guiSize(), wanted) << percent;
    }
    // A size between the offered ones becomes the nearest offered one.
    EXPECT_FALSE (plugin->guiSetSize (1300, 700));
    EXPECT_EQ (plugin->guiSize(), (Size { 1200, 675 }));

    plugin->guiDestroy();
    EXPECT_EQ (plugin->registeredTimers(), 0u);
    EXPECT_EQ (plugin->registeredFds(), 0u);

    // And again, as a host reopening the editor.
    openEditor();
    EXPECT_TRUE (plugin->guiSize().has_value());
    plugin->guiDestroy();
}

TEST_F (ClapEditor, FollowsTheHostScaleAndAsksForItsNewSize)
{
    openEditor();
    plugin->clearRequests();
    ASSERT_TRUE (plugin->guiSetScale (2.0));
    runFor (200);
    EXPECT_EQ (plugin->guiSize(), (Size { 1600, 900 }));
    const auto requests = plugin->requests();
    ASSERT_FALSE (requests.resizes.empty());
    EXPECT_EQ (requests.resizes.back(), (Size { 1600, 900 }));
    writeSnapshot ("clap-editor-200.ppm", 1600, 900);

    ASSERT_TRUE (plugin->guiSetScale (1.5));
    EXPECT_EQ (plugin->guiSize(), (Size { 1200, 675 }));
    plugin->guiDestroy();
}

TEST_F (ClapEditor, ClosingWithTheFileMenuOpenIsSafe)
{
    openEditor();
    // The File button, at the top left of the face.
    clickAt (86, 16);
    runFor (500);
    writeSnapshot ("clap-editor-file-menu.ppm", 800, 450);
    plugin->guiDestroy();
    runFor (200);

    // The plug-in still processes, and its editor opens again.
    ASSERT_TRUE (plugin->activate (48000.0, 1, 256));
    Channels input = testSignal (2, 256, 48000.0), output (2, std::vector<float> (256));
    EXPECT_EQ (plugin->process (input, output, 256), clapabi::processContinue);
    plugin->deactivate();
    openEditor();
    plugin->guiDestroy();
}

// A click in the editor is the user's edit: the host is asked to flush and then hears the
// value inside a gesture.
TEST_F (ClapEditor, EditsInTheEditorReachTheHostAsEvents)
{
    openEditor();
    const auto phase = idOf (*plugin, phaseOn);
    ASSERT_EQ (plugin->value (phase), 0.0);
    plugin->clearRequests();
    plugin->takeOutputEvents();

    // The PHASE switch, at the left of the program equaliser.
    clickAt (146, 258);
    runFor (300);
    EXPECT_GE (plugin->requests().flushes, 1);
    plugin->flush ({});

    // The value goes out; the editor's switches send no gestures of their own, and a gesture
    // the plug-in's framework adds must enclose the value.
    const auto events = plugin->takeOutputEvents();
    std::vector<uint16_t> forPhase;
    for (const auto& event : events)
        if (event.id == phase)
            forPhase.push_back (event.type);
    const auto valueAt = std::find (forPhase.begin(), forPhase.end(), clapabi::eventParamValue);
    ASSERT_NE (valueAt, forPhase.end());
    EXPECT_EQ (std::count (forPhase.begin(), valueAt, clapabi::eventParamGestureBegin),
               std::count (valueAt, forPhase.end(), clapabi::eventParamGestureEnd));
    EXPECT_EQ (std::count (forPhase.begin(), forPhase.end(), clapabi::eventParamValue), 1);
    EXPECT_EQ (plugin->value (phase), 1.0);
    plugin->guiDestroy();
}

TEST_F (ClapEditor, RefusesFloatingWindowsAndOtherApis)
{
    const auto* gui = static_cast<const clapabi::PluginGui*> (plugin->raw()->getExtension (plugin->raw(), clapabi::guiId));
    ASSERT_NE (gui, nullptr);
    EXPECT_FALSE (gui->isApiSupported (plugin->raw(), "win32", false));
    EXPECT_FALSE (gui->isApiSupported (plugin->raw(), clapabi::windowApiX11, true));
    EXPECT_FALSE (gui->create (plugin->raw(), "cocoa", false));
    EXPECT_FALSE (plugin->guiSize().has_value());
}
} // namespace
} // namespace uma::clap::test
