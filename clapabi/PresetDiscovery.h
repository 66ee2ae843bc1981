// The CLAP 1.2 preset discovery factory, through which an indexer learns where a plug-in's
// presets are and what each one is, and the preset-load extension that loads one of them
// into a plug-in. Written from the format's public definition; layouts are checked below
// against the C ABI's.
#pragma once

#include "clapabi/Core.h"

namespace clapabi
{
// The factory's id, and the id of its draft that hosts before CLAP 1.2 ask for.
inline constexpr const char* presetDiscoveryFactoryId = "clap.preset-discovery-factory/2";
inline constexpr const char* presetDiscoveryFactoryDraftId = "clap.preset-discovery-factory/draft-2";

enum PresetLocationKind : uint32_t
{
    presetLocationFile = 0,   // the location is a path: a file or a folder of files
    presetLocationPlugin = 1, // the presets are inside the plug-in; no path
};

enum PresetFlags : uint32_t
{
    presetIsFactoryContent = 1u << 0,
    presetIsUserContent = 1u << 1,
    presetIsDemoContent = 1u << 2,
    presetIsFavorite = 1u << 3,
};

// Seconds since 1970; 0 when unknown.
using Timestamp = uint64_t;

// A plug-in named across formats: abi "clap" and the plug-in's CLAP id.
struct UniversalPluginId
{
    const char* abi;
    const char* id;
};

struct PresetMetadataReceiver
{
    void* receiverData;
    void (*onError) (const PresetMetadataReceiver*, int32_t osError, const char* message);
    // Starts a preset; load_key is null for a file that holds one preset. False: stop.
    bool (*beginPreset) (const PresetMetadataReceiver*, const char* name, const char* loadKey);
    void (*addPluginId) (const PresetMetadataReceiver*, const UniversalPluginId* pluginId);
    void (*setSoundpackId) (const PresetMetadataReceiver*, const char* soundpackId);
    void (*setFlags) (const PresetMetadataReceiver*, uint32_t flags);
    void (*addCreator) (const PresetMetadataReceiver*, const char* creator);
    void (*setDescription) (const PresetMetadataReceiver*, const char* description);
    void (*setTimestamps) (const PresetMetadataReceiver*, Timestamp creationTime, Timestamp modificationTime);
    void (*addFeature) (const PresetMetadataReceiver*, const char* feature);
    void (*addExtraInfo) (const PresetMetadataReceiver*, const char* key, const char* value);
};

struct PresetFiletype
{
    const char* name;
    const char* description;
    const char* fileExtension; // without the dot; empty or null: any file
};

struct PresetLocation
{
    uint32_t flags;
    const char* name;
    uint32_t kind;
    const char* location; // the path of a file location; null for the plug-in's own
};

struct PresetSoundpack
{
    uint32_t flags;
    const char* id;
    const char* name;
    const char* description;
    const char* homepageUrl;
    const char* vendor;
    const char* imagePath;
    Timestamp releaseTimestamp;
};

struct PresetProviderDescriptor
{
    Version version;
    const char* id;
    const char* name;
    const char* vendor;
};

struct PresetProvider
{
    const PresetProviderDescriptor* descriptor;
    void* providerData;
    // Declares the file types, locations and soundpacks to the indexer.
    bool (*init) (const PresetProvider*);
    void (*destroy) (const PresetProvider*);
    // Reports the presets of one location: for a file location, the path of one file in it.
    bool (*getMetadata) (const PresetProvider*, uint32_t locationKind, const char* location,
                         const PresetMetadataReceiver* receiver);
    const void* (*getExtension) (const PresetProvider*, const char* extensionId);
};

struct PresetIndexer
{
    Version version;
    const char* name;
    const char* vendor;
    const char* url;
    const char* indexerVersion;
    void* indexerData;
    bool (*declareFiletype) (const PresetIndexer*, const PresetFiletype*);
    bool (*declareLocation) (const PresetIndexer*, const PresetLocation*);
    bool (*declareSoundpack) (const PresetIndexer*, const PresetSoundpack*);
    const void* (*getExtension) (const PresetIndexer*, const char* extensionId);
};

struct PresetDiscoveryFactory
{
    uint32_t (*count) (const PresetDiscoveryFactory*);
    const PresetProviderDescriptor* (*getDescriptor) (const PresetDiscoveryFactory*, uint32_t index);
    const PresetProvider* (*create) (const PresetDiscoveryFactory*, const PresetIndexer*, const char* providerId);
};

//==============================================================================================
// Loading a preset: the plug-in's extension and the host's, under both ids.

inline constexpr const char* presetLoadId = "clap.preset-load";
inline constexpr const char* presetLoadDraftId = "clap.preset-load.draft/2";

struct PluginPresetLoad
{
    bool (*fromLocation) (const Plugin*, uint32_t locationKind, const char* location, const char* loadKey);
};

struct HostPresetLoad
{
    void (*onError) (const Host*, uint32_t locationKind, const char* location, const char* loadKey, int32_t osError,
                     const char* message);
    void (*loaded) (const Host*, uint32_t locationKind, const char* location, const char* loadKey);
};

//==============================================================================================
static_assert (sizeof (UniversalPluginId) == 16);
static_assert (sizeof (PresetMetadataReceiver) == 88 && offsetof (PresetMetadataReceiver, beginPreset) == 16
               && offsetof (PresetMetadataReceiver, addFeature) == 72);
static_assert (sizeof (PresetFiletype) == 24);
static_assert (sizeof (PresetLocation) == 32 && offsetof (PresetLocation, name) == 8 && offsetof (PresetLocation, kind) == 16
               && offsetof (PresetLocation, location) == 24);
static_assert (sizeof (PresetSoundpack) == 64 && offsetof (PresetSoundpack, releaseTimestamp) == 56);
static_assert (sizeof (PresetProviderDescriptor) == 40 && offsetof (PresetProviderDescriptor, id) == 16);
static_assert (sizeof (PresetProvider) == 48 && offsetof (PresetProvider, getMetadata) == 32);
static_assert (sizeof (PresetIndexer) == 88 && offsetof (PresetIndexer, indexerData) == 48
               && offsetof (PresetIndexer, declareFiletype) == 56);
static_assert (sizeof (PresetDiscoveryFactory) == 24);
static_assert (sizeof (PluginPresetLoad) == 8 && sizeof (HostPresetLoad) == 16);
} // namespace clapabi
