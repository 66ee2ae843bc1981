// The shipped factory preset files: each is described, embedded unchanged, and exactly what
// the plug-in's own preset writer writes for the values it holds.

#include "FactoryPresetList.h"
#include "FactoryPresetTable.h"

#include "processor/PluginProcessor.h"
#include "state/PresetFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace uma::test;

namespace
{
// The success flag of loadFileAsData is ignored; the comparisons below decide.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

TEST (FactoryPresetFiles, EveryFileIsDescribedAndEmbeddedUnchanged)
{
    const auto folder = factorySourceFolder().getChildFile ("Factory");
    std::set<std::string> files;
    // Each key is the path relative to Factory with its five-character ".ut3p" dropped, so
    // "Sub/Name.ut3p" becomes "Sub/Name".
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.ut3p"))
        files.insert (file.getRelativePathFrom (folder).dropLastCharacters (5).toStdString());

    std::set<std::string> described;
    for (const auto& preset : describedPresets())
    {
        EXPECT_EQ (preset.problem, "") << preset.name;
        EXPECT_FALSE (preset.description.empty()) << preset.name;
        EXPECT_FALSE (preset.features.empty()) << preset.name;
        // The second member of insert's result is false when the name is already in the set.
        EXPECT_TRUE (described.insert (preset.name).second) << preset.name << " is described twice";
    }
    EXPECT_EQ (described, files);
    EXPECT_GE (files.size(), 20u);

    std::map<std::string, juce::MemoryBlock> embedded;
    for (std::size_t index = 0; index < uma::numFactoryPresets; ++index)
        embedded[uma::factoryPresets[index].relativePath] = juce::MemoryBlock (uma::factoryPresets[index].text, uma::factoryPresets[index].size);

    // The sizes are compared first, because operator[] below would insert an empty block for any
    // missing key.
    ASSERT_EQ (embedded.size(), files.size());
    for (const auto& name : files)
        EXPECT_EQ (embedded[name + ".ut3p"], bytesOf (folder.getChildFile (name + ".ut3p"))) << name;
}

TEST (FactoryPresetFiles, EachIsWhatThePluginWritesForItsValues)
{
    // A file name not yet used in the temporary folder, reused for every preset and deleted at the
    // end.
    const auto copy = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("preset", ".ut3p");

    for (const auto& preset : describedPresets())
    {
        // A new processor for each preset, so values loaded for one preset cannot carry into the
        // next.
        UMA_TQ3AudioProcessor processor;
        EXPECT_EQ (uma::loadPresetFile (processor, presetSource (preset)), PatchLoadResult::loaded) << preset.name;
        ASSERT_TRUE (uma::writePresetFile (processor, copy));
        // The comparison is byte-for-byte, so any formatting difference from the writer fails the
        // test.
        EXPECT_EQ (bytesOf (copy), bytesOf (presetSource (preset))) << preset.name;
    }
    copy.deleteFile();
}
} // namespace
