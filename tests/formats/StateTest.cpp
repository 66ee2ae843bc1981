// State saved through each format restores the same state and sound in a fresh
// instance, and the same values as the VST2 library's chunk of the same settings.

#include "FormatTest.h"

#include "ReferencePlugin.h"

namespace uma::formats
{
namespace
{
class FormatStateTest : public FormatTest
{
protected:
    // State of an instance that has the non-default settings.
    juce::MemoryBlock savedStateWithSettings()
    {
        auto plugin = loadFormatPlugin (GetParam().format);
        if (plugin.instance == nullptr)
            return {};
        EXPECT_TRUE (prepare (*plugin.instance, 2));
        applySettings (*plugin.instance, nonDefaultSettings());
        deliverSettings (*plugin.instance);
        EXPECT_EQ (parameterValues (*plugin.instance), valuesAfter (nonDefaultSettings()));
        return saveState (*plugin.instance);
    }
};

TEST_P (FormatStateTest, FreshInstanceRestoresTheStateAndTheSound)
{
    const auto& traits = GetParam();
    auto original = loadFormatPlugin (traits.format);
    ASSERT_NE (original.instance, nullptr);
    ASSERT_TRUE (prepare (*original.instance, 2));
    applySettings (*original.instance, nonDefaultSettings());
    deliverSettings (*original.instance);
    EXPECT_EQ (parameterValues (*original.instance), valuesAfter (nonDefaultSettings()));
    const auto state = saveState (*original.instance);
    ASSERT_GT (state.getSize(), 0u);

    auto restored = loadFormatPlugin (traits.format);
    ASSERT_NE (restored.instance, nullptr);
    restored.instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // The plug-in holds exactly what was saved: programs, both channels, preset names.
    EXPECT_TRUE (saveState (*restored.instance) == state);

    // Preparing again starts the original as a restored instance starts.
    original.instance->releaseResources();
    ASSERT_TRUE (prepare (*original.instance, 2));
    ASSERT_TRUE (prepare (*restored.instance, 2));
    const auto input = testSignal (2, static_cast<int> (testSampleRate) / 4, testSampleRate);
    const auto restoredOutput = process (*restored.instance, input);
    EXPECT_EQ (largestDifference (restoredOutput, process (*original.instance, input)), 0.0);
    EXPECT_EQ (largestDifference (restoredOutput, renderWithVst2 (nonDefaultSettings(), traits.restoredStateArrives, input)),
               0.0);
}

TEST_P (FormatStateTest, HostSeesTheValuesTheVst2ChunkRestores)
{
    const auto& traits = GetParam();
    if (! traits.hostSeesRestoredValues)
        GTEST_SKIP() << traits.name << " host keeps its defaults after a state restore: the plug-in does not "
                                       "report restored values to listeners, and the LV2 client sends values only for reported changes";

    const auto state = savedStateWithSettings();
    ASSERT_GT (state.getSize(), 0u);

    auto restored = loadFormatPlugin (traits.format);
    ASSERT_NE (restored.instance, nullptr);
    restored.instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_TRUE (prepare (*restored.instance, 2));
    deliverSettings (*restored.instance);

    const auto fromVst2Chunk = vst2ValuesFromChunk (vst2BankChunk (nonDefaultSettings()));
    EXPECT_EQ (fromVst2Chunk, valuesAfter (nonDefaultSettings()));
    EXPECT_EQ (parameterValues (*restored.instance), fromVst2Chunk);
}

UMA_FORMAT_TESTS (FormatStateTest);

// The VST3 host keeps the plug-in's component state as base64 inside its own
// XML; JUCE's VST3 client writes our document first and its own extra data
// (program, bypass) after it.
TEST (Vst3State, ComponentStateBeginsWithTheVst2BankChunk)
{
    auto plugin = loadFormatPlugin (Format::vst3);
    ASSERT_NE (plugin.instance, nullptr);
    ASSERT_TRUE (prepare (*plugin.instance, 2));
    applySettings (*plugin.instance, nonDefaultSettings());
    deliverSettings (*plugin.instance);
    const auto state = saveState (*plugin.instance);

    const auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_NE (document, nullptr);
    auto* component = document->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);
    juce::MemoryBlock componentState;
    ASSERT_TRUE (componentState.fromBase64Encoding (component->getAllSubText()));

    const auto chunk = vst2BankChunk (nonDefaultSettings());
    ASSERT_FALSE (chunk.empty());
    ASSERT_GE (componentState.getSize(), chunk.size());
    const auto* bytes = static_cast<const std::uint8_t*> (componentState.getData());
    EXPECT_EQ (std::vector<std::uint8_t> (bytes, bytes + chunk.size()), chunk);
}
} // namespace
} // namespace uma::formats
