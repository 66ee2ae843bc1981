#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace foldergraph
{
// One include that makes a folder depend on another: where it is written and what it names.
struct Include
{
    std::string file;
    std::string target;
};

// For each folder, the other folders it includes from, each with the first include that does.
using Graph = std::map<std::string, std::map<std::string, Include>>;

// The folder graph of a source tree: every `#include "folder/..."` line in the files below
// `root` whose first component names a folder of `root`. Includes of the file's own folder
// and of generated headers (no folder) are no edges.
Graph readGraph (const std::filesystem::path& root);

// A cycle of folders, first folder repeated at the end ("a", "b", "a"); empty when the
// graph has none.
std::vector<std::string> findCycle (const Graph& graph);

// The cycle as "a -> b -> a", each step followed by the include that makes it.
std::string describeCycle (const Graph& graph, const std::vector<std::string>& cycle);
} // namespace foldergraph
