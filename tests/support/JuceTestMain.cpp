// The main of every test program that runs the plug-in's own code in-process.

#include "TemporaryHome.h"

#include <X11/Xlib.h>

int main (int argc, char** argv)
{
    // A desktop without a window manager lacks some of the atoms JUCE names on its windows;
    // like real hosts, the tests ignore the X errors that follow instead of exiting.
    XSetErrorHandler ([] (Display*, XErrorEvent*)
                      { return 0; });

    return uma::test::runAllTestsInTemporaryHome (argc, argv);
}
