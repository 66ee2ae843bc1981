// Preset files when the disk or the folder fails, and preset files that are damaged, huge or
// gone: a save that cannot be written keeps the old preset whole, and a file that cannot be
// read loads nothing and changes nothing.

#include "ScopedMount.h"
#include "processor/PluginProcessor.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"

#include <gtest/gtest.h>

using namespace uma;

namespace
{
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// A fresh preset folder with one saved preset, and a processor whose values differ from it.
class PresetFileFault : public testing::Test
{
protected:
    PresetFileFault()
    {
        presetFolder().deleteRecursively();
        ensurePresetFolder();
    }

    ~PresetFileFault() override { presetFolder().deleteRecursively(); }

    // Saves the defaults as the existing preset and leaves the processor with the input
    // level moved.
    void saveExistingPreset()
    {
        ASSERT_TRUE (writePresetFile (processor, existing));
        savedText = existing.loadFileAsString();
        processor.setParameter (inputVol, 0.8f);
    }

    // The names of the files in the preset folder, to show nothing was left behind.
    static juce::StringArray filesInPresetFolder()
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (presetFolder(), true, "*", juce::File::findFiles))
            names.add (entry.getFile().getRelativePathFrom (presetFolder()));
        names.sort (false);
        return names;
    }

    UMA_TQ3AudioProcessor processor;
    const juce::File existing = presetFileFor ("Mine\\Existing.ut3p");
    juce::String savedText;
};

TEST_F (PresetFileFault, SavingOverAPresetOnAFullDiskFailsAndKeepsTheOldPreset)
{
    const test::ScopedMount smallDisk (presetFolder().getFullPathName().toStdString(), "size=64k");
    if (! smallDisk.isMounted())
        GTEST_SKIP() << "a full disk needs a small tmpfs, which only root can mount";
    saveExistingPreset();
    ASSERT_TRUE (smallDisk.fill());

    EXPECT_FALSE (writePresetFile (processor, existing));
    EXPECT_EQ (existing.loadFileAsString(), savedText);
    EXPECT_EQ (filesInPresetFolder(), juce::StringArray ({ "Mine/Existing.ut3p", "filler" }));
}

TEST_F (PresetFileFault, SavingIntoAReadOnlyFolderFailsAndKeepsTheOldPreset)
{
    saveExistingPreset();
    const test::ReadOnlyFolder readOnly (existing.getParentDirectory().getFullPathName().toStdString());
    if (! readOnly.holds())
        GTEST_SKIP() << "root, and no tmpfs can be mounted here to make a folder read-only";

    EXPECT_FALSE (writePresetFile (processor, presetFileFor ("Mine\\New.ut3p")));
    EXPECT_FALSE (writePresetFile (processor, existing));
    EXPECT_EQ (existing.loadFileAsString(), savedText);
    EXPECT_EQ (filesInPresetFolder(), juce::StringArray ({ "Mine/Existing.ut3p" }));
}

TEST_F (PresetFileFault, AFileInThePlaceOfAFolderRefusesTheSave)
{
    ASSERT_TRUE (presetFolder().getChildFile ("Mine").replaceWithText ("in the way"));

    EXPECT_FALSE (writePresetFile (processor, existing));
    EXPECT_EQ (presetFolder().getChildFile ("Mine").loadFileAsString(), "in the way");
}

TEST_F (PresetFileFault, ABrokenLinkInThePlaceOfAFolderRefusesTheSaveAndWritesNothing)
{
    const auto target = presetFolder().getSiblingFile ("moved presets");
    ASSERT_TRUE (target.createSymbolicLink (presetFolder().getChildFile ("Mine"), true));

    EXPECT_FALSE (writePresetFile (processor, existing));
    EXPECT_FALSE (target.exists());
    EXPECT_EQ (loadPresetFile (processor, existing), PatchLoadResult::notAPatch);
}

// What may be found in a preset file besides a preset.
struct DamagedPreset
{
    const char* name;
    std::function<void (const juce::File&, const juce::String& validText)> make;
};

const DamagedPreset damagedPresets[] = {
    { "Empty", [] (const juce::File& file, const juce::String&)
      { file.replaceWithData ("", 0); } },
    { "TruncatedMidWrite",
      [] (const juce::File& file, const juce::String& text)
      { file.replaceWithText (text.substring (0, text.length() / 2)); } },
    { "Huge",
      [] (const juce::File& file, const juce::String& text)
      {
          // A valid preset padded with white space to beyond what a preset can be.
          juce::FileOutputStream out (file);
          out.setPosition (0);
          out.truncate();
          out.writeText (text, false, false, nullptr);
          const juce::String spaces = juce::String::repeatedString (" ", 4096);
          for (int i = 0; i < 300; ++i)
              out.writeText (spaces, false, false, nullptr);
      } },
    { "Binary",
      [] (const juce::File& file, const juce::String&)
      {
          juce::Random random (24);
          juce::MemoryBlock bytes (8192);
          random.fillBitsRandomly (bytes.getData(), bytes.getSize());
          file.replaceWithData (bytes.getData(), bytes.getSize());
      } },
    { "NotUtf8",
      [] (const juce::File& file, const juce::String& text)
      {
          // The same preset with a byte that is no UTF-8 (Latin-1 e acute) in an attribute.
          auto bytes = text.toStdString();
          bytes.insert (bytes.find ("presetVersion=\"") + 15, "\xe9");
          file.replaceWithData (bytes.data(), bytes.size());
      } },
    { "AFolder",
      [] (const juce::File& file, const juce::String&)
      {
          file.deleteFile();
          file.createDirectory();
      } },
    { "Vanished", [] (const juce::File& file, const juce::String&)
      { file.deleteFile(); } },
};

class DamagedPresetFile : public PresetFileFault,
                          public testing::WithParamInterface<DamagedPreset>
{
};

TEST_P (DamagedPresetFile, LoadsNothingAndChangesNothing)
{
    saveExistingPreset();
    GetParam().make (existing, savedText);
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    EXPECT_EQ (loadPresetFile (processor, existing), PatchLoadResult::notAPatch);
    EXPECT_FALSE (presetFileDiffers (processor, existing));
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (after, before);
}

INSTANTIATE_TEST_SUITE_P (Preset, DamagedPresetFile, testing::ValuesIn (damagedPresets),
                          [] (const auto& testCase)
                          { return std::string (testCase.param.name); });

TEST_F (PresetFileFault, APresetThatChangesBetweenReadsLoadsItsNewContent)
{
    saveExistingPreset();
    // Another program (or instance) saves over it while the browser still shows it.
    processor.setParameter (inputVol, 0.3f);
    ASSERT_TRUE (writePresetFile (processor, existing));
    processor.setParameter (inputVol, 0.8f);
    EXPECT_TRUE (presetFileDiffers (processor, existing));

    ASSERT_EQ (loadPresetFile (processor, existing), PatchLoadResult::loaded);
    EXPECT_FLOAT_EQ (processor.getParameter (inputVol), 0.3f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
