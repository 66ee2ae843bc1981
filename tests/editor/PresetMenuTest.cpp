/*
 * Tests how the preset menu builds a popup menu from the folder tree, numbers its presets, and
 * steps, chooses and marks the current preset. Sub-folders come before files at each level, and
 * ids are handed out depth-first, so presets in sub-folders come before the root files. entriesOf
 * and subMenuOf read back one level of a built juce::PopupMenu so the tests can check its text,
 * ids, ticks and sub-menus. `changes` counts label-text notifications, which separate a real
 * choice from a step or a repeated choice.
 */
#include "EditorTestSupport.h"

#include "PresetMenuFixture.h"

#include <gtest/gtest.h>

#include <vector>

using editortest::PresetMenuTree;

namespace
{
// What one entry of a popup menu shows.
struct Entry
{
    juce::String text;
    int id;
    bool ticked;
    bool isSubMenu;
};

// Iterates only the top level of `menu`; the items of a sub-menu are reached through subMenuOf.
std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.isTicked, item.subMenu != nullptr });
    }
    return entries;
}

// Returns the sub-menu of the first item titled `title`, or nullptr if there is none; the tests
// dereference the result directly.
const juce::PopupMenu* subMenuOf (const juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == title)
            return it.getItem().subMenu.get();
    return nullptr;
}

// In the example tree the sub-folder S is listed first, so its C gets id 1 and the root files A
// and B get ids 2 and 3.
TEST_F (PresetMenuTree, ExampleTreeShowsTheSubMenuFirstAndNumbersItsPresetsFirst)
{
    addExampleTree();
    menu.rebuildMenus();

    const auto root = entriesOf (menu.getRootMenu());
    ASSERT_EQ (root.size(), 3u);
    EXPECT_EQ (root[0].text, "S");
    EXPECT_TRUE (root[0].isSubMenu);
    EXPECT_EQ (root[1].text, "A.ut3p");
    EXPECT_EQ (root[1].id, 2);
    EXPECT_EQ (root[2].text, "B.ut3p");
    EXPECT_EQ (root[2].id, 3);

    const auto sub = entriesOf (*subMenuOf (menu.getRootMenu(), "S"));
    ASSERT_EQ (sub.size(), 1u);
    EXPECT_EQ (sub[0].text, "C.ut3p");
    EXPECT_EQ (sub[0].id, 1);

    // One past the last id, here 4 for three presets.
    EXPECT_EQ (menu.getNextItemId(), 4);
    // getItemName and getItemPath take a zero-based index, id minus one, and return the name
    // without its extension or the full path.
    EXPECT_EQ (menu.getItemName (0), "C");
    EXPECT_EQ (menu.getItemPath (0), folder.getChildFile ("S").getChildFile ("C.ut3p").getFullPathName());
    // Indexes out of range, at either end, give an empty string.
    EXPECT_EQ (menu.getItemName (3), "");
    EXPECT_EQ (menu.getItemPath (-1), "");
}

TEST_F (PresetMenuTree, StepsWrapAroundInBothDirections)
{
    addExampleTree();
    // setCurrentItem finds the file without an explicit rebuildMenus call.
    menu.setCurrentItem ("B.ut3p");
    ASSERT_EQ (menu.getCurrentItemId(), 3);

    // From the last id 3, "next" wraps to id 1, C in S; "previous" from 1 wraps back to 3.
    menu.selectNextItem();
    EXPECT_EQ (menu.getCurrentItemId(), 1);
    EXPECT_EQ (menu.getCurrentItem(), "S\\C.ut3p");
    EXPECT_EQ (menu.getText(), "C");

    menu.selectPreviousItem();
    EXPECT_EQ (menu.getCurrentItemId(), 3);
    EXPECT_EQ (menu.getCurrentItem(), "B.ut3p");
    EXPECT_EQ (menu.getText(), "B");

    menu.selectPreviousItem();
    EXPECT_EQ (menu.getCurrentItem(), "A.ut3p");
    // Steps never notified the label listener; only a choice from the menu does.
    EXPECT_EQ (changes.count, 0);
}

// D in S/T is numbered before C in S, and both before the root file A; inside S the sub-folder T
// comes before the file C.
TEST_F (PresetMenuTree, NestedFoldersNumberDepthFirst)
{
    addFile ("A.ut3p");
    addFile ("S/C.ut3p");
    addFile ("S/T/D.ut3p");
    menu.rebuildMenus();

    EXPECT_EQ (menu.getItemName (0), "D");
    EXPECT_EQ (menu.getItemName (1), "C");
    EXPECT_EQ (menu.getItemName (2), "A");

    const auto s = entriesOf (*subMenuOf (menu.getRootMenu(), "S"));
    ASSERT_EQ (s.size(), 2u);
    EXPECT_TRUE (s[0].isSubMenu);
    EXPECT_EQ (s[1].text, "C.ut3p");
}

TEST_F (PresetMenuTree, ChoosingASubFolderPresetStoresItsBackslashNameAndShowsItWithoutExtension)
{
    addExampleTree();
    menu.rebuildMenus();

    // Id 1 is C in sub-folder S; choosing it notifies the listener once.
    menu.menuItemChosen (1);

    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (menu.getCurrentItem(), "S\\C.ut3p");
    EXPECT_EQ (menu.getCurrentItemId(), 1);
    EXPECT_EQ (menu.getText(), "C");
}

TEST_F (PresetMenuTree, CurrentItemIsFoundAndTickedByEitherSeparator)
{
    addExampleTree();

    // Both separators find the same preset, and the stored name is always given with a backslash.
    for (const juce::String name : { "S\\C.ut3p", "S/C.ut3p" })
    {
        menu.setCurrentItem (name);
        EXPECT_EQ (menu.getCurrentItem(), "S\\C.ut3p");
        EXPECT_EQ (menu.getCurrentItemId(), 1);
        EXPECT_EQ (menu.getText(), "C");
        EXPECT_FALSE (menu.isModified());
        // The tick is on C inside S, and not on the root entry A.
        EXPECT_TRUE (entriesOf (*subMenuOf (menu.getRootMenu(), "S"))[0].ticked);
        EXPECT_FALSE (entriesOf (menu.getRootMenu())[1].ticked);
    }
}

TEST_F (PresetMenuTree, ReloadsOnlyWhenTheChoiceOrTheShownNameDiffers)
{
    addExampleTree();
    menu.rebuildMenus();

    menu.menuItemChosen (1);
    ASSERT_EQ (changes.count, 1);

    // The same preset again while its name shows unchanged: nothing to load.
    menu.menuItemChosen (1);
    EXPECT_EQ (changes.count, 1);

    // After a knob was turned the name carries the mark: choosing it reloads it.
    menu.markModified();
    // A second mark still shows a single "*".
    menu.markModified();
    EXPECT_EQ (menu.getText(), "C*");
    menu.menuItemChosen (1);
    EXPECT_EQ (changes.count, 2);
    EXPECT_EQ (menu.getText(), "C");
    EXPECT_FALSE (menu.isModified());

    // Reached by stepping, then chosen from the menu: reloaded.
    menu.selectNextItem();
    // "Next" from C, id 1, goes to A, id 2, without notifying the listener; choosing A from the
    // menu afterwards still counts as a reload.
    EXPECT_EQ (menu.getText(), "A");
    menu.menuItemChosen (2);
    EXPECT_EQ (changes.count, 3);

    // A dismissed menu changes nothing.
    menu.menuItemChosen (0);
    EXPECT_EQ (changes.count, 3);
    EXPECT_EQ (menu.getCurrentItem(), "A.ut3p");
}

// Choices are compared by the full relative name, not by the shown "X", so switching between the
// two files reloads each time.
TEST_F (PresetMenuTree, PresetsOfTheSameFileNameInDifferentFoldersEachReload)
{
    addFile ("S/X.ut3p");
    addFile ("T/X.ut3p");
    menu.rebuildMenus();

    menu.menuItemChosen (1);
    menu.menuItemChosen (2);
    menu.menuItemChosen (1);

    EXPECT_EQ (changes.count, 3);
    EXPECT_EQ (menu.getCurrentItem(), "S\\X.ut3p");
}

// Hidden files are listed; files not matching "*.ut3p", and files or folders whose names contain a
// backslash, are not. S, which holds only a text file, and Empty stay as empty sub-menus. Only
// .Hidden.ut3p and A.ut3p get ids, so the next id is 3.
TEST_F (PresetMenuTree, ListsOnlyAddressableMatchingFilesHiddenOnesIncludedAndEmptyFoldersAsEmptySubMenus)
{
    addFile ("A.ut3p");
    addFile (".Hidden.ut3p");
    addFile ("notes.txt");
    addFile ("A.ut3p.bak");
    addFile ("S/readme.txt");
    addFile ("Back\\slash.ut3p");
    addFile ("Odd\\Folder/B.ut3p");
    folder.getChildFile ("Empty").createDirectory();
    menu.rebuildMenus();

    const auto root = entriesOf (menu.getRootMenu());
    ASSERT_EQ (root.size(), 4u);
    EXPECT_EQ (root[0].text, "Empty");
    EXPECT_EQ (root[1].text, "S");
    EXPECT_EQ (root[2].text, ".Hidden.ut3p");
    EXPECT_EQ (root[3].text, "A.ut3p");
    EXPECT_EQ (subMenuOf (menu.getRootMenu(), "Empty")->getNumItems(), 0);
    EXPECT_EQ (subMenuOf (menu.getRootMenu(), "S")->getNumItems(), 0);
    EXPECT_EQ (menu.getNextItemId(), 3);
}

// With sub-folder search off, S is left out entirely, so A gets id 1.
TEST_F (PresetMenuTree, WithoutSubFolderSearchListsTheRootFilesOnly)
{
    addExampleTree();
    menu.setSearchSubfolders (false);
    menu.rebuildMenus();

    const auto root = entriesOf (menu.getRootMenu());
    ASSERT_EQ (root.size(), 2u);
    EXPECT_EQ (root[0].text, "A.ut3p");
    EXPECT_EQ (root[0].id, 1);
}

TEST_F (PresetMenuTree, AFolderLinkBackToAnEnclosingFolderIsNotFollowed)
{
    addExampleTree();
    // A link inside S that points back to the preset folder itself.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("S").getChildFile ("loop"), true));

    menu.rebuildMenus();

    // Still only the three presets, so the link was not followed.
    EXPECT_EQ (menu.getNextItemId(), 4);
}

TEST_F (PresetMenuTree, APresetMissingFromTheTreeIsShownMarkedAndStepsStillWork)
{
    addExampleTree();
    menu.setCurrentItem ("A.ut3p");

    // The folder Gone is never created, so this preset is missing from the tree.
    menu.setCurrentItem ("Gone\\Lost.old.ut3p");

    // Only the final ".ut3p" is cut off, so "Lost.old" keeps its inner dot; a missing preset
    // always shows the mark.
    EXPECT_EQ (menu.getText(), "Lost.old*");
    EXPECT_TRUE (menu.isModified());
    // Its place is before the sub-folder S, as the folder Gone sorts before S.
    EXPECT_EQ (menu.getCurrentItemId(), 0);

    // A step from the missing preset goes to the neighbour of its sorted place, here C, and clears
    // the mark.
    menu.selectNextItem();
    EXPECT_EQ (menu.getText(), "C");
    EXPECT_FALSE (menu.isModified());
}

// One case: the row's test name, the missing preset set as current, and where "next" and
// "previous" must land from it.
struct MissingItemRow
{
    const char* name;
    const char* missing;
    const char* next;
    const char* previous;
};

class MissingPresetSteps : public editortest::PresetMenuTree, public ::testing::WithParamInterface<MissingItemRow>
{
};

// Sub-folder S holds C.ut3p, the root A.ut3p, B.ut3p and D.ut3p: the ids are C, A, B, D.
TEST_P (MissingPresetSteps, StepFromAMissingPresetToTheNeighboursOfItsPlace)
{
    addExampleTree();
    addFile ("D.ut3p");
    menu.setCurrentItem (GetParam().missing);

    menu.selectNextItem();
    EXPECT_EQ (menu.getCurrentItem(), GetParam().next);

    menu.setCurrentItem (GetParam().missing);
    menu.selectPreviousItem();
    EXPECT_EQ (menu.getCurrentItem(), GetParam().previous);
}

// For example, "Bb.ut3p" sorts between the root files B and D, so "next" gives D and "previous"
// gives B; "Z.ut3p" sorts after D, so "next" wraps to C.
const MissingItemRow missingItems[] {
    { "BetweenBAndD", "Bb.ut3p", "D.ut3p", "B.ut3p" },
    { "BetweenAAndB", "A0.ut3p", "B.ut3p", "A.ut3p" },
    { "FirstOfTheRootFiles", "0.ut3p", "A.ut3p", "S\\C.ut3p" },
    { "LastOfTheRootFiles", "Z.ut3p", "S\\C.ut3p", "D.ut3p" },
    { "InTheSubFolderBeforeC", "S\\B.ut3p", "S\\C.ut3p", "D.ut3p" },
    { "InTheSubFolderAfterC", "S\\Cc.ut3p", "A.ut3p", "S\\C.ut3p" },
    { "InAFolderAfterTheSubFolder", "T\\X.ut3p", "A.ut3p", "S\\C.ut3p" },
    { "InAFolderBeforeTheSubFolder", "R\\X.ut3p", "S\\C.ut3p", "D.ut3p" },
};

// Each case's test name is its row's `name`.
INSTANTIATE_TEST_SUITE_P (PresetMenuTree, MissingPresetSteps, ::testing::ValuesIn (missingItems),
                          [] (const ::testing::TestParamInfo<MissingItemRow>& info)
                          { return std::string (info.param.name); });

TEST_F (PresetMenuTree, AfterSteppingOntoADeletedPresetTheNextStepGoesToItsNeighbour)
{
    addExampleTree();
    addFile ("D.ut3p");
    menu.setCurrentItem ("A.ut3p");
    folder.getChildFile ("B.ut3p").deleteFile();

    // The step uses the last scan and lands on B; the editor's refresh then rescans.
    menu.selectNextItem();
    ASSERT_EQ (menu.getCurrentItem(), "B.ut3p");
    // Setting the item again rescans; the missing B shows with the mark, and its place is still
    // known for the next step.
    menu.setCurrentItem ("B.ut3p");
    EXPECT_EQ (menu.getText(), "B*");

    menu.selectNextItem();
    // From the missing B, "next" goes to the following file, D.
    EXPECT_EQ (menu.getCurrentItem(), "D.ut3p");
}

TEST_F (PresetMenuTree, EmptyFolderOpensNoMenuAndStepsChangeNothing)
{
    // With an empty folder every name is missing, so it shows with the mark.
    menu.setCurrentItem ("Init.ut3p");
    EXPECT_EQ (menu.getText(), "Init*");

    menu.selectNextItem();
    menu.selectPreviousItem();
    EXPECT_EQ (menu.getCurrentItem(), "Init.ut3p");
    EXPECT_EQ (menu.getText(), "Init*");

    // No presets means no popup is opened, so no modal component appears.
    editortest::Mouse (menu).click ({ 5, 5 });
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (PresetMenuTree, ClickOpensTheTreeMenuAndDismissingItChoosesNothing)
{
    addExampleTree();
    juce::Component parent;
    // The menu must sit in a component on the desktop for its popup to be shown.
    parent.setBounds (0, 0, 400, 100);
    parent.addAndMakeVisible (menu);
    menu.setBounds (100, 5, 254, 19);
    parent.addToDesktop (0);
    parent.setVisible (true);

    editortest::Mouse (menu).click ({ 5, 5 });
    // Messages are run so the popup is actually shown before the modal count is checked.
    editortest::runPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    auto* shownMenu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (shownMenu, nullptr);
    // Saves a picture of the shown popup when a snapshot has been asked for.
    editortest::saveSnapshotIfAsked (shownMenu->createComponentSnapshot (shownMenu->getLocalBounds()), "preset_menu.png");

    juce::PopupMenu::dismissAllActiveMenus();
    editortest::runPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (changes.count, 0);
    // Dismissing chooses nothing, and no current item was ever set, so the id stays 0.
    EXPECT_EQ (menu.getCurrentItemId(), 0);
}
} // namespace
