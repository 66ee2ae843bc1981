// The standalone application: started as its own process on an X display, it must open
// a window showing the editor's face, and quit when the window is closed, keeping its state.

#include "Snapshots.h"

#include "controls/ScaledArtwork.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

namespace
{
constexpr const char* windowTitle = "Orvane UMA-TQ3";
constexpr auto startTimeout = std::chrono::seconds (30);

struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// JUCE stores its window titles as UTF-8 in WM_NAME, which XFetchName does not read.
std::string windowName (Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long length = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string name;

    if (XGetWindowProperty (display, window, XA_WM_NAME, 0, 256, False, AnyPropertyType, &type, &format, &length, &remaining, &data)
            == Success
        && data != nullptr)
        name.assign (reinterpret_cast<const char*> (data), length);

    if (data != nullptr)
        XFree (data);
    return name;
}

std::optional<Window> findViewableWindow (Display* display, const std::string& title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return std::nullopt;

    std::optional<Window> found;

    for (unsigned int i = 0; i < count && ! found; ++i)
    {
        XWindowAttributes attributes {};

        if (windowName (display, children[i]) == title && XGetWindowAttributes (display, children[i], &attributes) != 0
            && attributes.map_state == IsViewable)
            found = children[i];
    }

    if (children != nullptr)
        XFree (children);
    return found;
}

juce::Image captureWindow (Display* display, Window window)
{
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return {};

    XImage* shot = XGetImage (display, window, 0, 0, static_cast<unsigned> (attributes.width),
                              static_cast<unsigned> (attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (shot, x, y);
            pixels.setPixelColour (x, y, juce::Colour (static_cast<juce::uint8> ((pixel & shot->red_mask) >> 16), static_cast<juce::uint8> ((pixel & shot->green_mask) >> 8), static_cast<juce::uint8> (pixel & shot->blue_mask)));
        }

    XDestroyImage (shot);
    return image;
}

bool nearlyEqual (juce::Colour a, juce::Colour b)
{
    constexpr int tolerance = 8;
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Share of sampled face pixels that the capture shows unchanged at the best placement
// of the face inside the window (controls drawn over the face make up the rest).
double bestFaceMatch (const juce::Image& capture, const juce::Image& face)
{
    constexpr int sampleStep = 5;
    double best = 0.0;

    for (int dy = 0; dy + face.getHeight() <= capture.getHeight(); ++dy)
        for (int dx = 0; dx + face.getWidth() <= capture.getWidth(); ++dx)
        {
            int matching = 0, sampled = 0;

            for (int y = 0; y < face.getHeight(); y += sampleStep)
                for (int x = 0; x < face.getWidth(); x += sampleStep, ++sampled)
                    matching += nearlyEqual (capture.getPixelAt (dx + x, dy + y), face.getPixelAt (x, y)) ? 1 : 0;

            best = std::max (best, static_cast<double> (matching) / sampled);
        }

    return best;
}

// The window may be gone by the time a repeated click reaches it.
int ignoreErrorsOfVanishedWindows (Display*, XErrorEvent*) { return 0; }

// The window draws its own title bar; a click on its close button is how a user quits.
void clickAt (Display* display, Window window, int x, int y)
{
    for (const int type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        event.xbutton.type = type;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow (display);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.same_screen = True;
        event.xbutton.time = CurrentTime;
        XSendEvent (display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush (display);
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }
}

TEST (StandaloneApp, OpensAWindowShowingTheEditorAndQuitsWhenItIsClosed)
{
    DisplayPtr display (XOpenDisplay (nullptr));
    ASSERT_NE (display, nullptr) << "no X display (run under xvfb-run)";

    juce::ChildProcess app;
    ASSERT_TRUE (app.start (juce::StringArray { UMA_STANDALONE_PATH }, 0));

    const auto face = embeddedArtwork ("face_background").standardImage();
    ASSERT_FALSE (face.isNull());

    // The window appears once the application has started and paints the editor a moment later.
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    std::optional<Window> window;
    juce::Image capture;
    double faceMatch = 0.0;

    while (std::chrono::steady_clock::now() < deadline && app.isRunning() && faceMatch < 0.8)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (250));
        window = findViewableWindow (display.get(), windowTitle);

        if (! window)
            continue;

        capture = captureWindow (display.get(), *window);
        if (capture.getWidth() >= face.getWidth() && capture.getHeight() >= face.getHeight())
            faceMatch = bestFaceMatch (capture, face);
    }

    if (capture.isValid())
        uma::test::saveSnapshotIfAsked (capture, "standalone.png");
    ASSERT_TRUE (app.isRunning()) << "the application ended: " << app.getExitCode();
    ASSERT_TRUE (window.has_value()) << "no window titled \"" << windowTitle << "\"";
    EXPECT_GE (capture.getWidth(), face.getWidth());
    EXPECT_GE (capture.getHeight(), face.getHeight());
    EXPECT_GE (faceMatch, 0.8) << "the window does not show the editor's face";

    // On a loaded machine a click sent while the application is still settling can be lost,
    // so a user's second click is allowed; the window must still close on a click.
    constexpr int closeButtonFromRight = 17, closeButtonY = 14, clicks = 3;
    XSetErrorHandler (ignoreErrorsOfVanishedWindows);
    bool quit = false;

    for (int click = 0; click < clicks && ! quit; ++click)
    {
        clickAt (display.get(), *window, capture.getWidth() - closeButtonFromRight, closeButtonY);
        quit = app.waitForProcessToFinish (10000);
    }

    EXPECT_TRUE (quit) << "the application did not quit when its window was closed";
    EXPECT_EQ (app.getExitCode(), 0u);
    app.kill();

    // The plug-in's state is kept for the next start.
    const auto settings = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                              .getChildFile (".config/Orvane UMA-TQ3.settings");
    EXPECT_TRUE (settings.loadFileAsString().contains ("filterState")) << settings.getFullPathName();
}
} // namespace
