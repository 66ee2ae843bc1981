// The same settings and signal through each format and through the VST2
// library: the wrappers hand our float buffers and parameter values through
// unchanged, so the outputs must be equal bit for bit.

#include "FormatTest.h"

#include "ReferencePlugin.h"

namespace uma::formats
{
namespace
{
class FormatProcessingTest : public FormatTest
{
protected:
    // Settings arrive after preparing, before the first block; the reference gets
    // them at the point where they take effect in the format.
    void expectSameOutputAsVst2 (int channelCount)
    {
        auto plugin = loadFormatPlugin (GetParam().format);
        ASSERT_NE (plugin.instance, nullptr);
        ASSERT_TRUE (prepare (*plugin.instance, channelCount));
        applySettings (*plugin.instance, nonDefaultSettings());

        const auto input = testSignal (channelCount, static_cast<int> (testSampleRate), testSampleRate);
        const auto output = process (*plugin.instance, input);
        const auto reference = renderWithVst2 (nonDefaultSettings(), GetParam().settingsBeforeFirstBlock, input);

        // Guards against comparing two silences or two copies of the input.
        ASSERT_GT (largestDifference (reference, input), 0.01);
        EXPECT_EQ (largestDifference (output, reference), 0.0);
        EXPECT_EQ (plugin.instance->getLatencySamples(), vst2Latency());
    }
};

TEST_P (FormatProcessingTest, StereoEqualsTheVst2Library)
{
    expectSameOutputAsVst2 (2);
}

TEST_P (FormatProcessingTest, MonoEqualsTheVst2Library)
{
    if (! GetParam().allowsMono)
    {
        auto plugin = loadFormatPlugin (GetParam().format);
        ASSERT_NE (plugin.instance, nullptr);
        // The format must refuse the layout rather than accept and mishandle it.
        EXPECT_FALSE (prepare (*plugin.instance, 1));
        GTEST_SKIP() << GetParam().name << " has fixed stereo ports";
    }
    expectSameOutputAsVst2 (1);
}

UMA_FORMAT_TESTS (FormatProcessingTest);
} // namespace
} // namespace uma::formats
