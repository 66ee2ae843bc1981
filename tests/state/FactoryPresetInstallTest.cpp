// Writing the built-in factory presets into a preset folder: what is written, what is
// left alone, when it happens again, and a folder that cannot be written.

#include "FactoryPresetTable.h"
#include "ScopedMount.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PresetFolder.h"

#include <gtest/gtest.h>

using namespace uma;

namespace
{
// The release installing in most tests; the release table below is compared against it.
const juce::String release = "1.0.5";

class FactoryPresetInstallTest : public testing::Test
{
protected:
    // Removes the folder whether or not the test created it.
    ~FactoryPresetInstallTest() override { folder.deleteRecursively(); }

    // Where preset `index` goes: under the factory subfolder, at the table's relative path.
    juce::File factoryFile (std::size_t index) const
    {
        return folder.getChildFile (factoryFolderName).getChildFile (factoryPresets[index].relativePath);
    }

    static juce::String embeddedText (std::size_t index)
    {
        // Decodes exactly `size` bytes as UTF-8.
        return juce::String::fromUTF8 (factoryPresets[index].text, static_cast<int> (factoryPresets[index].size));
    }

    // A name not yet taken in the temp directory, chosen per test; the folder itself is not
    // created, which the first test asserts.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("factory-presets", {});
};

TEST_F (FactoryPresetInstallTest, FirstUseCreatesTheFoldersAndWritesEveryPresetVerbatim)
{
    // Requires a table of at least 20 presets.
    ASSERT_GE (numFactoryPresets, 20u);
    ASSERT_FALSE (folder.exists());

    EXPECT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::installed);

    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        juce::MemoryBlock written;
        ASSERT_TRUE (factoryFile (index).loadFileAsData (written)) << factoryPresets[index].relativePath;
        EXPECT_EQ (written, juce::MemoryBlock (factoryPresets[index].text, factoryPresets[index].size))
            << factoryPresets[index].relativePath;
    }
    // Counting every `.ut3p` file below the folder shows nothing beyond the table was written.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*.ut3p").size(), static_cast<int> (numFactoryPresets));
}

TEST_F (FactoryPresetInstallTest, UserFilesOfTheSameNamesAreLeftUntouched)
{
    // An edited factory preset, and a folder where a preset file would go.
    ASSERT_TRUE (factoryFile (0).create().wasOk());
    ASSERT_TRUE (factoryFile (0).replaceWithText ("my own edit"));
    // A directory sitting where preset 1's file belongs.
    ASSERT_TRUE (factoryFile (1).createDirectory().wasOk());

    // Skipping the two taken paths still counts as `installed`.
    EXPECT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::installed);

    EXPECT_EQ (factoryFile (0).loadFileAsString(), "my own edit");
    EXPECT_TRUE (factoryFile (1).isDirectory());
    // Every other preset is written as usual.
    for (std::size_t index = 2; index < numFactoryPresets; ++index)
        EXPECT_EQ (factoryFile (index).loadFileAsString(), embeddedText (index)) << factoryPresets[index].relativePath;
}

TEST_F (FactoryPresetInstallTest, OnlyANewerReleaseBringsBackADeletedPreset)
{
    // This first install records release 1.0.5.
    ASSERT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::installed);
    ASSERT_TRUE (factoryFile (0).deleteFile());
    ASSERT_TRUE (factoryFile (1).replaceWithText ("edited"));

    struct Run
    {
        const char* release;
        FactoryPresetInstall result;
        bool deletedPresetBack;
    };
    // Releases are compared numerically part by part: 1.0.10 is newer than 1.0.5 though it sorts
    // lower as text. Installing 1.0.10 records it, so 1.0.6 is then older and brings nothing. The
    // deleted preset stays present after that. The edited preset is never overwritten.
    for (const auto& run : { Run { "1.0.5", FactoryPresetInstall::upToDate, false },
                             Run { "1.0.4", FactoryPresetInstall::upToDate, false },
                             Run { "0.9.9", FactoryPresetInstall::upToDate, false },
                             Run { "1.0.10", FactoryPresetInstall::installed, true },
                             Run { "1.0.6", FactoryPresetInstall::upToDate, true } })
    {
        EXPECT_EQ (installFactoryPresets (folder, run.release), run.result) << run.release;
        EXPECT_EQ (factoryFile (0).existsAsFile(), run.deletedPresetBack) << run.release;
        EXPECT_EQ (factoryFile (1).loadFileAsString(), "edited") << run.release;
    }
}

TEST_F (FactoryPresetInstallTest, AFolderThatCannotBeWrittenFailsWithoutWritingOrRecording)
{
    // "Factory" taken by a file: no preset folder below it can be made, whoever runs the test.
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // A plain file in the place of the factory folder.
    ASSERT_TRUE (folder.getChildFile (factoryFolderName).replaceWithText ("not a folder"));

    // The install fails and leaves that file as it was.
    EXPECT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::failed);
    EXPECT_EQ (folder.getChildFile (factoryFolderName).loadFileAsString(), "not a folder");

    // Nothing was recorded: once the folder can be written, the next run installs.
    ASSERT_TRUE (folder.getChildFile (factoryFolderName).deleteFile());
    // A failed install records no release, so the next run still installs.
    EXPECT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::installed);
}

TEST_F (FactoryPresetInstallTest, AReadOnlyFolderFails)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // `holds()` is false when the folder could not be made read-only; the test then skips.
    const test::ReadOnlyFolder readOnly (folder.getFullPathName().toStdString());
    if (! readOnly.holds())
        GTEST_SKIP() << "root, and no tmpfs can be mounted here to make a folder read-only";

    EXPECT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::failed);
    // Failing must also leave no factory folder behind.
    EXPECT_FALSE (folder.getChildFile (factoryFolderName).exists());
}

TEST_F (FactoryPresetInstallTest, ABrokenLinkInThePlaceOfTheFactoryFolderFailsAndWritesNothing)
{
    // `moved` does not exist; the link named like the factory folder points at it.
    const auto target = folder.getChildFile ("moved");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (target.createSymbolicLink (folder.getChildFile (factoryFolderName), true));

    EXPECT_EQ (installFactoryPresets (folder, release), FactoryPresetInstall::failed);
    // The install must not follow the link and create the missing target.
    EXPECT_FALSE (target.exists());
}

TEST (FactoryPresetInstallOnce, ASecondCallInTheProcessWritesNothing)
{
    // Uses the real preset folder and empties it first, so the first call has something to
    // install.
    const auto factoryFolder = presetFolder().getChildFile (factoryFolderName);
    presetFolder().deleteRecursively();

    // This passes only if nothing earlier in the same test process called
    // `installFactoryPresetsOnce`.
    EXPECT_EQ (installFactoryPresetsOnce(), FactoryPresetInstall::installed);
    ASSERT_TRUE (factoryFolder.isDirectory());

    // Not even a missing release record and an emptied folder make it write again.
    presetFolder().deleteRecursively();
    // The once-only result holds even with the folder and its release record gone.
    EXPECT_EQ (installFactoryPresetsOnce(), FactoryPresetInstall::alreadyDone);
    EXPECT_FALSE (presetFolder().exists());
}
} // namespace
