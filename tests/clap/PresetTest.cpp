// Presets through CLAP: the preset discovery factory as an indexer sees it (provider, file
// type, locations, each location's metadata) and the preset-load extension, which sets the
// values the preset file holds, as the preset menu does; hostile locations change nothing.

#include "FactoryPresetTable.h"
#include "HostedClap.h"
#include "clap/ParameterFacts.h"
#include "claphost/PresetIndexer.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PatchDocument.h"
#include "state/PatchText.h"
#include "state/PresetFolder.h"

#include <map>
#include <set>

namespace uma::clap::test
{
namespace
{
// Every preset the indexer reports must name exactly this one plug-in id.
const std::string pluginId = std::string ("clap:") + UMA_CLAP_ID;

// A well-formed patch document whose product id names another product, used to show that a
// parseable file is still refused when it isn't this plug-in's.
const char* const anotherProductsPreset = "<orvanePatch><Properties deviceProductID=\"com.other\"><Value property=\"inputVol\">1</Value></Properties></orvanePatch>";

// "Drums/Kick Punch.ut3p" gives "Drums". With no '/', find returns npos and substr(0, npos)
// returns the whole string.
std::string folderOf (const std::string& relativePath) { return relativePath.substr (0, relativePath.find ('/')); }

// "Drums/Kick Punch.ut3p" is "Kick Punch".
std::string nameOf (const std::string& relativePath)
{
    // With no '/', rfind returns npos and npos + 1 wraps to 0, so the name starts at the
    // beginning. The length is the dot's position minus the start.
    const auto start = relativePath.rfind ('/') + 1;
    return relativePath.substr (start, relativePath.rfind ('.') - start);
}

// A user preset: a factory preset's text in a sub-folder of the preset folder.
juce::File writeUserPreset (const juce::String& relativeName, const FactoryPreset& from)
{
    // EXPECT rather than ASSERT, since the function returns a value. A failure is recorded, and
    // the caller goes on with a file that may not have been written.
    const auto file = presetFolder().getChildFile (relativeName);
    EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    EXPECT_TRUE (file.replaceWithData (from.text, from.size));
    return file;
}

// Each test gets a plug-in, an indexer over its preset discovery factory, and the single provider
// already created, so tests only crawl.
class ClapPresetDiscovery : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
        // The indexer works on a factory obtained from the plug-in. Members are destroyed in
        // reverse order, so the indexer goes before the plug-in.
        indexer = std::make_unique<claphost::PresetIndexer> (plugin->factory (clapabi::presetDiscoveryFactoryId));
        const auto providers = indexer->providers();
        ASSERT_EQ (providers.size(), 1u);
        ASSERT_TRUE (indexer->create (providers.front().id));
    }

    std::unique_ptr<claphost::ClapPlugin> plugin;
    std::unique_ptr<claphost::PresetIndexer> indexer;
};

TEST_F (ClapPresetDiscovery, FactoryIsOfferedUnderTheIdAndItsDraftsId)
{
    EXPECT_NE (plugin->factory (clapabi::presetDiscoveryFactoryId), nullptr);
    // The draft id gives back the same factory pointer; an id with another version suffix gives
    // null.
    EXPECT_EQ (plugin->factory (clapabi::presetDiscoveryFactoryDraftId), plugin->factory (clapabi::presetDiscoveryFactoryId));
    EXPECT_EQ (plugin->factory ("clap.preset-discovery-factory/1"), nullptr);
    EXPECT_EQ (indexer->providers().front().vendor, plugin->descriptors().front().vendor);
}

TEST_F (ClapPresetDiscovery, ProviderDeclaresThePresetFileTypeTheFactoryPresetsAndTheUsersFolder)
{
    ASSERT_EQ (indexer->filetypes().size(), 1u);
    EXPECT_EQ (indexer->filetypes().front().extension, "ut3p");
    // The provider declares no soundpacks.
    EXPECT_EQ (indexer->soundpacks(), 0);

    // Order is fixed: the presets inside the library come first as a plug-in location with no
    // path, and the user folder comes second as a file location.
    ASSERT_EQ (indexer->locations().size(), 2u);
    const auto& factory = indexer->locations()[0];
    EXPECT_EQ (factory.kind, clapabi::presetLocationPlugin);
    EXPECT_EQ (factory.flags, clapabi::presetIsFactoryContent);
    EXPECT_FALSE (factory.location.has_value());

    const auto& user = indexer->locations()[1];
    EXPECT_EQ (user.kind, clapabi::presetLocationFile);
    EXPECT_EQ (user.flags, clapabi::presetIsUserContent);
    ASSERT_TRUE (user.location.has_value());
    EXPECT_EQ (*user.location, presetFolder().getFullPathName().toStdString());
    EXPECT_TRUE (presetFolder().isDirectory());
}

TEST_F (ClapPresetDiscovery, FactoryLocationListsEveryFactoryPresetByNameWithItsFolder)
{
    // The factory location is crawled with a null location, since its presets live inside the
    // library.
    const auto crawl = indexer->metadata (clapabi::presetLocationPlugin, nullptr);
    ASSERT_TRUE (crawl.accepted);
    EXPECT_TRUE (crawl.errors.empty());
    // The crawl keeps table order, so result i matches factoryPresets[i]. The load key is the
    // relative path, which loadPreset takes back.
    ASSERT_EQ (crawl.presets.size(), numFactoryPresets);

    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        const std::string relativePath = factoryPresets[index].relativePath;
        const auto& preset = crawl.presets[index];
        ASSERT_TRUE (preset.loadKey.has_value());
        EXPECT_EQ (*preset.loadKey, relativePath);
        EXPECT_EQ (preset.name, nameOf (relativePath));
        EXPECT_EQ (preset.pluginIds, std::vector<std::string> { pluginId });
        EXPECT_EQ (preset.flags, clapabi::presetIsFactoryContent);
        // A factory preset's only feature is its folder, "Drums" for "Drums/Kick Punch.ut3p".
        EXPECT_EQ (preset.features, std::vector<std::string> { folderOf (relativePath) });
    }
    EXPECT_EQ (crawl.presets.front().name, "Bass Clean-Up");
}

TEST_F (ClapPresetDiscovery, AUserPresetFileReportsItsNameFoldersAndModificationTime)
{
    // Nested folders below the preset folder become features, outermost first, and the file name
    // without its extension becomes the name.
    const auto file = writeUserPreset ("My Mixes/Vocals/Lead Air.ut3p", factoryPresets[0]);

    const auto crawl = indexer->metadata (clapabi::presetLocationFile, file.getFullPathName().toRawUTF8());
    ASSERT_TRUE (crawl.accepted);
    ASSERT_EQ (crawl.presets.size(), 1u);
    const auto& preset = crawl.presets.front();
    EXPECT_EQ (preset.name, "Lead Air");
    // User presets carry no load key; a host loads them by their path.
    EXPECT_FALSE (preset.loadKey.has_value());
    EXPECT_EQ (preset.pluginIds, std::vector<std::string> { pluginId });
    EXPECT_EQ (preset.flags, clapabi::presetIsUserContent);
    EXPECT_EQ (preset.features, (std::vector<std::string> { "My Mixes", "Vocals" }));
    // Seconds, truncated from milliseconds by integer division.
    EXPECT_EQ (preset.modificationTime, static_cast<uint64_t> (file.getLastModificationTime().toMilliseconds() / 1000));
}

// The factory folder's files are the factory location's presets: listed there once.
TEST_F (ClapPresetDiscovery, InstalledFactoryFilesAreNotListedAgainAsUserPresets)
{
    // Any result but failed will do, including an install that had already happened.
    ASSERT_NE (installFactoryPresetsOnce(), FactoryPresetInstall::failed);
    const auto file = presetFolder().getChildFile (factoryFolderName).getChildFile (factoryPresets[0].relativePath);
    ASSERT_TRUE (file.existsAsFile());

    const auto crawl = indexer->metadata (clapabi::presetLocationFile, file.getFullPathName().toRawUTF8());
    EXPECT_TRUE (crawl.accepted);
    // The location is accepted yet lists nothing, unlike the locations below, which are not
    // accepted at all.
    EXPECT_TRUE (crawl.presets.empty());
}

TEST_F (ClapPresetDiscovery, LocationsThatNameNoPresetFileOfTheFolderAreRefused)
{
    writeUserPreset ("Mine.ut3p", factoryPresets[0]);
    const auto notAPreset = presetFolder().getChildFile ("Notes.ut3p");
    ASSERT_TRUE (notAPreset.replaceWithText ("just text"));
    const auto otherProduct = presetFolder().getChildFile ("Other.ut3p");
    ASSERT_TRUE (otherProduct.replaceWithText (anotherProductsPreset));
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("outside", ".ut3p");
    ASSERT_TRUE (outside.replaceWithData (factoryPresets[0].text, factoryPresets[0].size));
    const auto folder = presetFolder().getFullPathName();

    // Each of these is refused: a file outside the folder, a path leaving it through "..", a
    // missing file, a bare relative name, the folder itself, a non-patch text, another product's
    // patch, a path with a "." component even though it reaches a real preset, and an empty
    // location passed as null.
    for (const auto& location : { outside.getFullPathName(), folder + "/../Elsewhere.ut3p", folder + "/Missing.ut3p", juce::String ("Mine.ut3p"),
                                  folder, notAPreset.getFullPathName(), otherProduct.getFullPathName(), folder + "/./Mine.ut3p", juce::String() })
    {
        const auto crawl = indexer->metadata (clapabi::presetLocationFile, location.isEmpty() ? nullptr : location.toRawUTF8());
        EXPECT_FALSE (crawl.accepted) << location;
        EXPECT_TRUE (crawl.presets.empty()) << location;
    }
    // 7 is not a location kind the factory knows.
    EXPECT_FALSE (indexer->metadata (7, nullptr).accepted);
    outside.deleteFile();
}

//==============================================================================================
class ClapPresetLoad : public testing::Test
{
protected:
    // Both the final and the draft preset-load extension ids must be present. SetUp moves the
    // values away from every preset, then drops output events and clears request counters, so
    // tests count only what they do themselves.
    void SetUp() override
    {
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->hasExtension (clapabi::presetLoadId));
        ASSERT_TRUE (plugin->hasExtension (clapabi::presetLoadDraftId));
        // Away from every preset, so that each value a preset sets shows.
        plugin->flush (eventsFor (*plugin, nonDefaultSettings()));
        plugin->takeOutputEvents();
        plugin->clearRequests();
    }

    // A parameter that reports no value appears as -1000 rather than being left out of the map.
    std::map<clapabi::Id, double> values() const
    {
        std::map<clapabi::Id, double> result;
        for (const auto& parameter : plugin->parameters())
            result[parameter.id] = plugin->value (parameter.id).value_or (-1000.0);
        return result;
    }

    // What the preset menu sets from this preset text: each value the document holds, over
    // the values before.
    std::map<clapabi::Id, double> valuesAfterPreset (const FactoryPreset& preset) const
    {
        // Starting from the current values means parameters the preset doesn't hold keep them: a
        // preset sets only what its file holds.
        auto result = values();
        const auto document = parsePatchText (preset.text, preset.size);
        for (const auto& value : patch::readPresetDocument (*document).values)
            result[parameterId (value.index)] = hostValueOf (value.index, value.value);
        return result;
    }

    std::unique_ptr<claphost::ClapPlugin> plugin;
};

TEST_F (ClapPresetLoad, EachFactoryPresetSetsTheValuesOfItsFileAndTellsTheHost)
{
    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        const auto& preset = factoryPresets[index];
        // Each preset starts from the same non-default values, so values left over from the
        // previous load can't make a comparison pass.
        plugin->flush (eventsFor (*plugin, nonDefaultSettings()));
        const auto expected = valuesAfterPreset (preset);
        // Counters are cleared after the flush and the expectation, so the request counts below
        // come from the load alone.
        plugin->clearRequests();

        ASSERT_TRUE (plugin->loadPreset (clapabi::presetLocationPlugin, nullptr, preset.relativePath)) << preset.relativePath;
        EXPECT_EQ (values(), expected) << preset.relativePath;

        const auto requests = plugin->requests();
        EXPECT_EQ (requests.presetsLoaded, 1);
        // Exactly one load reported, at least one rescan request, and no call made from the wrong
        // thread.
        EXPECT_GE (requests.rescans, 1);
        EXPECT_EQ (requests.wrongThreadCalls, 0);
        // An empty flush gives the plug-in a chance to hand out pending output events; none may
        // come from the load.
        plugin->flush ({});
        EXPECT_TRUE (plugin->takeOutputEvents().empty()) << "a host's own load is not reported back as edits";
    }
}

TEST_F (ClapPresetLoad, AUserPresetFileLoadsAsTheFactoryPresetOfTheSameText)
{
    const auto& preset = factoryPresets[numFactoryPresets - 1];
    const auto file = writeUserPreset ("Mine/Copy.ut3p", preset);
    const auto expected = valuesAfterPreset (preset);

    ASSERT_TRUE (plugin->loadPreset (clapabi::presetLocationFile, file.getFullPathName().toRawUTF8(), nullptr));
    EXPECT_EQ (values(), expected);
    EXPECT_EQ (plugin->requests().presetsLoaded, 1);
}

TEST_F (ClapPresetLoad, LocationsThatNameNoPresetChangeNothing)
{
    writeUserPreset ("Mine.ut3p", factoryPresets[0]);
    const auto otherProduct = presetFolder().getChildFile ("Other.ut3p");
    ASSERT_TRUE (otherProduct.replaceWithText (anotherProductsPreset));
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("outside", ".ut3p");
    ASSERT_TRUE (outside.replaceWithData (factoryPresets[0].text, factoryPresets[0].size));
    const auto folder = presetFolder().getFullPathName();
    const auto before = values();
    // The saved state is compared too, which catches changes that don't show as parameter values.
    const auto stateBefore = plugin->saveState();

    // An empty location string is passed as null.
    struct Location
    {
        uint32_t kind;
        juce::String location;
        const char* loadKey;
    };
    // Ten locations here plus the two raw byte paths below make the twelve load errors expected at
    // the end.
    for (const auto& hostile : { Location { clapabi::presetLocationFile, outside.getFullPathName(), nullptr },
                                 Location { clapabi::presetLocationFile, folder + "/../" + outside.getFileName(), nullptr },
                                 Location { clapabi::presetLocationFile, folder + "/Missing.ut3p", nullptr },
                                 Location { clapabi::presetLocationFile, "Mine.ut3p", nullptr },
                                 Location { clapabi::presetLocationFile, otherProduct.getFullPathName(), nullptr },
                                 Location { clapabi::presetLocationFile, {}, nullptr },
                                 Location { clapabi::presetLocationPlugin, {}, "Drums/Missing.ut3p" },
                                 Location { clapabi::presetLocationPlugin, {}, "../Drums/Kick Punch.ut3p" },
                                 Location { clapabi::presetLocationPlugin, {}, nullptr },
                                 Location { 7, {}, "Drums/Kick Punch.ut3p" } })
    {
        EXPECT_FALSE (plugin->loadPreset (hostile.kind, hostile.location.isEmpty() ? nullptr : hostile.location.toRawUTF8(), hostile.loadKey))
            << hostile.location << " " << (hostile.loadKey != nullptr ? hostile.loadKey : "");
    }
    // Bytes that are not strict UTF-8: an overlong zero, which JUCE's conversion miscounts and
    // writes past the string it makes (found by a fuzz target), and an overlong '/'.
    for (const auto& raw : { folder.toStdString() + "/Mine\xc0\x80.ut3p", folder.toStdString() + "\xc0\xaf"
                                                                                                 "Mine.ut3p" })
        EXPECT_FALSE (plugin->loadPreset (clapabi::presetLocationFile, raw.c_str(), nullptr)) << raw;
    // After every refused load, values, state and the loaded count are as before, and each refusal
    // counted as a load error.
    EXPECT_EQ (values(), before);
    EXPECT_EQ (plugin->saveState(), stateBefore);
    EXPECT_EQ (plugin->requests().presetsLoaded, 0);
    EXPECT_EQ (plugin->requests().presetLoadErrors, 12);
    outside.deleteFile();
}
} // namespace
} // namespace uma::clap::test
