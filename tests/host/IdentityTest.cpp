// What a host learns about the plug-in right after loading it.
#include "PluginHostFixture.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace uma::hosttest
{
namespace
{
// Packs four characters into an int32 with the first in the highest byte, the way the magic and
// unique ID are stored, so fourCharCode("VstP") compares equal to the reported magic.
constexpr std::int32_t fourCharCode (const char (&code)[5])
{
    return (static_cast<std::int32_t> (code[0]) << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

using IdentityTest = LoadedPlugin;

TEST_F (IdentityTest, ReportsItsNames)
{
    EXPECT_EQ (plugin.effectName(), "Orvane UMA-TQ3");
    EXPECT_EQ (plugin.productString(), "Orvane UMA-TQ3");
    EXPECT_EQ (plugin.vendorString(), "Orvane, Inc");
}

TEST_F (IdentityTest, ReportsItsNumbers)
{
    EXPECT_EQ (plugin.magic(), fourCharCode ("VstP"));
    EXPECT_EQ (plugin.uniqueId(), fourCharCode ("Oum3"));
    EXPECT_EQ (plugin.vendorVersion(), 105);
    EXPECT_EQ (plugin.numInputs(), 2);
    EXPECT_EQ (plugin.numOutputs(), 2);
    // Twelve programs and twenty-two parameters, the counts that the program loop below and the
    // fixture's parameterCount rely on.
    EXPECT_EQ (plugin.numPrograms(), 12);
    EXPECT_EQ (plugin.numParams(), 22);
    EXPECT_EQ (plugin.vstVersion(), 2400);
    EXPECT_EQ (plugin.category(), 1) << "an effect, not a synth, analysis or shell plug-in";
}

TEST_F (IdentityTest, ReportsItsFlags)
{
    using Plugin = vst2host::Vst2Plugin;
    EXPECT_TRUE (plugin.hasFlag (Plugin::hasEditor));
    EXPECT_TRUE (plugin.hasFlag (Plugin::canReplacing));
    EXPECT_TRUE (plugin.hasFlag (Plugin::programChunks));
    EXPECT_FALSE (plugin.hasFlag (Plugin::isSynth));
}

// Latency is read both before and after prepare, since a host may ask at either time.
TEST_F (IdentityTest, ReportsNoLatencyBeforeAndAfterResume)
{
    EXPECT_EQ (plugin.initialDelay(), 0);
    plugin.prepare (48000.0, 256);
    EXPECT_EQ (plugin.initialDelay(), 0);
}

TEST_F (IdentityTest, NeitherTakesNorSendsMidi)
{
    // canDo answers -1 for an explicit no, which is distinct from 0 for an unknown capability.
    EXPECT_EQ (plugin.canDo ("receiveVstEvents"), -1);
    EXPECT_EQ (plugin.canDo ("receiveVstMidiEvent"), -1);
    EXPECT_EQ (plugin.canDo ("sendVstEvents"), -1);
}

// The structure's fields at the interface's published 64-bit offsets, read as a
// host compiled against any other declaration of the interface would read them.
TEST_F (IdentityTest, StructureFieldsSitAtTheInterfaceOffsets)
{
    // The structure is read as bytes with memcpy at fixed offsets instead of through the declared
    // fields, so any difference between this header's layout and the 64-bit interface offsets
    // shows up; pointers take 8 bytes here.
    const auto* bytes = static_cast<const unsigned char*> (plugin.rawEffect());
    ASSERT_NE (bytes, nullptr);

    const auto int32At = [bytes] (size_t offset)
    {
        std::int32_t value;
        std::memcpy (&value, bytes + offset, sizeof (value));
        return value;
    };
    const auto pointerAt = [bytes] (size_t offset)
    {
        void* value;
        std::memcpy (&value, bytes + offset, sizeof (value));
        return value;
    };

    EXPECT_EQ (int32At (0), fourCharCode ("VstP"));
    EXPECT_NE (pointerAt (8), nullptr) << "dispatcher";
    EXPECT_NE (pointerAt (24), nullptr) << "setParameter";
    EXPECT_NE (pointerAt (32), nullptr) << "getParameter";
    EXPECT_EQ (int32At (40), 12) << "numPrograms";
    EXPECT_EQ (int32At (44), 22) << "numParams";
    EXPECT_EQ (int32At (48), 2) << "numInputs";
    EXPECT_EQ (int32At (52), 2) << "numOutputs";
    EXPECT_EQ (int32At (56), plugin.flags()) << "flags";
    EXPECT_EQ (int32At (80), 0) << "initialDelay";
    EXPECT_NE (pointerAt (96), nullptr) << "object";
    EXPECT_EQ (int32At (112), fourCharCode ("Oum3")) << "uniqueID";
    EXPECT_NE (pointerAt (120), nullptr) << "processReplacing";
}

TEST_F (IdentityTest, StartsOnProgramZeroWithInitEverywhere)
{
    // A freshly loaded instance is on program 0, and every one of the twelve programs, read
    // through the indexed query, is named "Init".
    EXPECT_EQ (plugin.program(), 0);
    EXPECT_EQ (plugin.programName(), "Init");

    for (int index = 0; index < 12; ++index)
        EXPECT_EQ (plugin.programNameIndexed (index), std::optional<std::string> ("Init")) << "program " << index;
}

TEST_F (IdentityTest, DeclinesProgramIndexesOutsideItsRange)
{
    // Indexes outside 0 to 11 give no name; setProgram(12) is ignored, leaving program 0, while 5
    // is taken.
    EXPECT_EQ (plugin.programNameIndexed (12), std::nullopt);
    EXPECT_EQ (plugin.programNameIndexed (-1), std::nullopt);

    plugin.setProgram (12);
    EXPECT_EQ (plugin.program(), 0);
    plugin.setProgram (5);
    EXPECT_EQ (plugin.program(), 5);
}

TEST_F (IdentityTest, KeepsProgramNamesWhenTheHostRenamesThem)
{
    // The rename is accepted without error, but the name read back stays "Init".
    plugin.setProgramName ("Renamed by host");
    EXPECT_EQ (plugin.programName(), "Init");
}

} // namespace
} // namespace uma::hosttest
