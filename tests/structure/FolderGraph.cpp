#include "FolderGraph.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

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

void addIncludes (Graph& graph, const fs::path& root, const std::string& folder, const fs::path& file)
{
    static const std::regex includeLine { R"(^\s*#\s*include\s*"([^"/]+)/[^"]+")" };

    std::ifstream in (file);
    std::string line;
    std::smatch match;
    while (std::getline (in, line))
    {
        if (! std::regex_search (line, match, includeLine))
            continue;
        const auto target = match[1].str();
        if (target == folder || ! fs::is_directory (root / target))
            continue;

        graph[folder].emplace (target, Include { fs::relative (file, root.parent_path()).generic_string(), match[0].str() });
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
        if (const auto onPath = std::find (path.begin(), path.end(), folder); onPath != path.end())
        {
            std::vector<std::string> cycle (onPath, path.end());
            cycle.push_back (folder);
            return cycle;
        }
        if (finished.count (folder) != 0)
            return {};

        path.push_back (folder);
        if (const auto edges = graph.find (folder); edges != graph.end())
            for (const auto& [target, include] : edges->second)
                if (auto cycle = from (target); ! cycle.empty())
                    return cycle;
        path.pop_back();
        finished.insert (folder);
        return {};
    }
};
} // namespace

Graph readGraph (const fs::path& root)
{
    Graph graph;
    for (const auto& folder : fs::directory_iterator (root))
    {
        if (! folder.is_directory())
            continue;
        const auto name = folder.path().filename().string();
        graph[name];
        for (const auto& entry : fs::recursive_directory_iterator (folder.path()))
            if (entry.is_regular_file() && isSourceFile (entry.path()))
                addIncludes (graph, root, name, entry.path());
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
    for (size_t i = 0; i + 1 < cycle.size(); ++i)
    {
        const auto& include = graph.at (cycle[i]).at (cycle[i + 1]);
        text += cycle[i] + " -> " + cycle[i + 1] + "   (" + include.file + ": " + include.target + ")\n";
    }
    return text;
}
} // namespace foldergraph
