// Preset files: written in JUCE's indented layout with declaration, read back through loadPatch,
// and reached by preset names that may not leave the preset folder.

#include "StateTestSupport.h"
#include "TestNames.h"
#include "state/PresetFile.h"

using namespace uma;

namespace
{
// Deprecated-declaration warnings stay silenced until JUCE_END_IGNORE_WARNINGS_GCC_LIKE at the end
// of the namespace, so these tests can call deprecated members.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

class PresetFiles : public testing::Test
{
protected:
    // Each test starts from an empty preset folder: wiping it and then recreating it keeps files
    // left by an earlier test or run from changing a result.
    PresetFiles()
    {
        presetFolder().deleteRecursively();
        ensurePresetFolder();
    }

    // Only the preset folder is removed here; a file a test writes elsewhere, as the tilde test
    // does in the home folder, has to be deleted by that test.
    ~PresetFiles() override { presetFolder().deleteRecursively(); }

    // Members are built before the constructor body runs, so this processor exists before the
    // folder is wiped and recreated.
    UMA_TQ3AudioProcessor processor;
};

TEST_F (PresetFiles, WrittenFileIsIndentedUtf8WithDeclarationAndReadsBack)
{
    // The switch comes first, so the file must hold channel 1's values, those of the live channel,
    // and not channel 0's.
    processor.switchChannel (1);
    processor.setParameter (meqMidFreq, 0.3f);
    processor.setParameter (eqpLowFreq, 2.0f / 3.0f);
    processor.setParameter (inputVol, 0.75f);
    processor.setParameter (phaseOn, 1.0f);

    // A backslash in a preset name separates folders, so the file lands in a Vocals subfolder,
    // although the fixture created only the preset folder itself.
    const auto file = presetFileFor ("Vocals\\Bright.ut3p");
    ASSERT_TRUE (writePresetFile (processor, file));
    EXPECT_EQ (file.getParentDirectory().getFileName(), "Vocals");

    const auto text = file.loadFileAsString();
    // The expected prefix fixes the declaration, the blank line after it, CRLF line ends and
    // two-space indentation.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<orvanePatch version=\"1.0\">\r\n  <DeviceName>UMA-TQ3</DeviceName>\r\n  <Properties "))
        << text;
    // A normalised 0.3 is stored as 3, so values go to the file in another scale than setParameter
    // takes, and the loop below shows they map back exactly.
    EXPECT_TRUE (text.contains ("\r\n    <Value property=\"meqMidFreq\" type=\"number\">3</Value>\r\n")) << text;
    EXPECT_FALSE (text.contains ("<Channel")) << "a preset holds the live channel only";

    // A second processor loads the file, and every parameter must come back equal, not merely
    // close.
    UMA_TQ3AudioProcessor other;
    EXPECT_EQ (loadPresetFile (other, file), PatchLoadResult::loaded);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (other.getParameter (i), processor.getParameter (i)) << parameterIdentifier (i);
    // presetFileDiffers compares the processor with the file: false right after the load, true
    // after a single parameter changes.
    EXPECT_FALSE (presetFileDiffers (other, file));
    other.setParameter (inputVol, 0.5f);
    EXPECT_TRUE (presetFileDiffers (other, file));
}

TEST_F (PresetFiles, ProgramNameFollowsAPresetLoadedIntoAThenBAfterTheSwitch)
{
    processor.setParameter (eqpLowBoost, 0.5f);
    ASSERT_TRUE (writePresetFile (processor, presetFileFor ("Mastering\\Warm.ut3p")));

    UMA_TQ3AudioProcessor fresh;
    // What the preset menu does: remember the name, then load the file.
    fresh.setCurrentPresetName ("Mastering\\Warm.ut3p");
    // The name is stored before the load, and program 0's name is taken from it:
    // "Mastering\\Warm.ut3p" gives "Warm".
    ASSERT_EQ (loadPresetFile (fresh, presetFileFor (fresh.getCurrentPresetName())), PatchLoadResult::loaded);
    EXPECT_EQ (fresh.getProgramName (0), "Warm");
    EXPECT_EQ (fresh.getParameter (eqpLowBoost), 0.5f);

    // The preset went into channel 0 only, so channel 1 still holds defaults and the name goes
    // back to "Init".
    fresh.switchChannel (1);
    EXPECT_EQ (fresh.getProgramName (0), "Init");
    EXPECT_EQ (fresh.getParameter (eqpLowBoost), 0.0f);
}

TEST_F (PresetFiles, ByteOrderMarkIsAcceptedAndUnreadableFilesLoadNothing)
{
    juce::XmlElement document ("orvanePatch");
    processor.setParameter (outputVol, 0.25f);
    processor.createPatch (document, true);
    const auto withMark = presetFolder().getChildFile ("Mark.ut3p");
    ASSERT_TRUE (withMark.replaceWithText (document.toString(), false, true));

    UMA_TQ3AudioProcessor other;
    EXPECT_EQ (loadPresetFile (other, withMark), PatchLoadResult::loaded);
    EXPECT_EQ (other.getParameter (outputVol), 0.25f);

    // A snapshot of the whole state before the failed loads; none of them may change it.
    const auto before = uma::test::stateOf (other);
    const auto garbage = presetFolder().getChildFile ("Garbage.ut3p");
    // Only opening tags with no closing ones, so no document can be read from it.
    ASSERT_TRUE (garbage.replaceWithText ("<orvanePatch><Properties deviceProductID=\"com.orvane.UMA-TQ3\">"));
    const auto huge = presetFolder().getChildFile ("Huge.ut3p");
    // The padding alone is maxPresetFileBytes long, so the file is over the limit even though it
    // begins with a valid patch.
    ASSERT_TRUE (huge.replaceWithText (document.toString() + juce::String::repeatedString (" ", static_cast<int> (maxPresetFileBytes))));

    // Malformed text, an oversized file, a missing file, a directory and a default juce::File:
    // each gives no document, a notAPatch load and no reported difference.
    for (const auto& file : { garbage, huge, presetFolder().getChildFile ("Missing.ut3p"), presetFolder(), juce::File() })
    {
        EXPECT_EQ (readPresetFile (file), nullptr) << file.getFullPathName();
        EXPECT_EQ (loadPresetFile (other, file), PatchLoadResult::notAPatch);
        EXPECT_FALSE (presetFileDiffers (other, file));
    }
    EXPECT_TRUE (uma::test::stateOf (other) == before);
}

//==============================================================================================
struct NameCase
{
    // The name as handed to presetFileFor, with either slash as a separator.
    const char* presetName;
    const char* relativePath; // nullptr: the name may not reach any file
};

class PresetNames : public testing::TestWithParam<NameCase>
{
};

TEST_P (PresetNames, StayInsideThePresetFolder)
{
    const auto& c = GetParam();
    const auto file = presetFileFor (c.presetName);
    // The expected path is joined by hand with "/" so names such as "~" stay literal; a nullptr
    // case expects the empty path of a default juce::File.
    const auto expected = c.relativePath == nullptr ? juce::String() : presetFolder().getFullPathName() + "/" + c.relativePath;
    EXPECT_EQ (file.getFullPathName(), expected) << c.presetName;
}

// Backslashes become folder separators; a ".", ".." or empty segment, a trailing separator or an
// absolute path yields no file, while a leading "~" is just part of the name.
INSTANTIATE_TEST_SUITE_P (
    PresetFiles, PresetNames,
    testing::Values (NameCase { "Init.ut3p", "Init.ut3p" }, NameCase { "Vocals\\Bright.ut3p", "Vocals/Bright.ut3p" },
                     NameCase { "Vocals/Bright.ut3p", "Vocals/Bright.ut3p" }, NameCase { "~old.ut3p", "~old.ut3p" },
                     NameCase { "A\\~\\B.ut3p", "A/~/B.ut3p" }, NameCase { "..\\..\\..\\.bashrc", nullptr },
                     NameCase { "Vocals\\..\\..\\Escape.ut3p", nullptr }, NameCase { "..", nullptr },
                     NameCase { ".\\Init.ut3p", nullptr }, NameCase { "Vocals\\\\Bright.ut3p", nullptr },
                     NameCase { "/etc/passwd", nullptr }, NameCase { "\\etc\\passwd", nullptr },
                     NameCase { "~/Documents/x.ut3p", "~/Documents/x.ut3p" }, NameCase { "", nullptr },
                     NameCase { "Vocals\\", nullptr }, NameCase { "~", "~" }, NameCase { "~user", "~user" },
                     NameCase { "~user\\x.ut3p", "~user/x.ut3p" }, NameCase { "A\\~\\B", "A/~/B" },
                     NameCase { ".", nullptr }, NameCase { "~\\..\\..\\x.ut3p", nullptr }),
    // Numbered, as some names have no letters or digits.
    [] (const testing::TestParamInfo<NameCase>& testCase)
    { return test::testName ({ std::to_string (testCase.index), testCase.param.presetName }); });

TEST_F (PresetFiles, AnyFolderResolvesNamesLiterallyAndOnlyInsideItself)
{
    const auto folder = presetFolder().getChildFile ("Sub");
    // fileInFolder works for any folder, even one that does not exist yet, and keeps "~" as a
    // literal child name.
    EXPECT_EQ (fileInFolder (folder, "~"), juce::File (folder.getFullPathName() + "/~"));
    EXPECT_EQ (fileInFolder (folder, "~\\x"), juce::File (folder.getFullPathName() + "/~/x"));
    EXPECT_EQ (fileInFolder (folder, ".."), juce::File());
    EXPECT_EQ (fileInFolder (folder, "/etc"), juce::File());
    // With no folder, nothing resolves, not even a plain name.
    EXPECT_EQ (fileInFolder (juce::File(), "/etc"), juce::File());
    EXPECT_EQ (fileInFolder (juce::File(), "x"), juce::File());
}

TEST_F (PresetFiles, FullPathInsideTheFolderIsAccepted)
{
    const auto inside = presetFolder().getChildFile ("Drums/Kick.ut3p");
    // A full path inside the folder resolves to the same file with either separator, and one that
    // climbs out with ".." is refused.
    EXPECT_EQ (presetFileFor (inside.getFullPathName()), inside);
    EXPECT_EQ (presetFileFor (inside.getFullPathName().replaceCharacter ('/', '\\')), inside);
    EXPECT_EQ (presetFileFor (presetFolder().getFullPathName() + "/../Escape.ut3p"), juce::File());
    // presetNameOf maps a file back to its backslash-separated name relative to the folder, and
    // gives an empty name for a file outside it.
    EXPECT_EQ (presetNameOf (inside), "Drums\\Kick.ut3p");
    EXPECT_EQ (presetNameOf (presetFolder().getParentDirectory().getChildFile ("Other.ut3p")), juce::String());
}

TEST_F (PresetFiles, TildeNamesStayInThePresetFolderWhenReadAndWritten)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto outside = home.getChildFile ("outside.ut3p");
    processor.setParameter (inputVol, 0.25f);
    // A real patch at home/outside.ut3p lets the test show that "~\\outside.ut3p" is not read from
    // the home folder.
    ASSERT_TRUE (writePresetFile (processor, outside));

    UMA_TQ3AudioProcessor reader;
    EXPECT_EQ (loadPresetFile (reader, presetFileFor ("~\\outside.ut3p")), PatchLoadResult::notAPatch);
    // 0.5 is the value a fresh processor has, so nothing was applied.
    EXPECT_EQ (reader.getParameter (inputVol), 0.5f);

    EXPECT_TRUE (writePresetFile (processor, presetFileFor ("~\\written.ut3p")));
    // The write must go to a "~" folder inside the preset folder and not into the home folder.
    EXPECT_FALSE (home.getChildFile ("written.ut3p").exists());
    // getChildFile would itself read "~" as the home folder: the path is spelled out.
    EXPECT_TRUE (juce::File (presetFolder().getFullPathName() + "/~/written.ut3p").existsAsFile());
    EXPECT_EQ (loadPresetFile (reader, presetFileFor ("~\\written.ut3p")), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (inputVol), 0.25f);
    // The fixture only clears the preset folder, so this file in the home folder is removed here.
    outside.deleteFile();
}

TEST_F (PresetFiles, EscapingNamesAreNeverWrittenTo)
{
    const auto outside = presetFolder().getParentDirectory().getChildFile ("Escape.ut3p");
    // Deleted first, so the exists() check below can only be true if this write created the file.
    outside.deleteFile();
    EXPECT_FALSE (writePresetFile (processor, presetFileFor ("..\\Escape.ut3p")));
    EXPECT_FALSE (outside.exists());
    // A default juce::File, which presetFileFor returns for refused names, is never written
    // either.
    EXPECT_FALSE (writePresetFile (processor, juce::File()));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
