/*
 * Collects what a preset-discovery provider reports about itself and its presets. The constructor
 * fills a C-style indexer record whose callbacks reach back into this object through its stored
 * pointer and record declared filetypes, locations and a soundpack count. `create` makes and
 * initialises one provider from the factory. `metadata` then asks that provider to crawl a
 * location into a Crawl, through a receiver whose callbacks attach each reported value to the most
 * recently begun preset.
 */
#include "claphost/PresetIndexer.h"

namespace uma::claphost
{
namespace
{
// A null C string becomes an empty string, so every text field is filled even when the provider
// passes nothing.
std::string textOf (const char* text) { return text != nullptr ? text : ""; }

PresetIndexer& indexerOf (const clapabi::PresetIndexer* indexer) { return *static_cast<PresetIndexer*> (indexer->indexerData); }

Crawl& crawlOf (const clapabi::PresetMetadataReceiver* receiver) { return *static_cast<Crawl*> (receiver->receiverData); }

// Metadata calls before any begin_preset have no preset to go to.
PresetMetadata* current (const clapabi::PresetMetadataReceiver* receiver)
{
    auto& crawl = crawlOf (receiver);
    return crawl.presets.empty() ? nullptr : &crawl.presets.back();
}

clapabi::PresetMetadataReceiver receiverFor (Crawl& crawl)
{
    // The receiver points at the caller's Crawl, so it is only usable while that Crawl is alive
    // and in place.
    return {
        &crawl,
        [] (const clapabi::PresetMetadataReceiver* r, int32_t, const char* message)
        { crawlOf (r).errors.push_back (textOf (message)); },
        [] (const clapabi::PresetMetadataReceiver* r, const char* name, const char* loadKey)
        {
            // Starting a preset appends a fresh entry; the per-preset callbacks below all write to
            // the last entry, so values reported after this call belong to this preset.
            PresetMetadata preset;
            preset.name = textOf (name);
            // A null load key leaves the field at its default rather than storing an empty string.
            if (loadKey != nullptr)
                preset.loadKey = loadKey;
            crawlOf (r).presets.push_back (preset);
            return true;
        },
        [] (const clapabi::PresetMetadataReceiver* r, const clapabi::UniversalPluginId* id)
        {
            // A plugin id is stored as "abi:id", so an abi of "a" and an id of "b" give "a:b". Ids
            // reported before any preset is begun are dropped.
            if (auto* preset = current (r); preset != nullptr && id != nullptr)
                preset->pluginIds.push_back (textOf (id->abi) + ":" + textOf (id->id));
        },
        [] (const clapabi::PresetMetadataReceiver*, const char*) {},
        [] (const clapabi::PresetMetadataReceiver* r, uint32_t flags)
        {
            if (auto* preset = current (r))
                preset->flags = flags;
        },
        [] (const clapabi::PresetMetadataReceiver*, const char*) {},
        [] (const clapabi::PresetMetadataReceiver*, const char*) {},
        [] (const clapabi::PresetMetadataReceiver* r, clapabi::Timestamp creation, clapabi::Timestamp modification)
        {
            if (auto* preset = current (r))
            {
                preset->creationTime = creation;
                preset->modificationTime = modification;
            }
        },
        [] (const clapabi::PresetMetadataReceiver* r, const char* feature)
        {
            if (auto* preset = current (r))
                preset->features.push_back (textOf (feature));
        },
        [] (const clapabi::PresetMetadataReceiver*, const char*, const char*) {}
    };
}
} // namespace

// The record stores `this` as its indexer data, so each callback reaches this instance through
// that pointer.
PresetIndexer::PresetIndexer (const void* f) : factory (static_cast<const clapabi::PresetDiscoveryFactory*> (f))
{
    object = { clapabi::interfaceVersion,
               "UMA-TQ3 test indexer",
               "Orvane",
               "https://www.example.com",
               "1.0",
               this,
               [] (const clapabi::PresetIndexer* i, const clapabi::PresetFiletype* filetype)
               {
                   // A null filetype is refused and nothing is recorded.
                   if (filetype == nullptr)
                       return false;
                   indexerOf (i).declaredFiletypes.push_back ({ textOf (filetype->name), textOf (filetype->description),
                                                                textOf (filetype->fileExtension) });
                   return true;
               },
               [] (const clapabi::PresetIndexer* i, const clapabi::PresetLocation* location)
               {
                   if (location == nullptr)
                       return false;
                   // The location path stays nullopt when the provider passes null, which keeps it
                   // distinct from an empty path.
                   DeclaredLocation declared { location->flags, textOf (location->name), location->kind, std::nullopt };
                   if (location->location != nullptr)
                       declared.location = location->location;
                   indexerOf (i).declaredLocations.push_back (declared);
                   return true;
               },
               [] (const clapabi::PresetIndexer* i, const clapabi::PresetSoundpack* soundpack)
               {
                   // Only a count of soundpacks is kept, not their contents.
                   ++indexerOf (i).declaredSoundpacks;
                   return soundpack != nullptr;
               },
               [] (const clapabi::PresetIndexer*, const char*) -> const void*
               { return nullptr; } };
}

PresetIndexer::~PresetIndexer()
{
    // The provider is destroyed only if `create` obtained one, including one whose init then
    // failed.
    if (provider != nullptr)
        provider->destroy (provider);
}

std::vector<ProviderInfo> PresetIndexer::providers() const
{
    std::vector<ProviderInfo> found;
    // The factory's count is asked again on each pass, and indices with a null descriptor are
    // skipped.
    for (uint32_t i = 0; factory != nullptr && i < factory->count (factory); ++i)
        if (const auto* descriptor = factory->getDescriptor (factory, i))
            found.push_back ({ textOf (descriptor->id), textOf (descriptor->name), textOf (descriptor->vendor) });
    return found;
}

bool PresetIndexer::create (const std::string& providerId)
{
    // Only one provider is made per indexer, so a second call returns false without asking the
    // factory.
    if (factory == nullptr || provider != nullptr)
        return false;
    provider = factory->create (factory, &object, providerId.c_str());
    // If init fails, the provider stays held, so later calls to `create` are refused.
    return provider != nullptr && provider->init (provider);
}

Crawl PresetIndexer::metadata (uint32_t locationKind, const char* location) const
{
    Crawl crawl;
    // Without a provider, an empty Crawl comes back with its accepted flag left at its default.
    if (provider == nullptr)
        return crawl;
    const auto receiver = receiverFor (crawl);
    // The provider fills the crawl through the receiver during this call. Its return value is kept
    // apart from any errors it reported.
    crawl.accepted = provider->getMetadata (provider, locationKind, location, &receiver);
    return crawl;
}
} // namespace uma::claphost
