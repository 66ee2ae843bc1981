/*
 * Checks the manual installer against the real file system of a temporary home. The fixture
 * resolves the manual's location once per test, deletes the folder two levels above it and
 * recreates that folder's parent, so each test starts with only the documents folder present. Each
 * test then calls userManual::installIfMissing and checks its boolean result. It also inspects
 * what is left on disk: the bytes against the embedded copy, the mode bits, the modification time,
 * the folder's children and link targets. TearDown deletes the same folder again, behind the same
 * home check.
 */
#include "ScopedMount.h"
#include "editor/UserManual.h"

#include <gtest/gtest.h>

namespace
{
// The documents folder of the test program's temporary home, with no Orvane folder in it.
class ManualInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture deletes folders: only ever inside the temporary home.
        ASSERT_TRUE (inTemporaryHome());
        // Deleting first keeps a file left by an earlier test or a failed run from deciding this
        // one. Creating only the documents folder leaves the manual's own two folders for
        // installIfMissing to make.
        orvaneFolder().deleteRecursively();
        orvaneFolder().getParentDirectory().createDirectory();
    }

    void TearDown() override
    {
        // TearDown runs even when an ASSERT in SetUp failed, so the guard is checked again here
        // before anything is deleted.
        if (! inTemporaryHome())
            return;
        orvaneFolder().deleteRecursively();
    }

    // isAChildOf accepts any depth below the temporary directory. A manual resolved under the real
    // home fails SetUp before any deletion.
    bool inTemporaryHome() const { return manual.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)); }
    // Two levels up from the PDF: for Documents/A/User Manuals/file.pdf this gives Documents/A,
    // the folder the fixture deletes and recreates around.
    juce::File orvaneFolder() const { return manual.getParentDirectory().getParentDirectory(); }

    static juce::MemoryBlock contentOf (const juce::File& file)
    {
        // The load's result is not checked; an unreadable file shows up as a failed comparison
        // with the embedded copy.
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }

    // Taken when each test starts: the test main has moved HOME to a temporary folder by then.
    const juce::File manual = userManual::location();
};

// Contents a manual already in place may hold, each of which installIfMissing must keep. The empty
// case shows that the file's presence, not its content, decides.
struct ExistingManual
{
    const char* what;
    const char* content;
};

const ExistingManual existingManuals[] = {
    { "edited", "%PDF-1.7 with the reader's own notes" },
    { "newer", "%PDF-1.7 manual of a newer release" },
    { "empty", "" },
};
} // namespace

TEST_F (ManualInstallTest, IsWhereTheFileMenuLooks)
{
    EXPECT_EQ (manual, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                           .getChildFile ("Orvane/User Manuals/UMA-TQ3 Manual.pdf"));
}

TEST_F (ManualInstallTest, FirstUseWritesTheManualIntoAnEmptyDocumentsFolder)
{
    ASSERT_TRUE (userManual::installIfMissing (manual));

    EXPECT_TRUE (contentOf (manual) == userManual::embeddedCopy());
    // Not executable: the desktop opens it as a document instead of running it.
    struct stat status
    {
    };
    ASSERT_EQ (stat (manual.getFullPathName().toRawUTF8(), &status), 0);
    // 0111 masks the execute bits of owner, group and others, and all three must be clear.
    EXPECT_EQ (status.st_mode & 0111, 0u);
    // Nothing else is left in the folder: no temporary file of the write.
    EXPECT_EQ (manual.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (ManualInstallTest, AnExistingManualIsLeftAlone)
{
    for (const auto& existing : existingManuals)
    {
        SCOPED_TRACE (existing.what);
        // Iterations share the folder: the directory may already exist, and replaceWithText
        // overwrites the previous case's file.
        ASSERT_TRUE (manual.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (manual.replaceWithText (existing.content));
        const auto written = manual.getLastModificationTime();

        EXPECT_TRUE (userManual::installIfMissing (manual));

        EXPECT_EQ (manual.loadFileAsString(), existing.content);
        // The modification time catches a rewrite with the same bytes, which the text check alone
        // would not.
        EXPECT_EQ (manual.getLastModificationTime(), written);
        EXPECT_EQ (manual.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
}

TEST_F (ManualInstallTest, AFolderOfTheManualsNameIsNotReplaced)
{
    ASSERT_TRUE (manual.createDirectory().wasOk());
    ASSERT_TRUE (manual.getChildFile ("keep.txt").replaceWithText ("keep"));

    // A directory at the file's own path is reported as failure, and what it holds must survive.
    EXPECT_FALSE (userManual::installIfMissing (manual));
    EXPECT_TRUE (manual.getChildFile ("keep.txt").existsAsFile());
}

TEST_F (ManualInstallTest, AFileInThePlaceOfItsFolderReportsFailure)
{
    // The folder's path is taken by a plain file, so nothing can be created beneath it, and that
    // file's text must stay as written.
    ASSERT_TRUE (orvaneFolder().replaceWithText ("in the way"));

    EXPECT_FALSE (userManual::installIfMissing (manual));
    EXPECT_EQ (orvaneFolder().loadFileAsString(), "in the way");
}

TEST_F (ManualInstallTest, ABrokenLinkInThePlaceOfItsFolderReportsFailureAndWritesNothing)
{
    const auto target = orvaneFolder().getSiblingFile ("moved manuals");
    ASSERT_TRUE (orvaneFolder().createDirectory().wasOk());
    // createSymbolicLink makes the link at its argument, pointing to the file it is called on. The
    // manual's folder thus becomes a link to a sibling that does not exist, and following it would
    // create that sibling.
    ASSERT_TRUE (target.createSymbolicLink (manual.getParentDirectory(), true));

    EXPECT_FALSE (userManual::installIfMissing (manual));
    EXPECT_FALSE (target.exists());
}

TEST_F (ManualInstallTest, AReadOnlyDocumentsFolderReportsFailure)
{
    ASSERT_TRUE (manual.getParentDirectory().createDirectory().wasOk());
    const uma::test::ReadOnlyFolder readOnly (manual.getParentDirectory().getFullPathName().toStdString());
    // Permission bits do not hold for root, so the read-only folder comes from the helper. The
    // test is skipped when the helper cannot provide one.
    if (! readOnly.holds())
        GTEST_SKIP() << "root, and no tmpfs can be mounted here to make a folder read-only";

    EXPECT_FALSE (userManual::installIfMissing (manual));
    // Failure must also leave no partial file at the manual's path.
    EXPECT_FALSE (manual.exists());
}
