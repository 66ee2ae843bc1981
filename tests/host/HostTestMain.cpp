// The plug-in under test opens its editor, which writes factory presets into the documents
// folder: the host tests run with HOME at a temporary folder.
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
