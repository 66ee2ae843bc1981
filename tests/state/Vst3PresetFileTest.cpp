// The factory presets as .vstpreset files: the file layout, the component's class id, the
// installation (where, idempotent, never over a user's file), and that the plug-in applies a
// file's component state as its preset menu applies the preset file.

#include "StateTestSupport.h"
#include "Vst3PresetChunks.h"
#include "state/ChunkFormat.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PatchDocument.h"
#include "state/PatchText.h"
#include "state/PresetFile.h"
#include "state/Vst3PresetFile.h"

using namespace uma;
using namespace uma::test;

namespace
{
// The release handed to every install below; a second install of the same release is what reports
// upToDate.
const juce::String release = "1.0.5";
// JUCE's component words, then "Orvn" and "Oum3".
const juce::String classId = "ABCDEF019182FAEB4F72766E4F756D33";

TEST (Vst3PresetFile, ClassIdIsJucesComponentIdOfTheManufacturerAndPluginCodes)
{
    // The id is a fixed sixteen-digit prefix followed by each four-byte code as eight uppercase,
    // zero-padded hexadecimal digits, so 1 becomes "00000001" and 0xffffffff becomes "FFFFFFFF".
    EXPECT_EQ (vst3preset::componentClassId (0x4f72766e, 0x4f756d33), classId);
    EXPECT_EQ (vst3preset::componentClassId (1, 0xffffffff), "ABCDEF019182FAEB00000001FFFFFFFF");
}

// Each name stays one folder inside the preset root, whatever it holds.
TEST (Vst3PresetFile, FolderPathIsTheVendorAndPluginNameAsOneFolderEach)
{
    struct Case
    {
        const char* vendor;
        const char* pluginName;
        const char* path;
    };
    // Path separators inside a name are dropped. A name left empty or made only of dots and spaces
    // becomes "_", and "../.." loses its slashes to become "....". So no case climbs out of, or
    // splits below, the two folders.
    for (const auto& c : { Case { "Orvane, Inc", "Orvane UMA-TQ3", "Orvane, Inc/Orvane UMA-TQ3" },
                           Case { "A/B", "C\\D", "AB/CD" },
                           Case { "..", " . ", "_/_" },
                           Case { "", "/", "_/_" },
                           Case { "../..", "x", "..../x" } })
        EXPECT_EQ (vst3preset::presetFolderPath (c.vendor, c.pluginName), c.path) << c.vendor << " " << c.pluginName;
}

TEST (Vst3PresetFile, HeaderComponentStateAndChunkListAreWhereHostsReadThem)
{
    // Fifteen bytes, exactly the text without a terminator, so every offset below is 48 plus a
    // small known number.
    const juce::MemoryBlock state ("component state", 15);
    const auto file = vst3preset::fileBytes (classId, state);

    // A 48-byte header ("VST3", a 32-bit version, the 32-digit class id and a 64-bit offset of the
    // chunk list), then the 15 state bytes, an 8-byte list header ("List" and a 32-bit entry
    // count) and one 20-byte entry ("Comp", a 64-bit offset and a 64-bit size): 91 bytes in all.
    ASSERT_EQ (file.getSize(), 48u + 15u + 8u + 20u);
    EXPECT_EQ (textAt (file, 0, 4), "VST3");
    EXPECT_EQ (littleEndian32 (file, 4), 1u);
    EXPECT_EQ (textAt (file, 8, 32), classId);
    // The header's last field points past the state to the chunk list: 48 + 15 = 63, where "List"
    // is checked next.
    EXPECT_EQ (littleEndian64 (file, 40), 48u + 15u);
    EXPECT_EQ (bytesAt (file, 48, 15), state);
    EXPECT_EQ (textAt (file, 63, 4), "List");
    EXPECT_EQ (littleEndian32 (file, 67), 1u);
    EXPECT_EQ (textAt (file, 71, 4), "Comp");
    // The single entry locates the component state at offset 48, with its size of 15 bytes.
    EXPECT_EQ (littleEndian64 (file, 75), 48u);
    EXPECT_EQ (littleEndian64 (file, 83), 15u);
}

TEST (Vst3PresetFile, AClassIdThatIsNot32HexadecimalDigitsGivesNoFile)
{
    const juce::MemoryBlock state ("x", 1);
    // An empty id, 31 digits, 33 digits, lowercase letters and a non-hexadecimal last digit each
    // yield an empty block, so only uppercase 32-digit ids make a file.
    for (const auto* id : { "", "ABCDEF019182FAEB4F72766E4F756D3", "ABCDEF019182FAEB4F72766E4F756D33A", "abcdef019182faeb4f72766e4f756d33",
                            "ABCDEF019182FAEB4F72766E4F756D3G" })
        EXPECT_TRUE (vst3preset::fileBytes (id, state).isEmpty()) << id;
}

//==============================================================================================
class Vst3PresetInstallTest : public testing::Test
{
protected:
    // Deletes the fresh parent made by getNonexistentChildFile, taking the vendor and plug-in
    // folders with it.
    ~Vst3PresetInstallTest() override { folder.getParentDirectory().deleteRecursively(); }

    FactoryPresetInstall install() const { return installFactoryPresets (folder, release, vst3preset::factoryPresetForm (classId)); }

    // "Drums/Kick Punch.ut3p" as "Drums/Kick Punch.vstpreset".
    juce::File presetFile (std::size_t index) const
    {
        return folder.getChildFile (juce::String (factoryPresets[index].relativePath).upToLastOccurrenceOf (".", false, false) + ".vstpreset");
    }

    // A new parent folder per fixture keeps each test's installs apart. The two inner folders are
    // the vendor and plug-in folders that presetFolderPath gives for the first case above.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("vst3-presets", {})
                                  .getChildFile ("Orvane, Inc")
                                  .getChildFile ("Orvane UMA-TQ3");
};

TEST_F (Vst3PresetInstallTest, EveryFactoryPresetBecomesAFileInItsFoldersSubFolder)
{
    EXPECT_EQ (install(), FactoryPresetInstall::installed);

    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        juce::MemoryBlock written;
        ASSERT_TRUE (presetFile (index).loadFileAsData (written)) << factoryPresets[index].relativePath;
        EXPECT_EQ (vst3PresetClassId (written), classId);
        EXPECT_EQ (vst3PresetComponentChunk (written), vst3preset::componentState (factoryPresets[index])) << factoryPresets[index].relativePath;
    }
    // Nothing else but the release record, and nothing beside the folder.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*.vstpreset").size(), static_cast<int> (numFactoryPresets));
    // The one extra file is the release record the installer keeps.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*").size(), static_cast<int> (numFactoryPresets) + 1);
    // The fresh parent holds only the vendor folder, so nothing is written beside it.
    EXPECT_EQ (folder.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}

TEST_F (Vst3PresetInstallTest, AUsersFileIsNeverReplacedAndASecondRunWritesNothing)
{
    // A file already at the first preset's place stands for one the user made.
    ASSERT_TRUE (presetFile (0).create().wasOk());
    ASSERT_TRUE (presetFile (0).replaceWithText ("my own preset"));

    // The run still counts as installed while leaving the user's text in place.
    EXPECT_EQ (install(), FactoryPresetInstall::installed);
    EXPECT_EQ (presetFile (0).loadFileAsString(), "my own preset");

    // With the release already recorded, a second run reports upToDate and writes nothing, not
    // even a preset file that has since gone missing.
    ASSERT_TRUE (presetFile (1).deleteFile());
    EXPECT_EQ (install(), FactoryPresetInstall::upToDate);
    EXPECT_FALSE (presetFile (1).exists());
    EXPECT_EQ (presetFile (0).loadFileAsString(), "my own preset");
}

TEST_F (Vst3PresetInstallTest, TheComponentStateNamesThePresetAsThePresetMenuDoes)
{
    const auto& preset = factoryPresets[0];
    const auto state = vst3preset::componentState (preset);
    const auto document = chunk::read (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_NE (document, nullptr);
    EXPECT_TRUE (patch::isPresetFileDocument (*document));
    // The path is "Factory\\" plus the relative path with '/' turned into '\\', so "Drums/Kick
    // Punch.ut3p" becomes "Factory\\Drums\\Kick Punch.ut3p".
    EXPECT_EQ (patch::presetPathOf (*document), "Factory\\" + juce::String (preset.relativePath).replaceCharacter ('/', '\\'));
}

//==============================================================================================
// Each factory preset, from values away from its own: the plug-in given a .vstpreset's
// component state as host state ends where its preset menu's calls for the installed file
// (name the live channel, load the file) end.
TEST (Vst3PresetState, ComponentStateChoosesEachFactoryPresetAsThePresetMenuDoes)
{
    // Installs the .ut3p factory files into the preset folder, which the test main places under a
    // temporary HOME, so the menu path below has files to load.
    ASSERT_EQ (installFactoryPresets (presetFolder(), release), FactoryPresetInstall::installed);

    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        const auto& preset = factoryPresets[index];
        UMA_TQ3AudioProcessor fromHost, fromMenu;
        // Both processors start from the same values, which differ from the defaults, so a
        // parameter that one path sets and the other leaves alone shows as a mismatch.
        for (auto* processor : { &fromHost, &fromMenu })
            for (int i = 0; i < numParameters; ++i)
                processor->setParameter (i, distinctValue (3, 1, i));

        const auto state = vst3preset::componentState (preset);
        fromHost.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

        // The menu names the live channel first and then loads the file. The host path gets only
        // the component state and must reach the same name and program.
        fromMenu.setCurrentPresetName (factoryPresetName (preset));
        ASSERT_EQ (loadPresetFile (fromMenu, presetFileFor (factoryPresetName (preset))), PatchLoadResult::loaded) << preset.relativePath;

        for (int i = 0; i < numParameters; ++i)
            EXPECT_EQ (fromHost.getParameter (i), fromMenu.getParameter (i)) << preset.relativePath << ": " << parameterIdentifier (i);
        EXPECT_EQ (fromHost.getCurrentPresetName(), fromMenu.getCurrentPresetName());
        EXPECT_EQ (fromHost.getCurrentProgram(), fromMenu.getCurrentProgram());
    }
}

TEST (Vst3PresetState, AnotherProductsPresetChangesNothing)
{
    auto document = parsePatchText (factoryPresets[0].text, factoryPresets[0].size);
    ASSERT_NE (document, nullptr);
    // Only the product id changes, so the document is otherwise a valid preset that the product
    // check alone must refuse.
    document->getChildByName (patch::propertiesTag)->setAttribute ("deviceProductID", "com.other.Product");
    // A different preset path as well, so an adopted name would show in the name check below.
    patch::setPresetPath (*document, "Factory\\Elsewhere.ut3p");
    juce::MemoryBlock state;
    chunk::write (*document, state);

    UMA_TQ3AudioProcessor processor;
    processor.setCurrentPresetName ("Mine.ut3p");
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    // Every parameter stays at its default and the name set earlier stays, showing the foreign
    // state is ignored as a whole.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (processor.getParameter (i), parameterDefault (i)) << parameterIdentifier (i);
    EXPECT_EQ (processor.getCurrentPresetName(), "Mine.ut3p");
}
} // namespace
