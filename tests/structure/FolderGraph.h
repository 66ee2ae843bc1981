#pragma once

#include <filesystem>
#include <map>
#include <set>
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

// The folder graph of source trees: every `#include "folder/..."` line in the files below each
// root whose first component names a folder of one of the roots, or a folder that `aliases`
// maps it to (a header folder that lives elsewhere). Includes of the file's own folder and of
// generated headers (no folder) are no edges. Files are named relative to their root's parent.
Graph readGraph (const std::vector<std::filesystem::path>& roots, const std::map<std::string, std::string>& aliases = {});

// A cycle of folders, first folder repeated at the end ("a", "b", "a"); empty when the
// graph has none.
std::vector<std::string> findCycle (const Graph& graph);

// The cycle as "a -> b -> a", each step followed by the include that makes it.
std::string describeCycle (const Graph& graph, const std::vector<std::string>& cycle);

// For each folder, the folders it may include.
using Rules = std::map<std::string, std::set<std::string>>;

// The rules a README's "## Architecture" section states in its table of allowed includes:
// rows "| `src/<folder>` | `a`, `b` |" or "| `tools/<folder>` | nothing |", keyed by the
// folder's own name.
Rules readRules (const std::filesystem::path& readme);

// One line per folder without a rule and per include a rule does not allow:
// "editor -> lv2 is not allowed   (src/editor/File.cpp: #include "lv2/File.h")".
std::vector<std::string> breaches (const Graph& graph, const Rules& rules);
} // namespace foldergraph
