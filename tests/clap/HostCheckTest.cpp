// The test host against a CLAP plug-in that nobody here wrote (ZamEQ2 from Debian's
// zam-plugins), so that the host and our library cannot agree on a wrong layout.
#include "claphost/ClapPlugin.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace uma::clap::test
{
namespace
{
// If the file is missing, SetUp skips each test instead of failing it, so machines without the
// package still pass.
constexpr const char* zamEq2Path = "/usr/lib/clap/ZamEQ2.clap";

class ClapHostAgainstZamEq2 : public testing::Test
{
protected:
    // Google Test builds a new fixture for each test, so each one loads the library and creates
    // the first descriptor's plug-in afresh.
    void SetUp() override
    {
        if (! std::filesystem::exists (zamEq2Path))
            GTEST_SKIP() << zamEq2Path << " is missing: install zam-plugins to check the test host";
        ASSERT_TRUE (plugin.load (zamEq2Path)) << plugin.error();
        ASSERT_FALSE (plugin.descriptors().empty());
        ASSERT_TRUE (plugin.create (plugin.descriptors().front().id)) << plugin.error();
    }

    claphost::ClapPlugin plugin;
};

// Names, ranges and counts are the values that plug-in publishes. Any mismatch points at how the
// host reads the descriptor and parameter structures, since the other side was built elsewhere.
TEST_F (ClapHostAgainstZamEq2, ReadsItsDescriptorAndParameters)
{
    const auto& descriptor = plugin.descriptors().front();
    EXPECT_EQ (descriptor.id, "com.zamaudio.ZamEQ2");
    EXPECT_EQ (descriptor.name, "ZamEQ2");
    EXPECT_EQ (descriptor.vendor, "Damien Zammit");
    EXPECT_EQ (descriptor.features, (std::vector<std::string> { "audio-effect", "equalizer", "mono" }));

    const auto parameters = plugin.parameters();
    ASSERT_EQ (parameters.size(), 12u);
    EXPECT_EQ (parameters[0].name, "Boost/Cut 1");
    EXPECT_EQ (parameters[0].minimum, -50.0);
    EXPECT_EQ (parameters[0].maximum, 20.0);
    EXPECT_EQ (parameters[2].name, "Frequency 1");
    EXPECT_EQ (parameters[2].defaultValue, 500.0);
    EXPECT_EQ (parameters[10].name, "Master Gain");
    EXPECT_EQ (parameters[11].flags & clapabi::paramIsStepped, clapabi::paramIsStepped);
    // Every parameter must report its default before any event, which checks the host's value
    // query against the parameter info.
    for (const auto& parameter : parameters)
        EXPECT_EQ (plugin.value (parameter.id), parameter.defaultValue) << parameter.name;

    const auto input = plugin.ports (true);
    ASSERT_EQ (input.size(), 1u);
    EXPECT_EQ (input[0].channelCount, 1u);
    EXPECT_EQ (input[0].flags & clapabi::audioPortIsMain, clapabi::audioPortIsMain);
}

TEST_F (ClapHostAgainstZamEq2, ItsEventsSetValuesAndItsOutputFollows)
{
    // Index 10 is the master gain, as the previous test checks by name.
    const auto masterGain = plugin.parameters().at (10).id;
    ASSERT_TRUE (plugin.activate (48000.0, 1, 512));

    // A constant input of 0.25 makes the gain show up as a plain ratio of output to input.
    claphost::Channels input (1, std::vector<float> (512, 0.25f)), output (1, std::vector<float> (512));
    ASSERT_EQ (plugin.process (input, output, 512), clapabi::processContinue);
    // The event at frame 0 carries 12.0 in the parameter's own units, dB for this gain.
    ASSERT_EQ (plugin.process (input, output, 512, { { clapabi::eventParamValue, 0, masterGain, 12.0 } }),
               clapabi::processContinue);
    EXPECT_EQ (plugin.value (masterGain), 12.0);

    // The event's value, read at its offset in the event, reached the processing: +12 dB.
    ASSERT_EQ (plugin.process (input, output, 512), clapabi::processContinue);
    // The check comes from the block after the event, at sample 500, so any smoothing has settled.
    // 10^(12/20) ≈ 3.981, so the output should be about 0.995.
    EXPECT_NEAR (output[0][500], 0.25f * 3.981f, 0.01f);
}
} // namespace
} // namespace uma::clap::test
