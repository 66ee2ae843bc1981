// What the host hears of a restore it asked for: nothing while its call runs (a host may hold a
// lock there that its callbacks take), then one display update from the message loop, and no
// value reported as an edit. A preset chosen outside a restore is still reported at once.

#include "MessageLoop.h"
#include "StateTestSupport.h"
#include "state/ChunkFormat.h"
#include "state/PatchDocument.h"
#include "state/Vst3PresetFile.h"

using namespace uma;
using uma::test::RecordingListener;

namespace
{
struct HostState
{
    const char* name;
    // The state, made from a processor whose values differ from a fresh one's.
    juce::MemoryBlock (*make)();
    void (*restore) (UMA_TQ3AudioProcessor&, const juce::MemoryBlock&);
};

void PrintTo (const HostState& state, std::ostream* out) { *out << state.name; }

juce::MemoryBlock bankOfDistinctValues()
{
    UMA_TQ3AudioProcessor source;
    uma::test::fillDistinctly (source, 4, 1);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}

juce::MemoryBlock programOfDistinctValues()
{
    UMA_TQ3AudioProcessor source;
    uma::test::fillDistinctly (source, 4, 1);
    juce::MemoryBlock state;
    source.getCurrentProgramStateInformation (state);
    return state;
}

// A .vstpreset's component state: one preset document.
juce::MemoryBlock factoryPresetComponentState() { return vst3preset::componentState (factoryPresets[1]); }

void restoreState (UMA_TQ3AudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

void restoreProgram (UMA_TQ3AudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setCurrentProgramStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

std::vector<float> valuesOf (const UMA_TQ3AudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < numParameters; ++i)
        values.push_back (processor.getCurrentValue (i));
    return values;
}

// What a processor given the state shows; the processor under test must show the same.
std::vector<float> valuesAfter (const HostState& hostState, const juce::MemoryBlock& state)
{
    UMA_TQ3AudioProcessor reference;
    hostState.restore (reference, state);
    return valuesOf (reference);
}

class RestoreForTheHost : public testing::TestWithParam<HostState>
{
};

TEST_P (RestoreForTheHost, IsSilentDuringTheCallThenAsksForOneDisplayUpdate)
{
    const auto state = GetParam().make();
    UMA_TQ3AudioProcessor processor;
    RecordingListener listener;
    processor.addListener (&listener);

    GetParam().restore (processor, state);
    EXPECT_EQ (listener.displayUpdates, 0) << "asked from inside the host's call";
    EXPECT_TRUE (listener.changes.empty()) << listener.changes.size() << " values reported as edits";

    EXPECT_TRUE (uma::test::runMessagesUntil ([&]
                                              { return listener.displayUpdates > 0; }));
    uma::test::runMessages (50);
    processor.removeListener (&listener);
    EXPECT_EQ (listener.displayUpdates, 1);
    EXPECT_TRUE (listener.changes.empty()) << listener.changes.size() << " values reported as edits";

    const auto values = valuesOf (processor);
    EXPECT_EQ (values, valuesAfter (GetParam(), state));
    EXPECT_NE (values, valuesOf (UMA_TQ3AudioProcessor {})) << "the state changed nothing";
}

INSTANTIATE_TEST_SUITE_P (States, RestoreForTheHost,
                          testing::Values (HostState { "Bank", bankOfDistinctValues, restoreState },
                                           HostState { "Program", programOfDistinctValues, restoreProgram },
                                           HostState { "Vst3PresetComponentState", factoryPresetComponentState, restoreState }),
                          [] (const testing::TestParamInfo<HostState>& state)
                          { return std::string (state.param.name); });

TEST (RestoreForTheHostPending, NeverReachesAProcessorThatIsGone)
{
    RecordingListener listener;
    {
        UMA_TQ3AudioProcessor processor;
        processor.addListener (&listener);
        restoreState (processor, bankOfDistinctValues());
    }
    uma::test::runMessages (50);
    EXPECT_EQ (listener.displayUpdates, 0);
}

// A host's preset browser outside a restore (a CLAP host's preset load): the user's choice.
TEST (PresetChosenOutsideARestore, ReportsEachValueAndTheDisplayUpdateAtOnce)
{
    const auto state = factoryPresetComponentState();
    auto document = chunk::read (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_NE (document, nullptr);
    const auto applied = patch::readPresetDocument (*document).values.size();

    UMA_TQ3AudioProcessor processor;
    RecordingListener listener;
    processor.addListener (&listener);
    EXPECT_EQ (processor.choosePreset (std::move (document), "Chosen.ut3p"), PatchLoadResult::loaded);
    processor.removeListener (&listener);
    EXPECT_EQ (listener.changes.size(), applied);
    EXPECT_EQ (listener.displayUpdates, 1);
}
} // namespace
