// The CLAP tests run with HOME at a fresh temporary folder: the editor writes factory presets
// and the window size under it.
#include "TemporaryHomeFolder.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    const uma::test::TemporaryHomeFolder home;
    if (! home.isReady())
        return 1;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
