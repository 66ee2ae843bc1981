// Runs a test program's tests with JUCE initialised (the test thread is the message thread)
// and HOME at a fresh temporary folder (see TemporaryHomeFolder).
#pragma once

#include "TemporaryHomeFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace uma::test
{
inline int runAllTestsInTemporaryHome (int argc, char** argv)
{
    const TemporaryHomeFolder home;
    if (! home.isReady())
        return 1;

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
} // namespace uma::test
