// Runs a test program's tests with JUCE initialised (the test thread is the message thread)
// and HOME at a fresh temporary folder: the plug-in keeps its preset folder and user manual
// under the documents folder, which JUCE derives from HOME, so the user's own are never touched.
#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace uma::test
{
inline int runAllTestsInTemporaryHome (int argc, char** argv)
{
    std::string home = "/tmp/uma-tests-home-XXXXXX";
    if (mkdtemp (home.data()) == nullptr || setenv ("HOME", home.c_str(), 1) != 0)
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
} // namespace uma::test
