// The remaining dispatcher opcodes the plug-in answers, through the raw
// dispatcher as any host would call them.
#include "PluginHostFixture.h"

#include "pluginterfaces/vst2.x/aeffectx.h"

#include <cstring>

namespace uma::hosttest
{
namespace
{
using OpcodeTest = LoadedPlugin;

// One raw dispatcher query: a label for failure messages, the opcode, its index argument and the
// expected return value.
struct OpcodeAnswer
{
    const char* name;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr expected;
};

TEST_F (OpcodeTest, AnswersPlainQueries)
{
    const OpcodeAnswer answers[] = {
        { "no tail", effGetTailSize, 0, 0 },
        { "no keyboard needed", effKeysRequired, 0, 0 },
        { "no MIDI program", effGetCurrentMidiProgram, 0, -1 },
        { "no MIDI input channels", effGetNumMidiInputChannels, 0, 0 },
        { "no MIDI output channels", effGetNumMidiOutputChannels, 0, 0 },
        { "first parameter automatable", effCanBeAutomated, 0, 1 },
        { "last parameter automatable", effCanBeAutomated, 21, 1 },
        { "no parameter 22", effCanBeAutomated, 22, 0 },
        { "single precision accepted while suspended", effSetProcessPrecision, 0, 1 },
    };

    for (const auto& answer : answers)
    {
        // effSetProcessPrecision reads the wanted precision from value, so it gets
        // kVstProcessPrecision32; every other query gets 0. The plugin is never prepared here, so
        // the precision is offered while suspended.
        const VstIntPtr value = answer.opcode == effSetProcessPrecision ? kVstProcessPrecision32 : 0;
        EXPECT_EQ (plugin.dispatch (answer.opcode, answer.index, value), answer.expected) << answer.name;
    }
}

TEST_F (OpcodeTest, DescribesTwoStereoPinsEachWay)
{
    // Both directions are queried for pins 0 and 1, and pin 2 must be refused with 0.
    for (VstInt32 opcode : { effGetInputProperties, effGetOutputProperties })
    {
        for (int pin = 0; pin < 2; ++pin)
        {
            VstPinProperties properties;
            // Filling with non-zero bytes first means a flag, arrangement or terminator the
            // plug-in leaves unwritten is caught, where a zeroed structure would hide it.
            std::memset (&properties, 0x55, sizeof (properties));

            ASSERT_EQ (plugin.dispatch (opcode, pin, 0, &properties), 1) << "pin " << pin;
            EXPECT_NE (properties.flags & kVstPinIsActive, 0);
            EXPECT_EQ (properties.arrangementType, kSpeakerArrStereo);
            // Only pin 0 carries kVstPinIsStereo, marking the first pin of the pair; pin 1 must
            // not carry it.
            EXPECT_EQ ((properties.flags & kVstPinIsStereo) != 0, pin == 0) << "the left pin starts the pair";
            EXPECT_LT (std::strlen (properties.label), sizeof (properties.label));
            EXPECT_LT (std::strlen (properties.shortLabel), sizeof (properties.shortLabel) + 1);
        }

        VstPinProperties beyond {};
        EXPECT_EQ (plugin.dispatch (opcode, 2, 0, &beyond), 0);
    }
}

TEST_F (OpcodeTest, ReportsStereoSpeakerArrangements)
{
    VstSpeakerArrangement* inputs = nullptr;
    VstSpeakerArrangement* outputs = nullptr;

    // The address of the input pointer travels through value and that of the output pointer
    // through ptr; the plug-in stores pointers to its own arrangements in both.
    ASSERT_EQ (plugin.dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr> (&inputs), &outputs), 1);
    ASSERT_NE (inputs, nullptr);
    ASSERT_NE (outputs, nullptr);

    for (const auto* arrangement : { inputs, outputs })
    {
        EXPECT_EQ (arrangement->type, kSpeakerArrStereo);
        ASSERT_EQ (arrangement->numChannels, 2);
        EXPECT_EQ (arrangement->speakers[0].type, kSpeakerL);
        EXPECT_EQ (arrangement->speakers[1].type, kSpeakerR);
    }
}

// effGetChunk hands the host a pointer and a size; effSetChunk takes them back.
TEST_F (OpcodeTest, ChunksCarryTheParametersToANewInstance)
{
    // Each scope loads a second instance that starts from defaults, so outputVol and phaseOn can
    // only reach it through the chunk, while the untouched inputVol must arrive at its default
    // 0.5.
    for (auto scope : { vst2host::ChunkScope::bank, vst2host::ChunkScope::program })
    {
        // The values are set again each round, so the program chunk in the second round carries
        // them too.
        plugin.setParameter (outputVol, 0.8f);
        plugin.setParameter (phaseOn, 1.0f);
        const auto chunk = plugin.getChunk (scope);
        ASSERT_FALSE (chunk.empty());

        vst2host::Vst2Plugin other;
        ASSERT_TRUE (other.load (UMA_PLUGIN_PATH)) << other.error();
        ASSERT_TRUE (other.setChunk (chunk, scope));

        EXPECT_EQ (other.getParameter (outputVol), 0.8f);
        EXPECT_EQ (other.getParameter (phaseOn), 1.0f);
        EXPECT_EQ (other.getParameter (inputVol), 0.5f);
    }
}

} // namespace
} // namespace uma::hosttest
