#pragma once

// The scan of a folder tree of files matching a pattern, in the one order every list of
// presets shows: in each folder its sub-folders first, then its files, each group sorted by
// name ignoring case. The preset menu and the command-line host both list presets from it.

#include <juce_core/juce_core.h>

#include <vector>

namespace uma
{
// Item paths use a backslash between folders whatever the platform, so a file whose name
// holds one could never be found again by its path: such entries are left out.
inline constexpr juce::juce_wchar itemPathSeparator = '\\';

struct FolderTree
{
    juce::File folder;
    std::vector<FolderTree> subFolders; // empty unless sub-folders were searched
    juce::Array<juce::File> files;
};

// Reads `root` and, when searchSubfolders, every folder below it; a link back to an enclosing
// folder is skipped, so the tree stays finite. A missing root gives an empty tree.
FolderTree scanFolderTree (const juce::File& root, const juce::String& filePattern, bool searchSubfolders);

// Every file of the tree, depth first: a folder's sub-folders (with theirs before them)
// before its own files, so the root's own files come last.
juce::Array<juce::File> filesInOrder (const FolderTree& tree);

// Whether item path a (relative, backslash-separated) comes before b in the tree's order, for a
// path that need not exist (a deleted preset keeps its place between its neighbours).
bool itemPathComesBefore (const juce::String& a, const juce::String& b);
} // namespace uma
