// The indexer side of CLAP preset discovery, for the tests: it takes a library's preset
// discovery factory, creates a provider with an indexer object of its own, records what the
// provider declares (file types, locations, soundpacks) and collects the metadata of a
// location in plain C++.
//
//   uma::claphost::PresetIndexer indexer (plugin.factory (clapabi::presetDiscoveryFactoryId));
//   indexer.create (indexer.providers().front().id);
//   for (const auto& location : indexer.locations()) ...
//   const auto crawl = indexer.metadata (clapabi::presetLocationPlugin, nullptr);

#pragma once

#include "clapabi/PresetDiscovery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uma::claphost
{
struct ProviderInfo
{
    std::string id, name, vendor;
};

struct DeclaredFiletype
{
    std::string name, description, extension;
};

struct DeclaredLocation
{
    uint32_t flags = 0;
    std::string name;
    uint32_t kind = 0;
    std::optional<std::string> location;
};

struct PresetMetadata
{
    std::string name;
    std::optional<std::string> loadKey;
    std::vector<std::string> pluginIds; // "abi:id"
    uint32_t flags = 0;
    std::vector<std::string> features;
    uint64_t creationTime = 0, modificationTime = 0;
};

// What get_metadata gave for one location.
struct Crawl
{
    bool accepted = false;
    std::vector<PresetMetadata> presets;
    std::vector<std::string> errors;
};

class PresetIndexer
{
public:
    // `factory`: the library's preset discovery factory (nullptr gives no providers).
    explicit PresetIndexer (const void* factory);
    ~PresetIndexer();
    PresetIndexer (const PresetIndexer&) = delete;
    PresetIndexer& operator= (const PresetIndexer&) = delete;

    std::vector<ProviderInfo> providers() const;

    // Creates the provider with this id and lets it declare; false when either fails.
    bool create (const std::string& providerId);

    const std::vector<DeclaredFiletype>& filetypes() const { return declaredFiletypes; }
    const std::vector<DeclaredLocation>& locations() const { return declaredLocations; }
    int soundpacks() const { return declaredSoundpacks; }

    // The provider's metadata of a location: a file's path for file locations.
    Crawl metadata (uint32_t locationKind, const char* location) const;

private:
    const clapabi::PresetDiscoveryFactory* factory;
    const clapabi::PresetProvider* provider = nullptr;
    clapabi::PresetIndexer object {};
    std::vector<DeclaredFiletype> declaredFiletypes;
    std::vector<DeclaredLocation> declaredLocations;
    int declaredSoundpacks = 0;
};
} // namespace uma::claphost
