/*
 * Creates a plain X11 top-level window whose id is handed to a plug-in editor as its parent, and
 * keeps that window's event queue drained. open sets up Xlib for threads, installs an error
 * handler that ignores X errors, connects to the default display, then creates, maps and syncs the
 * window before returning it. The destructor destroys the window and closes the connection.
 * pumpEvents reads and discards all pending events.
 */
#include "vst2host/X11EditorWindow.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace uma::vst2host
{
namespace
{
int ignoreError (Display*, XErrorEvent*)
{
    // Returning 0 replaces Xlib's default handler, which would end the process on any X protocol
    // error.
    return 0;
}
} // namespace

struct X11EditorWindow::Connection
{
    Display* display = nullptr;
    Window window = 0;
};

void ignoreXErrors()
{
    XSetErrorHandler (ignoreError);
}

std::unique_ptr<X11EditorWindow> X11EditorWindow::open (int width, int height, std::string& error)
{
    // The plug-in's editor talks to X from its own thread as well.
    XInitThreads();
    ignoreXErrors();

    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay (nullptr);

    if (connection->display == nullptr)
    {
        error = "cannot open an X display (is DISPLAY set?)";
        return nullptr;
    }

    const int screen = DefaultScreen (connection->display);
    // Widths and heights of 0 or less become 1, since X does not accept zero-sized windows.
    connection->window = XCreateSimpleWindow (connection->display, RootWindow (connection->display, screen), 0, 0,
                                              static_cast<unsigned> (width > 0 ? width : 1),
                                              static_cast<unsigned> (height > 0 ? height : 1), 0,
                                              BlackPixel (connection->display, screen),
                                              BlackPixel (connection->display, screen));
    XSelectInput (connection->display, connection->window, StructureNotifyMask | ExposureMask);
    XMapWindow (connection->display, connection->window);
    // The sync makes sure the window exists on the server before its id reaches the plug-in.
    XSync (connection->display, False);

    return std::unique_ptr<X11EditorWindow> (new X11EditorWindow (std::move (connection)));
}

X11EditorWindow::X11EditorWindow (std::unique_ptr<Connection> c) : connection (std::move (c)) {}

X11EditorWindow::~X11EditorWindow()
{
    XDestroyWindow (connection->display, connection->window);
    XCloseDisplay (connection->display);
}

void* X11EditorWindow::handle() const
{
    // An X Window is an integer id; it travels to the plug-in as a pointer-sized value.
    return reinterpret_cast<void*> (static_cast<std::uintptr_t> (connection->window));
}

void X11EditorWindow::pumpEvents()
{
    // Events are read only to empty the queue, none is acted on, and the loop stops as soon as
    // XPending reports 0.
    while (XPending (connection->display) > 0)
    {
        XEvent event;
        XNextEvent (connection->display, &event);
    }
}

} // namespace uma::vst2host
