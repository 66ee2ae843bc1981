#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <cstdlib>

// The preset folder and the user manual lie under the user's documents folder, which JUCE
// derives from HOME: the tests run under a fresh, temporary home.
int main (int argc, char** argv)
{
    // A desktop without a window manager lacks some of the atoms JUCE names on its windows;
    // like real hosts, the tests ignore the X errors that follow instead of exiting.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    const auto home = juce::File::createTempFile ("window-tests-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
