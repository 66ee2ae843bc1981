/*
 * Tests the preset menu's file side: saving a processor's state into the preset folder, loading a
 * file back into a processor, comparing a processor with the current file, and what happens when a
 * save cannot be written. PresetFiles saves through the menu from a throwaway processor, so the
 * shared `processor` is only touched by loads and comparisons. In these tests that processor reads
 * 0.5 on inputVol until something is applied, so an unchanged 0.5 shows a refused load. FailedSave
 * builds a modified current preset and then checks that a failed save lost nothing and was
 * reported once.
 */
#include "PresetMenuFixture.h"
#include "ScopedMount.h"

#include "processor/PluginProcessor.h"
#include "state/PresetFolder.h"

#include <gtest/gtest.h>

// Warnings about deprecated declarations stay silenced for the whole file, up to the matching end
// marker after the namespace.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using editortest::PresetMenuTree;

namespace
{
// Parameter index passed to setParameter and getParameter in every test here.
constexpr int inputVol = 1;

// The preset menu with processors that load, compare and save through it.
class PresetFiles : public PresetMenuTree
{
protected:
    // A preset file written by the menu itself, holding inputVol = `level`.
    juce::File savePresetWithLevel (const juce::String& name, float level)
    {
        // A separate processor, so saving never changes the state of the fixture's `processor`
        // that the tests read back.
        UMA_TQ3AudioProcessor source;
        source.setParameter (inputVol, level);
        menu.savePreset (&source, name);
        return uma::presetFileFor (name);
    }

    UMA_TQ3AudioProcessor processor;
};

// The sub-folder New sorts before the root file A, so the new preset gets id 1 and A id 2; saving
// also clears the mark set by markModified.
TEST_F (PresetFiles, SavingIntoANewSubFolderCreatesItAndSelectsThePresetUnmarked)
{
    addFile ("A.ut3p");
    menu.markModified();

    // Backslash separates folders in menu names; the missing folders New and Deeper are created by
    // the save.
    const auto file = savePresetWithLevel ("New\\Deeper\\Warm.ut3p", 0.25f);

    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file, folder.getChildFile ("New").getChildFile ("Deeper").getChildFile ("Warm.ut3p"));
    EXPECT_EQ (menu.getCurrentItem(), "New\\Deeper\\Warm.ut3p");
    EXPECT_EQ (menu.getCurrentItemId(), 1);
    EXPECT_EQ (menu.getText(), "Warm");
    EXPECT_FALSE (menu.isModified());
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml"));
}

// A full path that lies inside the preset folder is turned back into the folder-relative backslash
// name.
TEST_F (PresetFiles, SavingUnderAFullPathInsideTheFolderShowsTheRelativeName)
{
    const auto target = folder.getChildFile ("Bass").getChildFile ("Round.ut3p");
    UMA_TQ3AudioProcessor source;

    menu.savePreset (&source, target.getFullPathName());

    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (menu.getCurrentItem(), "Bass\\Round.ut3p");
    EXPECT_EQ (menu.getText(), "Round");
}

// A preset is found both by its relative menu name and by its full path inside the folder.
TEST_F (PresetFiles, LoadingAppliesTheFileToTheProcessor)
{
    savePresetWithLevel ("S\\Warm.ut3p", 0.25f);
    const auto fullPath = uma::presetFileFor ("S\\Warm.ut3p").getFullPathName();

    EXPECT_EQ (menu.loadPreset (&processor, "S\\Warm.ut3p"), PatchLoadResult::loaded);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.25f);

    // Resets the value first, so the second load has to apply 0.25 again rather than leave it in
    // place.
    processor.setParameter (inputVol, 0.5f);
    EXPECT_EQ (menu.loadPreset (&processor, fullPath), PatchLoadResult::loaded);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.25f);
}

// A preset from a newer version is still applied, but the result tells the caller about the
// version.
TEST_F (PresetFiles, APresetOfANewerVersionIsAppliedAndReported)
{
    const auto file = savePresetWithLevel ("Future.ut3p", 0.75f);
    // Raises the version stored in the saved text, keeping everything else as written.
    file.replaceWithText (file.loadFileAsString().replace ("presetVersion=\"1.0\"", "presetVersion=\"1.1\""));

    EXPECT_EQ (menu.loadPreset (&processor, "Future.ut3p"), PatchLoadResult::newerVersion);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.75f);
}

TEST_F (PresetFiles, NothingIsLoadedFromMissingForeignOrOutsideFiles)
{
    // Cut-off XML that cannot parse as a patch.
    addFile ("Broken.ut3p", "<orvanePatch><Properties");
    // A directory whose name matches the preset pattern.
    folder.getChildFile ("Folder.ut3p").createDirectory();
    savePresetWithLevel ("Good.ut3p", 0.25f);
    const auto outside = folder.getParentDirectory().getChildFile ("Outside.ut3p");
    // A valid preset copied just outside the folder, so its refusal can only come from its
    // location.
    ASSERT_TRUE (uma::presetFileFor ("Good.ut3p").copyFileTo (outside));

    // Missing, unparsable, a directory, an empty name, two relative paths that climb out of the
    // folder, and a full path outside it.
    const juce::String refused[] = { "Missing.ut3p", "Broken.ut3p", "Folder.ut3p", "",
                                     "..\\Outside.ut3p", "S\\..\\..\\Outside.ut3p", outside.getFullPathName() };
    for (const auto& name : refused)
        EXPECT_EQ (menu.loadPreset (&processor, name), PatchLoadResult::notAPatch) << name;
    // Without a processor even a good file is refused.
    EXPECT_EQ (menu.loadPreset (nullptr, "Good.ut3p"), PatchLoadResult::notAPatch);

    // Still the untouched starting value, so none of the refused loads applied anything.
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.5f);
    // The fixture deletes only the preset folder, so the file outside it is removed here.
    outside.deleteFile();
}

TEST_F (PresetFiles, ADeletedPresetLoadsNothingAndIsShownMarkedOnTheNextRefresh)
{
    savePresetWithLevel ("A.ut3p", 0.25f);
    const auto b = savePresetWithLevel ("B.ut3p", 0.75f);
    menu.setCurrentItem ("A.ut3p");
    b.deleteFile();

    // Stepping uses the last scan, which still lists B, so the menu lands on the deleted file.
    menu.selectNextItem();
    ASSERT_EQ (menu.getCurrentItem(), "B.ut3p");
    EXPECT_EQ (menu.loadPreset (&processor, menu.getCurrentItem()), PatchLoadResult::notAPatch);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.5f);

    // Setting the item again rescans; B is no longer found, so it shows with the "*" mark.
    menu.setCurrentItem ("B.ut3p");
    EXPECT_EQ (menu.getText(), "B*");
}

TEST_F (PresetFiles, CheckModifiedMarksOnlyAFileThatDiffers)
{
    savePresetWithLevel ("A.ut3p", 0.25f);
    menu.setCurrentItem ("A.ut3p");

    // The fresh processor reads 0.5 and the file holds 0.25, so they differ and the name is
    // marked.
    menu.checkModified (&processor);
    EXPECT_EQ (menu.getText(), "A*");
    EXPECT_TRUE (menu.isModified());

    // After loading, processor and file agree, so the mark is removed.
    menu.loadPreset (&processor, "A.ut3p");
    menu.setCurrentItem ("A.ut3p");
    menu.checkModified (&processor);
    EXPECT_EQ (menu.getText(), "A");
    EXPECT_FALSE (menu.isModified());

    // With no processor to compare, the shown name is left as it was.
    menu.checkModified (nullptr);
    EXPECT_EQ (menu.getText(), "A");
}

// A leading "~" is not the home directory: it is only a folder name inside the preset tree.
TEST_F (PresetFiles, ATildeFolderIsAnOrdinaryFolderOfTheTree)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto outside = home.getChildFile ("outside.ut3p");
    ASSERT_TRUE (savePresetWithLevel ("Good.ut3p", 0.25f).copyFileTo (outside));

    // "~\outside.ut3p" is looked up inside the preset folder, where no such file exists, so the
    // copy in the home directory is not loaded.
    EXPECT_EQ (menu.loadPreset (&processor, "~\\outside.ut3p"), PatchLoadResult::notAPatch);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.5f);

    const auto written = savePresetWithLevel ("~\\written.ut3p", 0.75f);
    EXPECT_FALSE (home.getChildFile ("written.ut3p").exists());
    // The expected path is built from the folder's path string plus "/~/written.ut3p".
    EXPECT_EQ (written, juce::File (folder.getFullPathName() + "/~/written.ut3p"));
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_EQ (menu.getCurrentItem(), "~\\written.ut3p");
    EXPECT_EQ (menu.getText(), "written");

    EXPECT_EQ (menu.loadPreset (&processor, "~\\written.ut3p"), PatchLoadResult::loaded);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.75f);
    // The copy in the home directory lies outside the fixture's folder, so it is deleted here.
    outside.deleteFile();
}

TEST_F (PresetFiles, SavingNeverWritesOutsideTheFolder)
{
    addFile ("A.ut3p");
    menu.setCurrentItem ("A.ut3p");
    // Three levels above the preset folder, where "..\..\..\Escape.ut3p" would land if it were
    // followed.
    const auto documents = folder.getParentDirectory().getParentDirectory().getParentDirectory();

    // Relative paths that climb out, an absolute path outside the folder, and an empty name: none
    // of them may be written.
    for (const juce::String name : { "..\\..\\..\\Escape.ut3p", "/tmp/Escape.ut3p", "" })
        menu.savePreset (&processor, name);
    menu.savePreset (nullptr, "Unsaved.ut3p");

    EXPECT_FALSE (documents.getChildFile ("Escape.ut3p").exists());
    EXPECT_FALSE (juce::File ("/tmp/Escape.ut3p").exists());
    EXPECT_FALSE (folder.getChildFile ("Unsaved.ut3p").exists());
    // Refused saves also leave the current item as it was.
    EXPECT_EQ (menu.getCurrentItem(), "A.ut3p");
}
// A save over the current preset that cannot be written, as a user meets it: the old preset
// stays whole, the menu keeps the name with its "*" and the panels' saver reports the file
// (the editor then says so); the processor keeps its preset name.
class FailedSave : public PresetFiles
{
protected:
    // Saves Mine at 0.25, then moves the processor to 0.75 and marks the menu, so a save has real
    // changes to write. The failure callback is installed last, so `reported` collects only the
    // saves made by the test itself.
    void startWithModifiedPreset()
    {
        existing = savePresetWithLevel ("Mine.ut3p", 0.25f);
        oldText = existing.loadFileAsString();
        processor.setCurrentPresetName ("Mine.ut3p");
        processor.setParameter (inputVol, 0.75f);
        menu.setCurrentItem ("Mine.ut3p");
        menu.markModified();
        menu.onSaveFailed = [this] (const juce::File& file)
        { reported.add (file.getFullPathName()); };
    }

    // The old file text is unchanged byte for byte, and exactly one failure was reported, with the
    // path of that file.
    void expectNothingLost()
    {
        EXPECT_EQ (existing.loadFileAsString(), oldText);
        EXPECT_EQ (menu.getText(), "Mine*");
        EXPECT_TRUE (menu.isModified());
        EXPECT_EQ (reported, juce::StringArray (existing.getFullPathName()));
        EXPECT_EQ (processor.getCurrentPresetName(), "Mine.ut3p");
    }

    juce::File existing;
    juce::String oldText;
    juce::StringArray reported;
};

TEST_F (FailedSave, OnAFullDiskKeepsTheOldPresetAndTheMarkAndIsReported)
{
    // The small tmpfs is mounted over the folder before the preset is written; anything written
    // before the mount would be hidden beneath it.
    const uma::test::ScopedMount smallDisk (folder.getFullPathName().toStdString(), "size=64k");
    if (! smallDisk.isMounted())
        GTEST_SKIP() << "a full disk needs a small tmpfs, which only root can mount";
    startWithModifiedPreset();
    // The disk must really be full, otherwise a successful save would make the checks below
    // meaningless.
    ASSERT_TRUE (smallDisk.fill());

    // saverFor returns the callable the panels use to save; it is called here with the current
    // preset's name.
    menu.saverFor (processor) ("Mine.ut3p");

    expectNothingLost();
}

TEST_F (FailedSave, InAReadOnlyFolderKeepsTheOldPresetAndTheMarkAndIsReported)
{
    startWithModifiedPreset();
    // Made read-only only after Mine exists, so the file is present but cannot be replaced.
    const uma::test::ReadOnlyFolder readOnly (folder.getFullPathName().toStdString());
    if (! readOnly.holds())
        GTEST_SKIP() << "root, and no tmpfs can be mounted here to make a folder read-only";

    menu.saverFor (processor) ("Mine.ut3p");

    expectNothingLost();
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
