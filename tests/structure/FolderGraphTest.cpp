/*
 * Checks the folder-graph functions on the project's own src and tools trees, on small graphs
 * built in memory by graphOf, and on a README and a source tree written to the temporary folder.
 * The two SourceFolders tests first assert that the reader found a known edge or rule, so an empty
 * result cannot pass unnoticed. graphOf gives each edge a made-up file and include, so expected
 * report lines can be written out in full.
 */
#include "FolderGraph.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace foldergraph;

namespace
{
Graph graphOf (const std::vector<std::pair<std::string, std::string>>& edges)
{
    Graph graph;
    for (const auto& [from, to] : edges)
    {
        graph[from].emplace (to, Include { from + "/File.cpp", "#include \"" + to + "/File.h\"" });
        // Adds the target as a node, as readGraph adds every folder, so a target without a rule is
        // reported too.
        graph[to];
    }
    return graph;
}

// The folders of src/ and tools/, with the VST 2.4 headers named by their own folder.
Graph projectGraph()
{
    const fs::path project = UMA_PROJECT_FOLDER;
    // Includes starting with "pluginterfaces" count as edges to the vst2abi folder.
    return readGraph ({ project / "src", project / "tools" }, { { "pluginterfaces", "vst2abi" } });
}
} // namespace

// The folders of the product's sources form layers: no folder includes, directly or through
// others, one that includes it.
TEST (SourceFolders, IncludeNoCycle)
{
    const auto graph = projectGraph();
    // A reader that found nothing would pass any tree.
    ASSERT_TRUE (graph.count ("editor") != 0 && graph.at ("editor").count ("processor") != 0);

    const auto cycle = findCycle (graph);
    EXPECT_TRUE (cycle.empty()) << "Folders include each other:\n"
                                << describeCycle (graph, cycle);
}

// Every folder of src/ and tools/ includes only the folders the README's Architecture section
// allows it, so the README and the code state the same layers.
TEST (SourceFolders, IncludeOnlyWhatTheReadmeAllows)
{
    const auto rules = readRules (fs::path (UMA_PROJECT_FOLDER) / "README.md");
    // A reader that found no table would report every folder, not pass; this names the cause.
    ASSERT_TRUE (rules.count ("editor") != 0 && rules.count ("render") != 0) << "no table of allowed includes found";

    std::string report;
    for (const auto& breach : breaches (projectGraph(), rules))
        report += breach + "\n";
    EXPECT_EQ (report, "");
}

TEST (FolderRules, NameTheFolderPairAndTheFileOfEachBreach)
{
    auto graph = graphOf ({ { "render", "state" }, { "render", "editor" }, { "state", "parameters" } });
    graph["lonely"];
    // Nodes come out in name order. "lonely" has no rule and comes before "render", whose edge to
    // editor is outside its rule. editor and parameters have empty rules and no edges, so they add
    // no lines.
    const Rules rules { { "render", { "state", "parameters" } }, { "state", { "parameters" } }, { "editor", {} }, { "parameters", {} } };

    EXPECT_EQ (breaches (graph, rules),
               (std::vector<std::string> { "lonely has no rule in the README's table of allowed includes",
                                           "render -> editor is not allowed   (render/File.cpp: #include \"editor/File.h\")" }));
}

TEST (FolderRules, ReadFromTheArchitectureTableOnly)
{
    const auto readme = fs::temp_directory_path() / ("folder-rules-" + std::to_string (::testing::UnitTest::GetInstance()->random_seed()) + ".md");
    // Only the src and tools rows under "## Architecture" count. The rows under the other
    // headings, the header and separator rows and the docs row all drop out, and "nothing" gives t
    // an empty set.
    std::ofstream (readme) << "## Other\n| `src/a` | `b` |\n## Architecture\n| Folder | May include |\n|---|---|\n"
                              "| `src/a` | `b`, `c` |\n| `tools/t` | nothing |\n| `docs/x` | `a` |\n## Later\n| `src/z` | `a` |\n";
    const auto rules = readRules (readme);
    fs::remove (readme);

    EXPECT_EQ (rules, (Rules { { "a", { "b", "c" } }, { "t", {} } }));
}

TEST (FolderCycle, FoundDirectlyAndThroughOtherFoldersButNotInLayers)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edges;
        std::vector<std::string> cycle;
    };
    // "layers" reaches controls twice without a cycle. In "direct" the search starts at "editor",
    // first in name order, so the cycle reads editor, panels, editor. In "through a third" the
    // dead end d is skipped. In "behind a layer" the cycle starts at x, not at top.
    const Case cases[] = {
        { "layers", { { "editor", "panels" }, { "panels", "controls" }, { "editor", "controls" }, { "panels", "state" } }, {} },
        { "direct", { { "panels", "editor" }, { "editor", "panels" } }, { "editor", "panels", "editor" } },
        { "through a third", { { "a", "b" }, { "b", "c" }, { "c", "a" }, { "c", "d" } }, { "a", "b", "c", "a" } },
        { "behind a layer", { { "top", "x" }, { "x", "y" }, { "y", "x" } }, { "x", "y", "x" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (findCycle (graphOf (c.edges)), c.cycle);
    }
}

TEST (FolderCycle, DescriptionNamesEachStepAndItsInclude)
{
    const auto graph = graphOf ({ { "panels", "editor" }, { "editor", "panels" } });
    // The direct cycle editor, panels, editor gives one line per step, each with the include that
    // graphOf made for it.
    EXPECT_EQ (describeCycle (graph, findCycle (graph)),
               "editor -> panels   (editor/File.cpp: #include \"panels/File.h\")\n"
               "panels -> editor   (panels/File.cpp: #include \"editor/File.h\")\n");
}

TEST (FolderGraph, ReadsFolderIncludesOnly)
{
    const auto root = fs::temp_directory_path() / ("folder-graph-" + std::to_string (::testing::UnitTest::GetInstance()->random_seed()));
    // Clears any tree left by an earlier run with the same seed.
    fs::remove_all (root);
    fs::create_directories (root / "low");
    fs::create_directories (root / "high" / "inner");
    // low includes only its own folder and a system header, so it has no edges.
    std::ofstream (root / "low" / "Low.h") << "#pragma once\n#include \"low/Other.h\"\n#include <vector>\n";
    // Of these, only the spaced include of low makes an edge: high is the file's own folder,
    // Generated.h has no folder, and missing is not a folder of the root.
    std::ofstream (root / "high" / "inner" / "High.cpp")
        << "#include \"high/High.h\"\n#include \"Generated.h\"\n#include \"missing/File.h\"\n  #  include \"low/Low.h\"\n";
    // Not a .h or .cpp file, so its include is never read.
    std::ofstream (root / "high" / "Notes.txt") << "#include \"low/Low.h\"\n";

    const auto graph = readGraph ({ root });
    fs::remove_all (root);

    ASSERT_EQ (graph.size(), 2u);
    EXPECT_TRUE (graph.at ("low").empty());
    ASSERT_EQ (graph.at ("high").size(), 1u);
    // Files are named from the root's parent, so the path starts with the root folder's own name.
    EXPECT_EQ (graph.at ("high").at ("low").file, root.filename().string() + "/high/inner/High.cpp");
}
