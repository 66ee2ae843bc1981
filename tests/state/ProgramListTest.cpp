// The twelve host programs and the preset folder.

#include "StateTestSupport.h"
#include "TestNames.h"

using namespace uma;

namespace
{
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

class Programs : public testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every test starts from a fresh processor.
    UMA_TQ3AudioProcessor processor;
};

TEST_F (Programs, FreshInstanceListsTwelveInitPrograms)
{
    EXPECT_EQ (processor.getNumPrograms(), 12);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    for (int program = 0; program < 12; ++program)
        EXPECT_EQ (processor.getProgramName (program), "Init");
    // Indices outside 0 to 11 give an empty name rather than failing.
    EXPECT_EQ (processor.getProgramName (12), juce::String());
    EXPECT_EQ (processor.getProgramName (-1), juce::String());
}

TEST_F (Programs, SetCurrentProgramSendsEveryValueAndRaisesTheFlags)
{
    uma::test::RecordingListener listener;
    processor.addListener (&listener);

    // Out-of-range programs are ignored entirely: no value is sent, the program stays 0 and no
    // flag is raised.
    processor.setCurrentProgram (12);
    processor.setCurrentProgram (-1);
    EXPECT_TRUE (listener.changes.empty());
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_FALSE (processor.presetChanged || processor.parametersChanged || processor.channelChanged);

    processor.setCurrentProgram (5);
    processor.removeListener (&listener);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    // Program 5 was never touched, so each change carries the parameter's default, sent in index
    // order.
    ASSERT_EQ (listener.changes.size(), 22u);
    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (listener.changes[static_cast<size_t> (i)].index, i);
        EXPECT_EQ (listener.changes[static_cast<size_t> (i)].value, parameterDefault (i));
    }
    // A valid switch raises all three flags together.
    EXPECT_TRUE (processor.presetChanged && processor.parametersChanged && processor.channelChanged);
}

TEST_F (Programs, EachProgramKeepsItsOwnValuesAndChannel)
{
    // Program 2 gets channel 1 and outputVol 0.25; program 3 is untouched, showing channel 0 and
    // 0.5; going back to program 2 brings back both.
    processor.setCurrentProgram (2);
    processor.switchChannel (1);
    processor.setParameter (outputVol, 0.25f);
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getActiveChannel(), 0);
    EXPECT_EQ (processor.getCurrentValue (outputVol), 0.5f);
    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.getActiveChannel(), 1);
    EXPECT_EQ (processor.getCurrentValue (outputVol), 0.25f);
}

TEST_F (Programs, ChangeProgramNameIsIgnored)
{
    // Program names come only from the preset path, so a rename from the host has no effect.
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (0), "Init");
}

struct NameCase
{
    const char* presetPath;
    const char* programName;
};

class ProgramNames : public testing::TestWithParam<NameCase>
{
};

// A fresh processor per case; program 0's name is taken from the current preset name.
TEST_P (ProgramNames, FollowThePresetPath)
{
    UMA_TQ3AudioProcessor processor;
    processor.setCurrentPresetName (juce::CharPointer_UTF8 (GetParam().presetPath));
    EXPECT_EQ (processor.getProgramName (0), juce::CharPointer_UTF8 (GetParam().programName));
}

// The name is the part after the last backslash with only its last extension dropped; "/" is no
// separator here. "A very long preset name" is exactly 23 bytes; twelve two-byte characters (24
// bytes) are cut to eleven (22 bytes) so no character is split.
INSTANTIATE_TEST_SUITE_P (
    Programs, ProgramNames,
    testing::Values (NameCase { "Init.ut3p", "Init" }, NameCase { "Mastering\\Warm.ut3p", "Warm" },
                     NameCase { "Bright.old.ut3p", "Bright.old" }, NameCase { "No extension", "No extension" },
                     NameCase { "Folder.v2\\Plain", "Plain" }, NameCase { "", "" },
                     NameCase { "Unix/Style.ut3p", "Unix/Style" },
                     // The interface's name field holds 23 bytes; never half a character.
                     NameCase { "A very long preset name indeed.ut3p", "A very long preset name" },
                     NameCase { "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.ut3p",
                                "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" }),
    // Numbered, as some paths have no letters or digits.
    [] (const testing::TestParamInfo<NameCase>& testCase)
    { return test::testName ({ std::to_string (testCase.index), testCase.param.presetPath }); });

//==============================================================================================
TEST (PresetFolder, LivesUnderTheDocumentsFolderOfThisTestRun)
{
    // HOME of this run is read directly; the preset folder must sit at
    // Documents/Orvane/Presets/UMA-TQ3 under it.
    const juce::File home (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    ASSERT_TRUE (presetFolder().isAChildOf (home));
    EXPECT_EQ (presetFolder(), home.getChildFile ("Documents/Orvane/Presets/UMA-TQ3"));
}

TEST (PresetFolder, EnsureCreatesAllLevelsOnceAndOnlyThen)
{
    // Two levels up from the preset folder; the ASSERT makes sure the recursive delete removes
    // only a folder named Orvane.
    const auto orvane = presetFolder().getParentDirectory().getParentDirectory();
    ASSERT_TRUE (orvane.getFileName() == "Orvane");
    orvane.deleteRecursively();

    // With every level gone, one call has to create the whole chain down to the preset folder.
    ensurePresetFolder();
    EXPECT_TRUE (presetFolder().isDirectory());

    const auto marker = presetFolder().getChildFile ("kept.ut3p");
    ASSERT_TRUE (marker.replaceWithText ("x"));
    // A second call on a folder that already exists leaves its contents in place.
    ensurePresetFolder();
    EXPECT_TRUE (marker.existsAsFile());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
