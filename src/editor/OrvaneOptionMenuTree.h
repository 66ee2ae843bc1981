#pragma once

#include "state/FolderTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A text label that, when clicked, shows a folder tree of files matching a pattern as nested
// popup menus (each sub-folder a sub-menu, each file an item, the current item ticked) and
// keeps the choice. Items are named by their path relative to the root folder, with a
// backslash between folders ("Vocals\\Bright.ut3p") whatever the platform's separator, so
// names move between platforms; only file-system access uses the native form.
//
// Ids follow the scan's order (uma::scanFolderTree): depth first, a sub-folder's items before
// those of the folder holding it, so the root's own items come last; in every menu the
// sub-folders come first, then the files, each group sorted by name.
class OrvaneOptionMenuTree : public juce::Label
{
public:
    explicit OrvaneOptionMenuTree (const juce::String& name);

    // The folder whose tree is shown; either separator is accepted.
    virtual void setRootFolder (const juce::String& folderPath);
    // Selects the item with this relative path (either separator) after a fresh scan; an
    // item that is not in the tree is shown by its file name without extension.
    virtual void setCurrentItem (const juce::String& relativePath);
    // Shows the item with this relative path by its file name without extension, and leaves
    // the scan to whatever first needs the tree: stepping, the menu, or setCurrentItem.
    void setCurrentItemBeforeScan (const juce::String& relativePath);
    // Selects the item with this id from the last scan; ids outside 1 .. getNextItemId() - 1
    // are ignored.
    virtual void selectItem (int id);
    virtual void setSearchSubfolders (bool shouldSearchSubfolders);
    virtual void setFilePattern (const juce::String& wildcard);
    // Relative path of the current item, extension included, backslash-separated.
    virtual juce::String getCurrentItem() const;
    // 0 until an item has been selected or found. For a current item that the last scan did
    // not find, the id of the item just before its place in the tree (0 when none is).
    virtual int getCurrentItemId() const;
    // Full native path / file name without extension of item id index + 1; empty when out of range.
    virtual juce::String getItemPath (int index) const;
    virtual juce::String getItemName (int index) const;
    // One more than the number of items found by the last scan.
    virtual int getNextItemId() const;
    // Step through the items of the last scan, wrapping around at both ends; from a current
    // item missing from the tree to the items on either side of its place.
    virtual void selectNextItem();
    virtual void selectPreviousItem();

    // What choosing item `id` from the shown menu does; 0 or less means it was dismissed.
    // A different item than the last one chosen notifies the listeners; choosing the last one
    // again notifies them only when the shown text differs from its name.
    virtual void menuItemChosen (int id);

    // Scans the root folder into the menus and item lists; returns whether the current item
    // was found (it is then ticked and its id becomes current).
    bool rebuildMenus();

    // The root folder's menu from the last scan (empty before one).
    juce::PopupMenu getRootMenu() const;

    // Scans and shows the tree menu below the label.
    void mouseDown (const juce::MouseEvent& e) override;

protected:
    // The file a name stands for: a path relative to the root folder, or a full path inside
    // it, each component a literal name (uma::fileInFolder). Names that would leave the root
    // folder give a default File, so nothing outside the tree is read or written.
    juce::File resolveItemFile (const juce::String& name) const;
    // The backslash-form path of a file inside the root folder.
    juce::String relativeItemPath (const juce::File& file) const;
    // Whether the current item was found by the last scan or selected from its lists.
    bool isCurrentItemListed() const noexcept { return currentItemListed; }
    // selectItem's work; returns whether an item was selected.
    bool selectListedItem (int id);

private:
    // Fills the menu of a scanned folder (after those of its sub-folders) and returns its index.
    int addFolder (const uma::FolderTree& tree);
    void addFiles (const juce::Array<juce::File>& files, juce::PopupMenu& menu);
    void clearScan();

    std::vector<juce::PopupMenu> menus;
    int nextItemId = 1;
    juce::StringArray itemPaths;
    juce::StringArray itemNames;
    juce::File rootFolder;
    juce::String lastChosenItem;
    juce::String currentItem;
    int currentItemId = 0;
    juce::String filePattern { "*" };
    bool searchSubfolders = true;
    bool currentItemListed = false;
    bool scanPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneOptionMenuTree)
};
