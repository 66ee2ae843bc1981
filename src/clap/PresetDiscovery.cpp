/*
 * Serves the CLAP preset discovery factory. The factory offers a single provider descriptor and
 * builds a heap-allocated Provider only when asked for that descriptor's id. The Provider finds
 * itself again through providerData, and its destroy callback deletes it. Declaring registers the
 * preset file type and two locations: factory presets built into the plug-in, and the user's
 * preset folder. Metadata requests go to factory listing or to single-file reporting by location
 * kind. Every host callback runs inside refusingOnThrow, so an exception reaches the host as false
 * or nullptr.
 */
#include "clap/PresetDiscovery.h"

#include "clap/PresetLocations.h"
#include "clap/RefusingOnThrow.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PatchDocument.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace uma::clap
{
namespace
{
// The id is the plug-in's CLAP id with ".presets" appended; the factory's create callback compares
// the requested id against it.
const clapabi::PresetProviderDescriptor providerDescriptor {
    clapabi::interfaceVersion,
    UMA_CLAP_ID ".presets",
    JucePlugin_Name " presets",
    JucePlugin_Manufacturer
};

// At namespace scope, so the address each preset reports stays valid through every call.
const clapabi::UniversalPluginId pluginId { "clap", UMA_CLAP_ID };

// What one preset reports besides its name: the plug-in, its content flags and the folders
// it sits in, outermost first.
void describePreset (const clapabi::PresetMetadataReceiver& receiver, uint32_t flags, const juce::StringArray& folders)
{
    // Each preset gets the plug-in id, then one flag word, then one feature per folder, outermost
    // first.
    receiver.addPluginId (&receiver, &pluginId);
    receiver.setFlags (&receiver, flags);
    for (const auto& folder : folders)
        receiver.addFeature (&receiver, folder.toRawUTF8());
}

// Splits a path into its folders by dropping the last token, the file name: "Drums/Kick
// Punch.ut3p" gives ["Drums"], and a bare name gives none.
juce::StringArray foldersOf (const juce::String& relativePath)
{
    juce::StringArray parts;
    // Backslashes become slashes first, so paths written with either separator split the same way.
    parts.addTokens (relativePath.replaceCharacter ('\\', '/'), "/", {});
    parts.remove (parts.size() - 1);
    return parts;
}

// Each built-in preset is reported under its relative path as load key. The result is true even
// when the host stops the listing early.
bool reportFactoryPresets (const clapabi::PresetMetadataReceiver& receiver)
{
    for (std::size_t index = 0; index < numFactoryPresets; ++index)
    {
        const auto& preset = factoryPresets[index];
        // A false from beginPreset ends the listing; no preset after it is reported.
        if (! receiver.beginPreset (&receiver, presetDisplayName (factoryPresetName (preset)).toRawUTF8(), preset.relativePath))
            break;
        describePreset (receiver, clapabi::presetIsFactoryContent, foldersOf (preset.relativePath));
    }
    return true;
}

// A file location must name a readable patch in the user's preset folder, or the host gets an
// error and false. The load key is null because the location alone names the file.
bool reportUserPreset (const clapabi::PresetMetadataReceiver& receiver, const char* location)
{
    const auto file = userPresetFile (location);
    const auto document = file != juce::File() ? readPresetFile (file) : nullptr;
    // A missing or unparsable file counts as notAPatch, so both end in the same error below.
    const auto result = document != nullptr ? patch::readPresetDocument (*document).result : PatchLoadResult::notAPatch;
    // A preset saved by a newer version is still listed.
    if (result != PatchLoadResult::loaded && result != PatchLoadResult::newerVersion)
    {
        receiver.onError (&receiver, 0, "not a UMA-TQ3 preset file in the preset folder");
        return false;
    }
    // Listed with the factory location.
    if (isInFactoryFolder (file))
        return true;

    // The name is also split by foldersOf, so any folders in it become features.
    const auto presetName = presetNameOf (file);
    if (receiver.beginPreset (&receiver, presetDisplayName (presetName).toRawUTF8(), nullptr))
    {
        describePreset (receiver, clapabi::presetIsUserContent, foldersOf (presetName));
        // Milliseconds become whole seconds (12,345 ms gives 12); the creation time is passed as
        // 0.
        const auto modified = static_cast<clapabi::Timestamp> (file.getLastModificationTime().toMilliseconds() / 1000);
        receiver.setTimestamps (&receiver, 0, modified);
    }
    return true;
}

//==============================================================================================
struct Provider
{
    // Holds a reference to the host's indexer, which it uses in declare.
    explicit Provider (const clapabi::PresetIndexer& i) : indexer (i) {}

    bool declare() const
    {
        // The raw UTF-8 pointers below point into these locals, so they are valid only until
        // declare returns.
        const auto extension = presetFileExtension();
        const clapabi::PresetFiletype filetype { "UMA-TQ3 preset", "An equaliser setting of UMA-TQ3", extension.toRawUTF8() };
        const clapabi::PresetLocation factory { clapabi::presetIsFactoryContent, "Factory presets", clapabi::presetLocationPlugin, nullptr };

        // Called before the folder path is read and declared as the user location.
        ensurePresetFolder();
        const auto folder = presetFolder().getFullPathName();
        const clapabi::PresetLocation user { clapabi::presetIsUserContent, "User presets", clapabi::presetLocationFile, folder.toRawUTF8() };

        // The && chain stops at the first refusal and returns false, so later declarations are
        // skipped.
        return indexer.declareFiletype (&indexer, &filetype) && indexer.declareLocation (&indexer, &factory)
               && indexer.declareLocation (&indexer, &user);
    }

    const clapabi::PresetIndexer& indexer;
    // providerData is this, so of() recovers the Provider from any callback. The destroy callback
    // deletes the Provider that the factory allocated with new.
    clapabi::PresetProvider object {
        &providerDescriptor,
        this,
        [] (const clapabi::PresetProvider* p)
        { return refusingOnThrow (false, [&]
                                  { return of (p).declare(); }); },
        [] (const clapabi::PresetProvider* p)
        { delete &of (p); },
        [] (const clapabi::PresetProvider*, uint32_t kind, const char* location, const clapabi::PresetMetadataReceiver* receiver)
        {
            // A null receiver is refused before any work starts.
            if (receiver == nullptr)
                return false;
            return refusingOnThrow (false, [&]
                                    {
                                        if (kind == clapabi::presetLocationPlugin)
                                            return reportFactoryPresets (*receiver);
                                        // Any location kind other than plugin or file is refused.
                                        return kind == clapabi::presetLocationFile && reportUserPreset (*receiver, location); });
        },
        [] (const clapabi::PresetProvider*, const char*) -> const void*
        { return nullptr; }
    };

    // Valid only for objects made by the factory, whose providerData is their Provider.
    static Provider& of (const clapabi::PresetProvider* provider) { return *static_cast<Provider*> (provider->providerData); }
};

// Counts one provider, returns its descriptor only at index 0, and creates a Provider only for a
// non-null indexer and the matching id.
const clapabi::PresetDiscoveryFactory factory {
    [] (const clapabi::PresetDiscoveryFactory*) -> uint32_t
    { return 1; },
    [] (const clapabi::PresetDiscoveryFactory*, uint32_t index)
    { return index == 0 ? &providerDescriptor : nullptr; },
    [] (const clapabi::PresetDiscoveryFactory*, const clapabi::PresetIndexer* indexer, const char* id)
    {
        if (indexer == nullptr || id == nullptr || std::strcmp (id, providerDescriptor.id) != 0)
            return static_cast<const clapabi::PresetProvider*> (nullptr);
        // The new runs inside refusingOnThrow, so a failed allocation reaches the host as nullptr.
        return refusingOnThrow (static_cast<const clapabi::PresetProvider*> (nullptr), [&]
                                { return static_cast<const clapabi::PresetProvider*> (&(new Provider (*indexer))->object); });
    }
};
} // namespace

// The same static factory is returned on every call.
const clapabi::PresetDiscoveryFactory& presetDiscoveryFactory() noexcept { return factory; }
} // namespace uma::clap
