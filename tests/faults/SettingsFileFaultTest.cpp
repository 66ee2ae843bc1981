// The window-size settings file when it cannot be written, was cut short or is damaged: the
// choice is refused or forgotten, never a crash or a size that is not offered, and the next
// choice that can be written is kept.

#include "ScopedMount.h"
#include "editor/WindowSize.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class SettingsFileFault : public testing::Test
{
protected:
    SettingsFileFault()
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    ~SettingsFileFault() override { folder.deleteRecursively(); }

    const juce::File file = windowSize::settingsFile();
    const juce::File folder = file.getParentDirectory();
};

TEST_F (SettingsFileFault, AnUnwritableFolderRefusesTheChoiceAndKeepsTheOldOne)
{
    ASSERT_TRUE (windowSize::storeUserChoice (150));
    {
        const uma::test::ReadOnlyFolder readOnly (folder.getFullPathName().toStdString());
        if (! readOnly.holds())
            GTEST_SKIP() << "root, and no tmpfs can be mounted here to make a folder read-only";

        EXPECT_FALSE (windowSize::storeUserChoice (200));
        EXPECT_EQ (windowSize::loadUserChoice(), 150);
    }
    EXPECT_TRUE (windowSize::storeUserChoice (200));
    EXPECT_EQ (windowSize::loadUserChoice(), 200);
}

TEST_F (SettingsFileFault, AFileCutShortMidWriteIsForgottenAndThenRewritten)
{
    ASSERT_TRUE (windowSize::storeUserChoice (175));
    const auto whole = file.loadFileAsString();
    for (const int length : { 0, 1, whole.length() / 3, whole.length() / 2, whole.length() - 2 })
    {
        ASSERT_TRUE (file.replaceWithText (whole.substring (0, length)));
        const int choice = windowSize::loadUserChoice();
        EXPECT_TRUE (choice == 0 || choice == 175) << length;

        EXPECT_TRUE (windowSize::storeUserChoice (125)) << length;
        EXPECT_EQ (windowSize::loadUserChoice(), 125) << length;
    }
}

// Damaged files found by the window-settings fuzz target: JUCE's XML reader ran past the end of
// the first, which stops inside a three-byte UTF-8 sequence, and never returned from the second.
TEST_F (SettingsFileFault, ADamagedFileIsForgottenAndThenRewritten)
{
    const std::string damaged[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
        "  <VALml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPPROPERTIES>\n\xef",
        "<?xml version=\" e\"10.ncoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"wncoding=\"~~~~~~~~~~"
        "<?xml version=\"UTF-8\"?>~~~~~~~~~~\n\n<PRO\n<PROPERTIES>\n  <VALUE n\"/>\n</PROPERTIES>\n",
    };
    for (const auto& text : damaged)
    {
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        EXPECT_EQ (windowSize::loadUserChoice(), 0);
        EXPECT_TRUE (windowSize::storeUserChoice (150));
        EXPECT_EQ (windowSize::loadUserChoice(), 150);
    }
}

TEST_F (SettingsFileFault, AFolderInThePlaceOfTheFileRefusesTheChoice)
{
    ASSERT_TRUE (file.createDirectory().wasOk());

    EXPECT_FALSE (windowSize::storeUserChoice (125));
    EXPECT_EQ (windowSize::loadUserChoice(), 0);
    EXPECT_TRUE (file.isDirectory());
}
} // namespace
