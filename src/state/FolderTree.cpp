/*
 * Scans a folder tree into FolderTree nodes and puts items in order. scan recurses through
 * sub-folders, keeping a stack of the canonical paths of the folders it is currently inside, and
 * listChildren sorts each listing with namesInOrder. filesInOrder flattens a tree, putting
 * sub-folders ahead of a folder's own files. itemPathComesBefore applies the same folders-first,
 * by-name rule to relative item paths.
 */
#include "state/FolderTree.h"

#include <algorithm>
#include <filesystem>

namespace uma
{
namespace
{
// Directory listings come in no defined order on every file system; sorting by name,
// ignoring case, gives the order users know from their file manager.
bool namesInOrder (const juce::String& a, const juce::String& b)
{
    const int byName = a.compareIgnoreCase (b);
    // Names that differ only by case fall back to a case-sensitive compare, so the sort gets a
    // strict order and the result never depends on the listing order.
    return byName != 0 ? byName < 0 : a.compare (b) < 0;
}

void sortByName (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return namesInOrder (a.getFileName(), b.getFileName()); });
}

juce::Array<juce::File> listChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
{
    auto children = folder.findChildFiles (whatToLookFor, false, pattern, juce::File::FollowSymlinks::yes);
    children.removeIf ([] (const juce::File& child)
                       { return child.getFileName().containsChar (itemPathSeparator); });
    sortByName (children);
    return children;
}

// The folder's real location, so a link back to an enclosing folder is seen as a loop.
juce::String canonicalPath (const juce::File& folder)
{
    std::error_code error;
    const auto path = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    // If the path cannot be resolved, the path as given is compared instead.
    return error ? folder.getFullPathName() : juce::String (path.string());
}

FolderTree scan (const juce::File& folder, const juce::String& filePattern, bool searchSubfolders,
                 std::vector<juce::String>& openFolders)
{
    FolderTree tree { folder, {}, {} };

    if (searchSubfolders)
    {
        // The stack holds only the folders on the current path, and each is popped on return. A
        // folder reached through two separate links is therefore scanned under each of them.
        openFolders.push_back (canonicalPath (folder));

        for (const auto& subFolder : listChildren (folder, juce::File::findDirectories, "*"))
            if (std::find (openFolders.begin(), openFolders.end(), canonicalPath (subFolder)) == openFolders.end())
                tree.subFolders.push_back (scan (subFolder, filePattern, searchSubfolders, openFolders));

        openFolders.pop_back();
    }

    // Files are listed whether or not sub-folders were searched.
    tree.files = listChildren (folder, juce::File::findFiles, filePattern);
    return tree;
}

void addFiles (const FolderTree& tree, juce::Array<juce::File>& files)
{
    for (const auto& subFolder : tree.subFolders)
        addFiles (subFolder, files);
    files.addArray (tree.files);
}
} // namespace

FolderTree scanFolderTree (const juce::File& root, const juce::String& filePattern, bool searchSubfolders)
{
    std::vector<juce::String> openFolders;
    return scan (root, filePattern, searchSubfolders, openFolders);
}

juce::Array<juce::File> filesInOrder (const FolderTree& tree)
{
    juce::Array<juce::File> files;
    addFiles (tree, files);
    return files;
}
bool itemPathComesBefore (const juce::String& a, const juce::String& b)
{
    const auto separator = juce::String::charToString (itemPathSeparator);
    const auto partsOfA = juce::StringArray::fromTokens (a, separator, {});
    const auto partsOfB = juce::StringArray::fromTokens (b, separator, {});

    for (int i = 0; i < juce::jmin (partsOfA.size(), partsOfB.size()); ++i)
    {
        // A part counts as a folder unless it is the last part of its path. At the first index
        // where one side is a folder and the other is not, the folder wins, so "Drums\Kick" comes
        // before "Bass".
        const bool folderInA = i < partsOfA.size() - 1;
        const bool folderInB = i < partsOfB.size() - 1;
        if (folderInA != folderInB)
            return folderInA;
        if (partsOfA[i] != partsOfB[i])
            return namesInOrder (partsOfA[i], partsOfB[i]);
    }
    // This is reached only when every compared part matched and was a folder in both paths or a
    // file in both.
    return partsOfA.size() > partsOfB.size();
}
} // namespace uma
