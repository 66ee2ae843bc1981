// A host that lacks a feature the plug-in requires gets no instance, and no crash; a host
// that passes the features in other sizes than JUCE's client reads gets one.

#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <lv2/core/lv2.h>

#include <dlfcn.h>

namespace uma::lv2test
{
namespace
{
class Lv2RefusalTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE (world.plugin, nullptr) << UMA_LV2_URI << " not found in " << UMA_LV2_FOLDER; }

    PluginWorld world;
    UridMap urids;
};

TEST_F (Lv2RefusalTest, HostWithoutFeaturesGetsNoInstance)
{
    // lilv hands the plug-in an empty feature list, as lv2apply does.
    EXPECT_EQ (lilv_plugin_instantiate (world.plugin, 48000.0, nullptr), nullptr);
}

TEST_F (Lv2RefusalTest, HostWithOnlyTheUridMapGetsNoInstance)
{
    const LV2_Feature map { LV2_URID__map, &urids.mapFeatureData };
    const LV2_Feature* const features[] { &map, nullptr };
    EXPECT_EQ (lilv_plugin_instantiate (world.plugin, 48000.0, features), nullptr);
}

TEST_F (Lv2RefusalTest, HostPassingEightByteIntegerOptionsGetsAWorkingInstance)
{
    RunningPlugin plugin (world, urids, HostFeatures::IntegerOptions::eightBytes);
    ASSERT_TRUE (plugin.isValid()) << "Audacity's options are refused";

    plugin.controlPort ("meqOn") = 0.0f;
    plugin.controlPort ("eqpOn") = 0.0f;
    plugin.controlPort ("outputVol") = -20.0f;
    plugin.audioPort ("audio_in_1").assign (RunningPlugin::blockSize, 0.5f);
    plugin.run();
    // -20 dB, within the ripple of the oversampling filters' first block.
    EXPECT_NEAR (plugin.audioPort ("audio_out_1").back(), 0.05f, 0.002f);
}

TEST_F (Lv2RefusalTest, NoFeatureListAtAllGetsNoInstance)
{
    auto* path = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (world.plugin)), nullptr);
    auto* library = dlopen (path, RTLD_NOW);
    lilv_free (path);
    ASSERT_NE (library, nullptr) << dlerror();

    const auto entryPoint = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
    ASSERT_NE (entryPoint, nullptr);
    const auto* descriptor = entryPoint (0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_EQ (descriptor->instantiate (descriptor, 48000.0, UMA_LV2_FOLDER, nullptr), nullptr);
    dlclose (library);
}
} // namespace
} // namespace uma::lv2test
