// Our host library itself: failing libraries give a reason instead of a crash,
// and the host callback answers and records what plug-ins ask and report.
#include "vst2host/Vst2Plugin.h"

#include "pluginterfaces/vst2.x/aeffectx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace uma::hosttest
{
namespace
{
// One library the host must refuse: the test name suffix, the path handed to load, and a fragment
// that must appear in the error text.
struct LoadFailure
{
    const char* name;
    std::string path;
    const char* reason;
};

// Writes a plain-text file in the gtest temporary folder and returns its path, so the loader meets
// a file that exists but is no library; it runs while the case list is built, before any test.
std::string textFilePretendingToBeALibrary()
{
    const std::string path = ::testing::TempDir() + "not-a-library.so";
    std::ofstream (path) << "plain text\n";
    return path;
}

class FailingLibrary : public ::testing::TestWithParam<LoadFailure>
{
};

// A failed load must leave the plugin unloaded with a one-line error containing the case's reason,
// and every later call must give an empty or false answer instead of reaching a missing effect.
TEST_P (FailingLibrary, LeavesNothingLoadedAndSaysWhy)
{
    const auto& c = GetParam();
    vst2host::Vst2Plugin plugin;

    EXPECT_FALSE (plugin.load (c.path));
    EXPECT_FALSE (plugin.isLoaded());
    EXPECT_NE (plugin.error().find (c.reason), std::string::npos) << plugin.error();
    EXPECT_EQ (plugin.error().find ('\n'), std::string::npos) << "one line";

    // Everything stays callable and harmless.
    plugin.prepare (44100.0, 64);
    float sample = 0.0f;
    float* channels[] = { &sample, &sample };
    // process returns false when nothing is loaded, even after prepare and with valid buffers.
    EXPECT_FALSE (plugin.process (channels, channels, 1));
    EXPECT_EQ (plugin.numParams(), 0);
    EXPECT_EQ (plugin.effectName(), "");
    EXPECT_TRUE (plugin.getChunk (vst2host::ChunkScope::bank).empty());
}

// The last argument turns each case's name into the test name suffix, as in
// LeavesNothingLoadedAndSaysWhy/BadMagic.
INSTANTIATE_TEST_SUITE_P (
    Libraries, FailingLibrary,
    ::testing::Values (LoadFailure { "Missing", "/nonexistent/folder/plugin.so", "cannot load" },
                       LoadFailure { "NotALibrary", textFilePretendingToBeALibrary(), "cannot load" },
                       LoadFailure { "NoEntryPoint", UMA_FAKE_NO_ENTRY_PATH, "does not export VSTPluginMain" },
                       LoadFailure { "EntryReturnsNull", UMA_FAKE_RETURNS_NULL_PATH, "returned no plug-in" },
                       LoadFailure { "BadMagic", UMA_FAKE_BAD_MAGIC_PATH, "'VstP' magic" }),
    [] (const auto& info)
    { return std::string (info.param.name); });

// Loads the well-formed fake, whose effVendorSpecific handler passes index on as the host opcode,
// value as the host index, and ptr and opt unchanged, so each callback answer can be read back
// through the dispatcher.
class HostCallback : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (plugin.load (UMA_FAKE_WELL_FORMED_PATH)) << plugin.error(); }

    // Has the fake plug-in ask the host.
    std::intptr_t ask (VstInt32 hostOpcode, VstInt32 index = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        // The arguments shift by one place: hostOpcode travels as the dispatcher index and index
        // as its value, which is how the fake unpacks them.
        return plugin.dispatch (effVendorSpecific, hostOpcode, index, ptr, opt);
    }

    // The callback returns the time info as a pointer inside the integer result, so it is cast
    // back; nullptr means none was given.
    const VstTimeInfo* timeInfo() { return reinterpret_cast<const VstTimeInfo*> (ask (audioMasterGetTime)); }

    // Input and output share one zero-filled buffer; only the advancing sample position matters to
    // the callers.
    void processFrames (int numFrames)
    {
        std::vector<float> buffer (static_cast<size_t> (numFrames));
        float* channels[] = { buffer.data(), buffer.data() };
        ASSERT_TRUE (plugin.process (channels, channels, numFrames));
    }

    vst2host::Vst2Plugin plugin;
};

TEST_F (HostCallback, AnswersTheHostQuestions)
{
    // prepare sets the rate and block size that audioMasterGetSampleRate and
    // audioMasterGetBlockSize report below.
    plugin.prepare (96000.0, 256);

    EXPECT_EQ (ask (audioMasterVersion), 2400);
    EXPECT_EQ (ask (audioMasterCurrentId), 0x46616b65);
    EXPECT_EQ (ask (audioMasterGetSampleRate), 96000);
    EXPECT_EQ (ask (audioMasterGetBlockSize), 256);
    EXPECT_EQ (ask (audioMasterGetCurrentProcessLevel), kVstProcessLevelRealtime);
    EXPECT_EQ (ask (audioMasterCanDo, 0, const_cast<char*> ("sizeWindow")), 1);
    EXPECT_EQ (ask (audioMasterCanDo, 0, const_cast<char*> ("somethingElse")), 0);
    EXPECT_EQ (ask (audioMasterCloseFileSelector), 0) << "unanswered questions get 0";

    plugin.setOfflineProcessing (true);
    EXPECT_EQ (ask (audioMasterGetCurrentProcessLevel), kVstProcessLevelOffline);

    char vendor[kVstMaxVendorStrLen] = {};
    EXPECT_EQ (ask (audioMasterGetVendorString, 0, vendor), 1);
    EXPECT_STREQ (vendor, "Orvane");
}

TEST_F (HostCallback, GivesTimeOnlyWhenTheTransportIsEnabled)
{
    plugin.prepare (48000.0, 480);
    // Before setTransport, the callback gives no time info, even though the plugin is prepared.
    EXPECT_EQ (timeInfo(), nullptr);

    plugin.setTransport ({ true, true, 90.0, 3, 4 });
    // Two blocks of 480 frames move samplePos to 960; ppqPos is seconds times beats per second:
    // 960 / 48000 = 0.02 s, times 90 / 60 = 1.5, gives 0.03 quarter notes.
    processFrames (480);
    processFrames (480);

    const auto* info = timeInfo();
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->samplePos, 960.0);
    EXPECT_EQ (info->sampleRate, 48000.0);
    EXPECT_EQ (info->tempo, 90.0);
    EXPECT_DOUBLE_EQ (info->ppqPos, 960.0 / 48000.0 * 1.5);
    EXPECT_EQ (info->timeSigNumerator, 3);
    EXPECT_EQ (info->timeSigDenominator, 4);
    EXPECT_NE (info->flags & kVstTransportPlaying, 0);
    EXPECT_NE (info->flags & kVstTempoValid, 0);
    EXPECT_NE (info->flags & kVstPpqPosValid, 0);
}

TEST_F (HostCallback, RecordsWhatThePluginReports)
{
    // Each automate call returns 1 and is appended to automations in order, while display updates
    // and begin and end edits are only counted.
    EXPECT_EQ (ask (audioMasterAutomate, 3, nullptr, 0.25f), 1);
    ask (audioMasterAutomate, 21, nullptr, 1.0f);
    ask (audioMasterUpdateDisplay);
    ask (audioMasterBeginEdit, 3);
    ask (audioMasterEndEdit, 3);

    const auto seen = plugin.notifications();
    ASSERT_EQ (seen.automations.size(), 2u);
    EXPECT_EQ (seen.automations[0].index, 3);
    EXPECT_EQ (seen.automations[0].value, 0.25f);
    EXPECT_EQ (seen.automations[1].index, 21);
    EXPECT_EQ (seen.updateDisplayCount, 1);
    EXPECT_EQ (seen.beginEditCount, 1);
    EXPECT_EQ (seen.endEditCount, 1);

    plugin.clearNotifications();
    EXPECT_TRUE (plugin.notifications().automations.empty());
}

TEST_F (HostCallback, RefusesToProcessBeforeResumeOrWithNegativeLength)
{
    float sample = 0.0f;
    float* channels[] = { &sample, &sample };
    // Before prepare the plugin is not resumed, so even a valid one-frame block is refused.
    EXPECT_FALSE (plugin.process (channels, channels, 1));

    plugin.prepare (44100.0, 64);
    EXPECT_FALSE (plugin.process (channels, channels, -1));
    // Once prepared, a zero-length block is accepted while a negative length is refused.
    EXPECT_TRUE (plugin.process (channels, channels, 0));
}

} // namespace
} // namespace uma::hosttest
