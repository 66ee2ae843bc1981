// What a CLAP host learns before processing: the one descriptor, the ports and their
// configurations, latency and tail, the extensions.
#include "HostedClap.h"

#include <cstring>

namespace uma::clap::test
{
namespace
{
// Exactly one descriptor must be exported, and the ASSERT stops the test before front() is read on
// an empty list. Id and version come from build-time macros, so the CLAP descriptor is checked
// against the same facts the build gives the other formats.
TEST (ClapDescriptor, NamesThePlugInFromTheSameFactsAsTheOtherFormats)
{
    claphost::ClapPlugin plugin;
    ASSERT_TRUE (plugin.load (UMA_CLAP_PATH)) << plugin.error();
    ASSERT_EQ (plugin.descriptors().size(), 1u);

    const auto& descriptor = plugin.descriptors().front();
    EXPECT_EQ (descriptor.id, UMA_CLAP_ID);
    EXPECT_EQ (descriptor.name, "Orvane UMA-TQ3");
    EXPECT_EQ (descriptor.vendor, "Orvane, Inc");
    EXPECT_EQ (descriptor.url, "https://www.example.com");
    EXPECT_EQ (descriptor.version, UMA_VERSION);
    EXPECT_EQ (descriptor.features, (std::vector<std::string> { "audio-effect", "equalizer", "stereo", "mono" }));
}

TEST (ClapDescriptor, FactoryCreatesOnlyItsOwnId)
{
    claphost::ClapPlugin plugin;
    ASSERT_TRUE (plugin.load (UMA_CLAP_PATH)) << plugin.error();
    // An unknown id must be refused before the plug-in's own id is accepted; error() explains a
    // refused create.
    EXPECT_FALSE (plugin.create ("com.example.another-plug-in"));
    EXPECT_TRUE (plugin.create (UMA_CLAP_ID)) << plugin.error();
}

TEST (ClapDescriptor, OffersTheExtensionsItImplements)
{
    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    // Each listed extension must be offered. The id is streamed into the failure message, so a
    // missing one is named.
    for (const char* id : { clapabi::paramsId, clapabi::stateId, clapabi::audioPortsId, clapabi::audioPortsConfigId,
                            clapabi::latencyId, clapabi::tailId, clapabi::guiId, clapabi::timerSupportId,
                            clapabi::posixFdSupportId })
        EXPECT_TRUE (plugin->hasExtension (id)) << id;
    // An unknown id guards against hasExtension answering true for everything.
    EXPECT_FALSE (plugin->hasExtension ("clap.no-such-extension"));
}

TEST (ClapPorts, StereoByDefaultAndMonoOnRequest)
{
    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);

    // Input and output sides are held to the same rules: one main stereo port of two channels,
    // paired in place with the port of the same id.
    for (const bool isInput : { true, false })
    {
        const auto ports = plugin->ports (isInput);
        ASSERT_EQ (ports.size(), 1u);
        EXPECT_EQ (ports[0].channelCount, 2u);
        EXPECT_EQ (ports[0].portType, "stereo");
        EXPECT_EQ (ports[0].flags & clapabi::audioPortIsMain, clapabi::audioPortIsMain);
        EXPECT_EQ (ports[0].inPlacePair, ports[0].id);
    }

    const auto configs = plugin->portsConfigs();
    ASSERT_EQ (configs.size(), 2u);
    EXPECT_EQ (configs[0].name, "Stereo");
    EXPECT_EQ (configs[0].inputChannels, 2u);
    EXPECT_EQ (configs[1].name, "Mono");
    EXPECT_EQ (configs[1].outputPortType, "mono");

    // Choosing Mono changes both sides to one channel. Id 7 is neither of the two configurations
    // and is refused.
    ASSERT_TRUE (plugin->selectPortsConfig (configs[1].id));
    EXPECT_EQ (plugin->ports (true)[0].channelCount, 1u);
    EXPECT_EQ (plugin->ports (false)[0].portType, "mono");
    EXPECT_FALSE (plugin->selectPortsConfig (7));

    // Configurations change only while the plug-in is inactive.
    ASSERT_TRUE (plugin->activate (48000.0, 1, 512));
    // Once active, the request for Stereo fails and the ports stay mono.
    EXPECT_FALSE (plugin->selectPortsConfig (configs[0].id));
    EXPECT_EQ (plugin->ports (false)[0].channelCount, 1u);
}

// Latency and tail are read after activation at 48 kHz, when a plug-in may first know them.
TEST (ClapPorts, LatencyAndTailAreZero)
{
    const auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->activate (48000.0, 1, 512));
    EXPECT_EQ (plugin->latency(), 0u);
    EXPECT_EQ (plugin->tail(), 0u);
}
} // namespace
} // namespace uma::clap::test
