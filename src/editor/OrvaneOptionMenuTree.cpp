/*
 * Turns a folder scan into nested popup menus and flat item lists, and keeps track of one current
 * item across rescans. rebuildMenus clears the last scan and recurses through the folder tree with
 * addFolder. addFiles gives each file the next id, records its full path and name, and ticks the
 * file matching currentItem. Selecting by id, stepping and menu choices all read itemPaths and
 * itemNames at index id minus one. setCurrentItemBeforeScan only raises scanPending, and the
 * stepping methods rescan first when it is set.
 */
#include "editor/OrvaneOptionMenuTree.h"

#include "state/FolderTree.h"
#include "state/PresetFolder.h"

namespace
{
constexpr juce::juce_wchar itemSeparator = uma::itemPathSeparator;

// Maps both backslashes and slashes to the platform separator, so a stored item path such as
// "A\\b.ut3p" can be joined to a native folder path.
juce::String toNativeSeparators (const juce::String& path)
{
    const auto native = juce::File::getSeparatorChar();
    return path.replaceCharacter ('\\', native).replaceCharacter ('/', native);
}
} // namespace

OrvaneOptionMenuTree::OrvaneOptionMenuTree (const juce::String& name)
    : juce::Label (name, {}),
      rootFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    // The label only displays the item: clicks go to mouseDown, which opens the menu.
    setEditable (false, false, false);
    setWantsKeyboardFocus (false);
}

void OrvaneOptionMenuTree::setRootFolder (const juce::String& folderPath)
{
    const auto native = toNativeSeparators (folderPath);
    // A relative path gives a default File rather than one resolved against the working directory.
    rootFolder = juce::File::isAbsolutePath (native) ? juce::File (native) : juce::File();
}

void OrvaneOptionMenuTree::setSearchSubfolders (bool shouldSearchSubfolders)
{
    searchSubfolders = shouldSearchSubfolders;
}

void OrvaneOptionMenuTree::setFilePattern (const juce::String& wildcard)
{
    filePattern = wildcard;
}

juce::String OrvaneOptionMenuTree::getCurrentItem() const { return currentItem; }
int OrvaneOptionMenuTree::getCurrentItemId() const { return currentItemId; }
int OrvaneOptionMenuTree::getNextItemId() const { return nextItemId; }
juce::String OrvaneOptionMenuTree::getItemPath (int index) const { return itemPaths[index]; }
juce::String OrvaneOptionMenuTree::getItemName (int index) const { return itemNames[index]; }

juce::PopupMenu OrvaneOptionMenuTree::getRootMenu() const
{
    // addFolder pushes the root folder's menu after all of its sub-menus, so back() is the root.
    return menus.empty() ? juce::PopupMenu() : menus.back();
}

//==============================================================================================
void OrvaneOptionMenuTree::clearScan()
{
    menus.clear();
    itemPaths.clear();
    itemNames.clear();
    // Ids restart at 1 with each scan, so an id only has meaning against the latest lists.
    nextItemId = 1;
    currentItemListed = false;
}

bool OrvaneOptionMenuTree::rebuildMenus()
{
    clearScan();
    // Any scan deferred by setCurrentItemBeforeScan is satisfied by this one.
    scanPending = false;
    addFolder (uma::scanFolderTree (rootFolder, filePattern, searchSubfolders));

    // A current item missing from the tree (deleted, say) keeps its place between the items
    // around it, so that stepping goes on to its neighbours.
    if (! currentItemListed && currentItem.isNotEmpty())
    {
        // Counts the scanned items that come before the missing item. For items A, B, D (ids 1 to
        // 3) and current item C, the loop stops at index 2 (D), so currentItemId becomes 2, the id
        // of B.
        currentItemId = 0;
        while (currentItemId < itemPaths.size()
               && uma::itemPathComesBefore (relativeItemPath (juce::File (itemPaths[currentItemId])), currentItem))
            ++currentItemId;
    }

    // When the item was found, addFiles has already set currentItemId to its id.
    return currentItemListed;
}

int OrvaneOptionMenuTree::addFolder (const uma::FolderTree& tree)
{
    juce::PopupMenu menu;

    for (const auto& subFolder : tree.subFolders)
    {
        // The recursion comes first, so the sub-folder's menu is finished and stored before this
        // menu adds it. It is looked up by index, since later push_back calls may move the
        // vector's elements.
        const int subMenuIndex = addFolder (subFolder);
        menu.addSubMenu (subFolder.folder.getFileName(), menus[static_cast<size_t> (subMenuIndex)]);
    }

    addFiles (tree.files, menu);
    menus.push_back (menu);
    return static_cast<int> (menus.size()) - 1;
}

void OrvaneOptionMenuTree::addFiles (const juce::Array<juce::File>& files, juce::PopupMenu& menu)
{
    // The current item is matched as a full native path built from the root and its relative form.
    const auto target = rootFolder.getFullPathName() + juce::File::getSeparatorString()
                        + toNativeSeparators (currentItem);

    for (const auto& file : files)
    {
        // A file matches only when its full path string equals target exactly. Ids run on across
        // folders, so each item's id equals its index in itemPaths plus one.
        const bool ticked = file.getFullPathName() == target;
        if (ticked)
        {
            currentItemListed = true;
            currentItemId = nextItemId;
        }

        menu.addItem (nextItemId, file.getFileName(), true, ticked);
        itemPaths.add (file.getFullPathName());
        itemNames.add (file.getFileNameWithoutExtension());
        ++nextItemId;
    }
}

//==============================================================================================
juce::String OrvaneOptionMenuTree::relativeItemPath (const juce::File& file) const
{
    return file.getRelativePathFrom (rootFolder).replaceCharacter (juce::File::getSeparatorChar(), itemSeparator);
}

juce::File OrvaneOptionMenuTree::resolveItemFile (const juce::String& name) const
{
    return uma::fileInFolder (rootFolder, name);
}

//==============================================================================================
void OrvaneOptionMenuTree::setCurrentItem (const juce::String& relativePath)
{
    currentItem = relativePath.replaceCharacter ('/', itemSeparator);

    // A true result means currentItemId is at least 1, so the name lookup is in range.
    if (rebuildMenus())
        setText (itemNames[currentItemId - 1], juce::dontSendNotification);
    else
        setText (uma::presetDisplayName (currentItem), juce::dontSendNotification);
}

void OrvaneOptionMenuTree::setCurrentItemBeforeScan (const juce::String& relativePath)
{
    currentItem = relativePath.replaceCharacter ('/', itemSeparator);
    setText (uma::presetDisplayName (currentItem), juce::dontSendNotification);
    // The folder is not read here. The first step, menu or setCurrentItem does the scan.
    scanPending = true;
}

bool OrvaneOptionMenuTree::selectListedItem (int id)
{
    // When no items were found, nextItemId is 1, so every id is rejected.
    if (id <= 0 || id > nextItemId - 1 || itemPaths.isEmpty())
        return false;

    currentItemId = id;
    currentItem = relativeItemPath (juce::File (itemPaths[id - 1]));
    currentItemListed = true;
    setText (itemNames[id - 1], juce::dontSendNotification);
    return true;
}

void OrvaneOptionMenuTree::selectItem (int id)
{
    selectListedItem (id);
}

void OrvaneOptionMenuTree::selectNextItem()
{
    if (scanPending)
        rebuildMenus();
    const int lastId = nextItemId - 1;
    // With 3 items, id 3 wraps to 1. A current id of 0 goes to 1. With no items, lastId is 0 and
    // the call to id 1 is rejected.
    selectItem (currentItemId >= lastId ? 1 : currentItemId + 1);
}

void OrvaneOptionMenuTree::selectPreviousItem()
{
    if (scanPending)
        rebuildMenus();
    // A missing current item lies just after the item whose id it holds.
    const int previousId = currentItemListed ? currentItemId - 1 : currentItemId;
    // For a listed current id 1, previousId is 0, which wraps to the last id, nextItemId - 1.
    selectItem (previousId < 1 ? nextItemId - 1 : previousId);
}

//==============================================================================================
void OrvaneOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuildMenus();

    // An empty root menu is not opened at all, so nothing is chosen.
    const auto options = juce::PopupMenu::Options().withTargetComponent (this);
    // The menu closes after this call returns. The SafePointer turns a choice made after the label
    // is deleted into nothing.
    getRootMenu().showMenuAsync (options, [safeThis = juce::Component::SafePointer<OrvaneOptionMenuTree> (this)] (int id)
                                 {
        if (safeThis != nullptr)
            safeThis->menuItemChosen (id); });
}

void OrvaneOptionMenuTree::menuItemChosen (int id)
{
    // Ids beyond the lists can only come from a menu built before a later rescan.
    if (id <= 0 || id > itemPaths.size())
        return;

    currentItemId = id;
    currentItem = relativeItemPath (juce::File (itemPaths[id - 1]));
    currentItemListed = true;
    const auto name = itemNames[id - 1];

    // A new choice calls the listeners directly, because the text may already equal the name. A
    // repeated choice goes through setText, which notifies only when the text actually changes.
    if (currentItem != lastChosenItem)
    {
        callChangeListeners();
        lastChosenItem = currentItem;
        setText (name, juce::dontSendNotification);
    }
    else
    {
        setText (name, juce::sendNotification);
    }
}
