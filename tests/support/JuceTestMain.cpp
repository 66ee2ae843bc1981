// The main of every test program that runs the plug-in's own code in-process.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    // A desktop without a window manager lacks some of the atoms JUCE names on its windows;
    // like real hosts, the tests ignore the X errors that follow instead of exiting.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    // The preset folder and the user manual lie under the documents folder, which JUCE
    // derives from HOME: the tests run under a fresh temporary home, never the user's own.
    char home[] = "/tmp/uma-tests-home-XXXXXX";
    if (mkdtemp (home) == nullptr || setenv ("HOME", home, 1) != 0)
    {
        std::perror ("temporary home");
        return 1;
    }

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    juce::File (home).deleteRecursively();
    return result;
}
