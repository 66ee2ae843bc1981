/*
 * Builds a folder-level include graph of source trees, then checks it for cycles and against a
 * README table of allowed includes. readGraph first gathers every include prefix it will
 * recognise: the aliases, then each root's direct subfolders. It then scans every .h and .cpp file
 * below each subfolder, and addIncludes turns each quoted include whose first component is a known
 * other folder into an edge. findCycle runs one depth-first CycleSearch over all folders in name
 * order, sharing its finished set across starts. describeCycle and breaches only read the graph;
 * breaches also needs the Rules that readRules parses from the README's Architecture section.
 */
#include "FolderGraph.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace foldergraph
{
namespace
{
bool isSourceFile (const fs::path& file)
{
    const auto extension = file.extension().string();
    return extension == ".h" || extension == ".cpp";
}

void addIncludes (Graph& graph, const std::map<std::string, std::string>& folders, const fs::path& root,
                  const std::string& folder, const fs::path& file)
{
    // Matches a quoted include with at least one '/', capturing the first component. Angle-bracket
    // includes and bare names such as "Generated.h" never match, and spaces before and after '#'
    // are allowed.
    static const std::regex includeLine { R"(^\s*#\s*include\s*"([^"/]+)/[^"]+")" };

    std::ifstream in (file);
    std::string line;
    std::smatch match;
    while (std::getline (in, line))
    {
        if (! std::regex_search (line, match, includeLine))
            continue;
        const auto found = folders.find (match[1].str());
        // An unknown first component, or the file's own folder, makes no edge.
        if (found == folders.end() || found->second == folder)
            continue;

        // emplace keeps the first include seen for a folder pair and ignores later ones. The file
        // is named from the root's parent, as in "src/editor/File.cpp".
        graph[folder].emplace (found->second,
                               Include { fs::relative (file, root.parent_path()).generic_string(), match[0].str() });
    }
}

// Depth-first search that keeps the folders on the current path; a folder met again while
// on the path closes a cycle.
struct CycleSearch
{
    const Graph& graph;
    std::set<std::string> finished;
    std::vector<std::string> path;

    std::vector<std::string> from (const std::string& folder)
    {
        // Meeting a folder already on the path closes a cycle: with path top, x, y and an edge
        // from y to x, the result is x, y, x.
        if (const auto onPath = std::find (path.begin(), path.end(), folder); onPath != path.end())
        {
            std::vector<std::string> cycle (onPath, path.end());
            cycle.push_back (folder);
            return cycle;
        }
        // A finished folder was fully explored without a cycle, so starting from it again cannot
        // find one.
        if (finished.count (folder) != 0)
            return {};

        path.push_back (folder);
        if (const auto edges = graph.find (folder); edges != graph.end())
            for (const auto& [target, include] : edges->second)
                if (auto cycle = from (target); ! cycle.empty())
                    return cycle;
        // Reached only when no edge led to a cycle; when a cycle is found the path is left as it
        // is, because the search ends there.
        path.pop_back();
        finished.insert (folder);
        return {};
    }
};
} // namespace

Graph readGraph (const std::vector<fs::path>& roots, const std::map<std::string, std::string>& aliases)
{
    // Every name an include may start with, and the folder it stands for.
    std::map<std::string, std::string> folders = aliases;
    // Aliases go in first, so a real folder with the same name overrides an alias.
    for (const auto& root : roots)
        for (const auto& folder : fs::directory_iterator (root))
            if (folder.is_directory())
                folders[folder.path().filename().string()] = folder.path().filename().string();

    Graph graph;
    for (const auto& root : roots)
        for (const auto& folder : fs::directory_iterator (root))
        {
            if (! folder.is_directory())
                continue;
            const auto name = folder.path().filename().string();
            // Registers the folder even when it includes nothing, so breaches can still report it.
            // A folder name found under two roots shares one node.
            graph[name];
            for (const auto& entry : fs::recursive_directory_iterator (folder.path()))
                if (entry.is_regular_file() && isSourceFile (entry.path()))
                    addIncludes (graph, folders, root, name, entry.path());
        }
    return graph;
}

std::vector<std::string> findCycle (const Graph& graph)
{
    CycleSearch search { graph, {}, {} };
    for (const auto& [folder, edges] : graph)
        if (auto cycle = search.from (folder); ! cycle.empty())
            return cycle;
    return {};
}

std::string describeCycle (const Graph& graph, const std::vector<std::string>& cycle)
{
    std::string text;
    // Pairs each step with the next, so an empty cycle gives an empty text. at() expects every
    // step to be an edge, which holds for a cycle from findCycle.
    for (size_t i = 0; i + 1 < cycle.size(); ++i)
    {
        const auto& include = graph.at (cycle[i]).at (cycle[i + 1]);
        text += cycle[i] + " -> " + cycle[i + 1] + "   (" + include.file + ": " + include.target + ")\n";
    }
    return text;
}
Rules readRules (const fs::path& readme)
{
    // The row must fill the whole line. Its first cell holds a backticked src/ or tools/ path,
    // keyed by the rest of that path. Its second cell holds the allowed names in backticks. Header
    // rows and other prefixes fail to match.
    static const std::regex ruleRow { R"(^\|\s*`(?:src|tools)/([^`]+)`\s*\|([^|]*)\|\s*$)" };
    static const std::regex quotedName { "`([^`]+)`" };

    std::ifstream in (readme);
    std::string line;
    bool inArchitecture = false;
    Rules rules;
    while (std::getline (in, line))
    {
        // Any "## " heading ends or starts the section. "### " subheadings do not match the
        // prefix, so they stay inside it.
        if (line.rfind ("## ", 0) == 0)
            inArchitecture = line == "## Architecture";

        std::smatch row;
        if (! inArchitecture || ! std::regex_match (line, row, ruleRow))
            continue;

        // Created even when the cell has no backticked name, so "nothing" gives a rule that allows
        // no folder. Repeated rows for the same folder merge.
        auto& allowed = rules[row[1].str()];
        const auto cell = row[2].str();
        for (auto name = std::sregex_iterator (cell.begin(), cell.end(), quotedName); name != std::sregex_iterator(); ++name)
            allowed.insert ((*name)[1].str());
    }
    return rules;
}

std::vector<std::string> breaches (const Graph& graph, const Rules& rules)
{
    std::vector<std::string> found;
    for (const auto& [folder, edges] : graph)
    {
        const auto rule = rules.find (folder);
        // A folder without a rule gets one line, and its edges are not checked.
        if (rule == rules.end())
        {
            found.push_back (folder + " has no rule in the README's table of allowed includes");
            continue;
        }
        for (const auto& [target, include] : edges)
            if (rule->second.count (target) == 0)
                found.push_back (folder + " -> " + target + " is not allowed   (" + include.file + ": " + include.target + ")");
    }
    return found;
}
} // namespace foldergraph
