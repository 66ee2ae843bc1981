// Presets by name in LV2 hosts' own preset lists: the twelve programs in order with their
// names, and every factory preset under its folder and name, setting the values the
// plug-in's preset menu sets from its file.

#include "Lv2TestHost.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace uma::lv2test
{
namespace
{
const std::string pluginUri = UMA_LV2_URI;

// Each factory preset file by its label ("Drums / Kick Punch").
std::map<std::string, std::filesystem::path> factoryPresetFiles()
{
    std::map<std::string, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator (UMA_FACTORY_PRESETS))
        if (entry.path().extension() == ".ut3p")
            files[entry.path().parent_path().filename().string() + " / " + entry.path().stem().string()] = entry.path();
    return files;
}

// A preset file's values as the preset menu applies them: a switch on for "true", a
// selector's position counted from 0, the rest normalised.
std::map<std::string, float> valuesOfFile (const std::filesystem::path& file)
{
    std::ifstream stream (file);
    std::stringstream text;
    text << stream.rdbuf();
    const auto content = text.str();

    std::map<std::string, float> values;
    const std::regex element (R"re(<Value property="(\w+)" type="(\w+)">([^<]*)</Value>)re");
    for (auto match = std::sregex_iterator (content.begin(), content.end(), element); match != std::sregex_iterator(); ++match)
    {
        const auto identifier = (*match)[1].str();
        const auto valueText = (*match)[3].str();
        const int index = parameterIndexOf (identifier);
        const int positions = selectorPositions (index);
        if ((*match)[2].str() == "boolean")
            values[identifier] = valueText == "true" ? 1.0f : 0.0f;
        else if (positions > 0)
            values[identifier] = std::stof (valueText) / static_cast<float> (positions - 1);
        else
            values[identifier] = std::stof (valueText);
    }
    return values;
}

class Lv2Presets : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE (world.plugin, nullptr); }

    PluginWorld world;
    UridMap urids;
};

TEST_F (Lv2Presets, TheProgramsComeInOrderWithTheirNumbersAndNames)
{
    for (int program = 1; program <= 12; ++program)
    {
        char number[3];
        std::snprintf (number, sizeof (number), "%02d", program);
        EXPECT_EQ (world.presetLabel (pluginUri + ":preset" + number), std::string ("Program ") + number + ": Init");
    }
}

TEST_F (Lv2Presets, EveryFactoryPresetIsListedByFolderAndName)
{
    std::set<std::string> labels;
    for (const auto& uri : world.presetUris())
        labels.insert (world.presetLabel (uri));

    const auto files = factoryPresetFiles();
    EXPECT_EQ (files.size(), 24u);
    for (const auto& [label, file] : files)
        EXPECT_EQ (labels.count (label), 1u) << label;
    EXPECT_EQ (labels.size(), files.size() + 12);
}

TEST_F (Lv2Presets, AFactoryPresetSetsTheValuesOfItsFile)
{
    const auto files = factoryPresetFiles();
    for (const auto& uri : world.presetUris())
    {
        const auto label = world.presetLabel (uri);
        const auto file = files.find (label);
        if (file == files.end())
            continue;

        SCOPED_TRACE (label);
        RunningPlugin plugin (world, urids);
        ASSERT_TRUE (plugin.applyPreset (uri));
        plugin.queuePatchGet();
        const auto reported = plugin.run();

        const auto expected = valuesOfFile (file->second);
        EXPECT_EQ (expected.size(), static_cast<size_t> (numParameters));
        for (const auto& [identifier, value] : expected)
        {
            ASSERT_EQ (reported.count (identifier), 1u) << identifier;
            EXPECT_EQ (reported.at (identifier), value) << identifier;
        }
    }
}
} // namespace
} // namespace uma::lv2test
