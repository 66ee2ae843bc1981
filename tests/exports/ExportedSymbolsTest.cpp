// Each plug-in binary's dynamic symbol table, as `nm -D --defined-only` lists it, holds its
// format's entry points and nothing else: no class of ours, no artwork, no typeinfo a host
// could bind another plug-in to, and no GNU-unique symbol ('u'), which keeps a library
// mapped after dlclose.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace uma::exporttest
{
namespace
{
struct PluginBinary
{
    const char* format;
    const char* path;
    std::set<std::string> entryPoints;
};

// ctest shows the format, not the structure's bytes.
void PrintTo (const PluginBinary& binary, std::ostream* out) { *out << binary.format; }

struct DynamicSymbols
{
    bool listed = false; // nm ran and succeeded
    std::set<std::string> names;
    std::set<std::string> uniqueNames; // type 'u'
};

DynamicSymbols definedDynamicSymbols (const std::string& path)
{
    DynamicSymbols symbols;
    const std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = popen (command.c_str(), "r");
    if (pipe == nullptr)
        return symbols;

    char line[4096];
    while (std::fgets (line, sizeof (line), pipe) != nullptr)
    {
        // "<address> <type> <name>"
        std::istringstream fields (line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
        {
            symbols.names.insert (name);
            if (type == "u")
                symbols.uniqueNames.insert (name);
        }
    }
    symbols.listed = pclose (pipe) == 0;
    return symbols;
}

class ExportedSymbols : public ::testing::TestWithParam<PluginBinary>
{
};

TEST_P (ExportedSymbols, AreOnlyTheEntryPoints)
{
    const auto& binary = GetParam();
    const auto symbols = definedDynamicSymbols (binary.path);
    if (! symbols.listed)
        GTEST_SKIP() << "nm cannot list " << binary.path;

    EXPECT_EQ (symbols.names, binary.entryPoints);
    EXPECT_TRUE (symbols.uniqueNames.empty()) << symbols.uniqueNames.size() << " GNU-unique symbols, the first "
                                              << *symbols.uniqueNames.begin();
}

INSTANTIATE_TEST_SUITE_P (
    Formats, ExportedSymbols,
    ::testing::Values (PluginBinary { "Vst2", UMA_VST2_PATH, { "VSTPluginMain", "main" } },
                       PluginBinary { "Vst3", UMA_VST3_PATH, { "GetPluginFactory", "ModuleEntry", "ModuleExit" } },
                       PluginBinary { "Lv2", UMA_LV2_PATH, { "lv2_descriptor", "lv2ui_descriptor" } },
                       PluginBinary { "Clap", UMA_CLAP_PATH, { "clap_entry" } }),
    [] (const auto& info)
    { return std::string (info.param.format); });

} // namespace
} // namespace uma::exporttest
