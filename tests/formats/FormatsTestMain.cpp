// The main of the format host test: JUCE's hosting needs a message thread
// (the test thread here), and the plug-in writes its preset folder under the
// documents folder, so every run gets a fresh temporary home.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    char home[] = "/tmp/uma-formats-home-XXXXXX";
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
