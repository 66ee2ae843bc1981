#include "editor/OrvaneOptionMenuTree.h"

#include "state/PresetFolder.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr juce::juce_wchar itemSeparator = '\\';

juce::String toNativeSeparators (const juce::String& path)
{
    const auto native = juce::File::getSeparatorChar();
    return path.replaceCharacter ('\\', native).replaceCharacter ('/', native);
}

// Directory listings come in no defined order on every file system; sorting by name,
// ignoring case, gives the order users know from their file manager.
bool namesInOrder (const juce::String& a, const juce::String& b)
{
    const int byName = a.compareIgnoreCase (b);
    return byName != 0 ? byName < 0 : a.compare (b) < 0;
}

void sortByName (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return namesInOrder (a.getFileName(), b.getFileName()); });
}

// Whether item path a (relative, backslash-separated) comes before b in the tree's order:
// in each folder the sub-folders first, then the files, each group sorted by name.
bool itemComesBefore (const juce::String& a, const juce::String& b)
{
    const auto partsOfA = juce::StringArray::fromTokens (a, juce::String::charToString (itemSeparator), {});
    const auto partsOfB = juce::StringArray::fromTokens (b, juce::String::charToString (itemSeparator), {});

    for (int i = 0; i < juce::jmin (partsOfA.size(), partsOfB.size()); ++i)
    {
        const bool folderInA = i < partsOfA.size() - 1;
        const bool folderInB = i < partsOfB.size() - 1;
        if (folderInA != folderInB)
            return folderInA;
        if (partsOfA[i] != partsOfB[i])
            return namesInOrder (partsOfA[i], partsOfB[i]);
    }
    return partsOfA.size() > partsOfB.size();
}

juce::Array<juce::File> listChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
{
    auto children = folder.findChildFiles (whatToLookFor, false, pattern, juce::File::FollowSymlinks::yes);
    // A backslash in a name could not be told apart from the separator of item paths, so
    // such an entry could never be found again by its path.
    children.removeIf ([] (const juce::File& child)
                       { return child.getFileName().containsChar (itemSeparator); });
    sortByName (children);
    return children;
}

// The folder's real location, so a link back to an enclosing folder is seen as a loop.
juce::String canonicalPath (const juce::File& folder)
{
    std::error_code error;
    const auto path = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    return error ? folder.getFullPathName() : juce::String (path.string());
}
} // namespace

OrvaneOptionMenuTree::OrvaneOptionMenuTree (const juce::String& name)
    : juce::Label (name, {}),
      rootFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    setEditable (false, false, false);
    setWantsKeyboardFocus (false);
}

void OrvaneOptionMenuTree::setRootFolder (const juce::String& folderPath)
{
    const auto native = toNativeSeparators (folderPath);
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
    return menus.empty() ? juce::PopupMenu() : menus.back();
}

//==============================================================================================
void OrvaneOptionMenuTree::clearScan()
{
    menus.clear();
    itemPaths.clear();
    itemNames.clear();
    nextItemId = 1;
    currentItemListed = false;
}

bool OrvaneOptionMenuTree::rebuildMenus()
{
    clearScan();
    std::vector<juce::String> openFolders;
    addFolder (rootFolder, openFolders);

    // A current item missing from the tree (deleted, say) keeps its place between the items
    // around it, so that stepping goes on to its neighbours.
    if (! currentItemListed && currentItem.isNotEmpty())
    {
        currentItemId = 0;
        while (currentItemId < itemPaths.size()
               && itemComesBefore (relativeItemPath (juce::File (itemPaths[currentItemId])), currentItem))
            ++currentItemId;
    }

    return currentItemListed;
}

int OrvaneOptionMenuTree::addFolder (const juce::File& folder, std::vector<juce::String>& openFolders)
{
    juce::PopupMenu menu;

    if (searchSubfolders)
    {
        openFolders.push_back (canonicalPath (folder));

        for (const auto& subFolder : listChildren (folder, juce::File::findDirectories, "*"))
        {
            // A link to an enclosing folder would make the tree endless.
            if (std::find (openFolders.begin(), openFolders.end(), canonicalPath (subFolder)) != openFolders.end())
                continue;

            const int subMenuIndex = addFolder (subFolder, openFolders);
            menu.addSubMenu (subFolder.getFileName(), menus[static_cast<size_t> (subMenuIndex)]);
        }

        openFolders.pop_back();
    }

    addFiles (folder, menu);
    menus.push_back (menu);
    return static_cast<int> (menus.size()) - 1;
}

void OrvaneOptionMenuTree::addFiles (const juce::File& folder, juce::PopupMenu& menu)
{
    const auto target = rootFolder.getFullPathName() + juce::File::getSeparatorString()
                        + toNativeSeparators (currentItem);

    for (const auto& file : listChildren (folder, juce::File::findFiles, filePattern))
    {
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

    if (rebuildMenus())
        setText (itemNames[currentItemId - 1], juce::dontSendNotification);
    else
        setText (uma::presetDisplayName (currentItem), juce::dontSendNotification);
}

bool OrvaneOptionMenuTree::selectListedItem (int id)
{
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
    const int lastId = nextItemId - 1;
    selectItem (currentItemId >= lastId ? 1 : currentItemId + 1);
}

void OrvaneOptionMenuTree::selectPreviousItem()
{
    // A missing current item lies just after the item whose id it holds.
    const int previousId = currentItemListed ? currentItemId - 1 : currentItemId;
    selectItem (previousId < 1 ? nextItemId - 1 : previousId);
}

//==============================================================================================
void OrvaneOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuildMenus();

    // An empty root menu is not opened at all, so nothing is chosen.
    const auto options = juce::PopupMenu::Options().withTargetComponent (this);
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
