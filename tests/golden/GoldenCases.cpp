/*
 * Builds the table of golden render cases, once, on the first call to goldenCases. There are
 * steady cases for the middle setting and for each control's ends over it, cases for saturation at
 * several input levels, one case per factory preset file found, and motion cases. Each motion runs
 * in three block sizes and has timed changes or per-block automation. Every case carries a test
 * name, a description, a block size, a set-up action applied to the VST2 plug-in, timed changes
 * and automation. Steady cases leave the last two empty.
 */
#include "GoldenCases.h"

#include "ChunkText.h"
#include "PluginSetting.h"
#include "PresetFiles.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace uma::golden
{
namespace
{
using motiontest::Setting;
using vst2host::Vst2Plugin;

// Hosts commonly use powers of two; 441 also leaves the chain's 64-frame chunks a remainder.
constexpr int steadyBlockSize = 441;
// Each motion runs once per size here, from one frame per block up to 512.
constexpr int motionBlockSizes[] = { 1, 64, 512 };

std::string valueText (float value)
{
    // The default stream precision gives six significant digits, which is enough for the 0, 1 and
    // selector fractions used as values.
    std::ostringstream text;
    text << value;
    return text.str();
}

// Power on, every stage on but the saturation, every knob at half travel, every selector near
// the middle of its positions, levels at 0 dB: each control's ends move the sound from here.
Setting middleSetting()
{
    // Switches keep their defaults. Every other parameter takes selectorPositionValue at 0.5.
    Setting setting {};
    for (int index = 0; index < numParameters; ++index)
        setting[static_cast<std::size_t> (index)] = isSwitchParameter (index) ? parameterDefault (index)
                                                                              : selectorPositionValue (index, 0.5f);
    return setting;
}

// Far from the middle in every control, with the saturation and its auto level on and the
// polarity inverted: what the motions move to.
Setting contrastingSetting()
{
    // This starts from the middle setting, so any parameter not listed below keeps its middle
    // value.
    Setting setting = middleSetting();
    const std::pair<int, float> values[] = {
        { inputVol, 0.6f },
        { saturationOn, 1.0f },
        { saturationAutoLevelOn, 1.0f },
        { meqLowFreq, 1.0f },
        { meqLowPeak, 1.0f },
        { meqMidFreq, 0.0f },
        { meqMidDip, 0.2f },
        { meqHighFreq, 1.0f },
        { meqHighPeak, 0.8f },
        { eqpLowFreq, 0.0f },
        { eqpLowBoost, 1.0f },
        { eqpLowAtten, 0.2f },
        { eqpHighBoostFreq, 1.0f },
        { eqpHighBoost, 0.9f },
        { eqpHighBoostBandwidth, 0.1f },
        { eqpHighAttenFreq, 0.0f },
        { eqpHighAtten, 0.3f },
        { outputVol, 0.4f },
        { phaseOn, 1.0f },
    };
    for (const auto& [index, value] : values)
        setting[static_cast<std::size_t> (index)] = value;
    return setting;
}

// The setting is taken by value, so the caller's setting is never changed and calls can be nested,
// as in the saturation cases.
Setting with (Setting setting, int index, float value)
{
    setting[static_cast<std::size_t> (index)] = value;
    return setting;
}

PluginAction applying (const Setting& setting)
{
    // The setting is captured by copy, so the action stays valid after the caller's setting goes
    // away.
    return [setting] (Vst2Plugin& plugin)
    { motiontest::applySetting (plugin, setting); };
}

PluginAction setting (int index, float value)
{
    // This changes one parameter only, for timed switches in the motions.
    return [index, value] (Vst2Plugin& plugin)
    { plugin.setParameter (index, value); };
}

GoldenCase steady (std::string name, std::string what, const Setting& values)
{
    // A steady case has no timed changes and no automation, and always uses the 441-frame block.
    return { std::move (name), std::move (what), steadyBlockSize, applying (values), {}, {} };
}

// The values a control's ends take: a switch's other position, a knob's or level's 0 and 1,
// every position of a selector, leaving out the middle setting's own value.
std::vector<float> endValues (int index, float middle)
{
    std::vector<float> values;
    // A switch's middle value of 0 gives 1, and 1 gives 0.
    if (isSwitchParameter (index))
        values = { 1.0f - middle };
    else if (const int positions = selectorPositions (index); positions > 0)
    {
        for (int position = 0; position < positions; ++position)
            if (const float value = static_cast<float> (position) / static_cast<float> (positions - 1); value != middle)
                values.push_back (value);
    }
    else
        values = { 0.0f, 1.0f };
    return values;
}

void addControlEnds (std::vector<GoldenCase>& cases)
{
    const auto middle = middleSetting();
    cases.push_back (steady ("Middle", "the middle setting", middle));
    for (int index = 0; index < numParameters; ++index)
    {
        for (const float value : endValues (index, middle[static_cast<std::size_t> (index)]))
        {
            const std::string display = parameterDisplayText (index, value);
            // A selector or switch is named by its displayed position; a continuous control is
            // named by its number.
            const std::string valueName = selectorPositions (index) > 0 || isSwitchParameter (index)
                                              ? display
                                              : test::numberName (value);
            cases.push_back (steady (test::testName ({ "Control", parameterIdentifier (index), valueName }),
                                     std::string (parameterIdentifier (index)) + " at " + valueText (value) + " ("
                                         + display + ") over the middle setting",
                                     with (middle, index, value)));
        }
    }
}

void addSaturation (std::vector<GoldenCase>& cases)
{
    const auto saturated = with (middleSetting(), saturationOn, 1.0f);
    for (const bool autoLevel : { false, true })
    {
        // Auto level off at 0 dB input is the saturation switch's own end above.
        const auto inputs = autoLevel ? std::vector<float> { 0.0f, 0.5f, 1.0f } : std::vector<float> { 0.0f, 1.0f };
        for (const float input : inputs)
        {
            const std::string level = parameterDisplayText (inputVol, input);
            // Inputs below half travel are named minus20dB and inputs above it plus20dB. That fits
            // the 0, 0.5 and 1 used here.
            const std::string levelName = input < 0.5f ? "minus20dB" : input > 0.5f ? "plus20dB"
                                                                                    : "0dB";
            cases.push_back (steady (test::testName ({ "Saturation", autoLevel ? "AutoLevelOn" : "AutoLevelOff",
                                                       "Input", levelName }),
                                     std::string ("saturation on, auto level ") + (autoLevel ? "on" : "off")
                                         + ", input " + level + " over the middle setting",
                                     with (with (saturated, saturationAutoLevelOn, autoLevel ? 1.0f : 0.0f), inputVol,
                                           input)));
        }
    }
}

// Every .ut3p below the folder, sorted by path.
std::vector<std::filesystem::path> presetFiles (const std::string& presetFolder)
{
    std::vector<std::filesystem::path> files;
    // std::filesystem throws if the folder does not exist, which stops building the whole table.
    for (const auto& entry : std::filesystem::recursive_directory_iterator (presetFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".ut3p")
            files.push_back (entry.path());
    // Sorting fixes the order of cases and names whatever order the filesystem lists the files in.
    std::sort (files.begin(), files.end());
    return files;
}

// Loads the preset as the render tool does: the plug-in's own reader, then a program chunk.
void addFactoryPresets (std::vector<GoldenCase>& cases)
{
    const std::string presetFolder = UMA_FACTORY_PRESET_DIR;
    for (const auto& file : presetFiles (presetFolder))
    {
        // The relative path without its extension, with forward slashes on every platform, names
        // the case, such as "Drums/Kick Punch".
        const auto name = std::filesystem::relative (file, presetFolder).replace_extension().generic_string();
        const auto path = file.string();
        cases.push_back ({ test::testName ({ "Preset", name }), "factory preset " + name, steadyBlockSize, [path] (Vst2Plugin& plugin)
                           {
                               std::string error, warning;
                               // A preset that fails to load is reported as a test failure, but
                               // the render still goes ahead with whatever state the plug-in is
                               // left in.
                               EXPECT_TRUE (render::applyPresetFile (plugin, path, error, warning)) << error;
                           },
                           {},
                           {} });
    }
}

// 0 at the start, 1 half a period later, 0 again a period later.
float triangle (double seconds, double period)
{
    // With a period of 0.05 s, at 0.0125 s the phase is 0.25 and the value 0.5; at 0.025 s the
    // value is 1; at 0.05 s it is 0 again.
    const double phase = std::fmod (seconds / period, 1.0);
    return static_cast<float> (1.0 - std::abs (2.0 * phase - 1.0));
}

void switchActiveChannel (Vst2Plugin& plugin)
{
    // The switch goes through the program chunk: it is read, its active channel is flipped, and it
    // is written back.
    const auto chunk = plugin.getChunk (vst2host::ChunkScope::program);
    plugin.setChunk (motiontest::withActiveChannelSwitched (chunk), vst2host::ChunkScope::program);
}

struct Motion
{
    // changes fire at set times in seconds. automation is called before every block with the
    // block's time, as the descriptions below say.
    std::string name;
    std::string what;
    PluginAction setUp;
    std::vector<TimedChange> changes;
    std::function<void (Vst2Plugin&, double)> automation;
};

std::vector<Motion> motions()
{
    const auto middle = middleSetting();
    const auto contrast = contrastingSetting();
    // Each timed motion switches away at 0.08 s and back at 0.15 s.
    constexpr double away = 0.08, back = 0.15, automationPeriod = 0.05;

    return {
        { "ProgramChange", "program 1 (another setting) from program 0 (the middle setting) and back", [middle, contrast] (Vst2Plugin& plugin)
          {
              // The set-up fills program 1 with the contrasting setting and program 0 with the
              // middle one, and leaves program 0 selected. The render then starts from the middle
              // and moves to the contrast.
              plugin.setProgram (1);
              motiontest::applySetting (plugin, contrast);
              plugin.setProgram (0);
              motiontest::applySetting (plugin, middle);
          },
          { { away, [] (Vst2Plugin& plugin)
              { plugin.setProgram (1); } },
            { back, [] (Vst2Plugin& plugin)
              { plugin.setProgram (0); } } },
          {} },
        { "ABSwitch", "A/B switch from the middle setting (A) to another (B) and back", [middle, contrast] (Vst2Plugin& plugin)
          {
              // A gets the middle setting and B the contrasting one. The second switch returns to
              // A before the render starts, so the two timed switches go to B and back.
              motiontest::applySetting (plugin, middle);
              switchActiveChannel (plugin);
              motiontest::applySetting (plugin, contrast);
              switchActiveChannel (plugin);
          },
          { { away, switchActiveChannel }, { back, switchActiveChannel } },
          {} },
        { "KnobAutomation", "eqpLowBoost swept 0 to 1 and back every 50 ms, set before every block", applying (middle), {}, [] (Vst2Plugin& plugin, double seconds)
          { plugin.setParameter (eqpLowBoost, triangle (seconds, automationPeriod)); } },
        { "LevelAutomation", "inputVol swept -20 to +20 dB and back every 50 ms, set before every block, into the saturation with auto level", applying (with (with (middle, saturationOn, 1.0f), saturationAutoLevelOn, 1.0f)), {}, [] (Vst2Plugin& plugin, double seconds)
          { plugin.setParameter (inputVol, triangle (seconds, automationPeriod)); } },
        { "ProgEqOutAndIn", "the program equaliser switched out and in again", applying (middle), { { away, setting (eqpOn, 0.0f) }, { back, setting (eqpOn, 1.0f) } }, {} },
        { "SaturationInAndOut", "the saturation (auto level on) switched in and out again", applying (with (middle, saturationAutoLevelOn, 1.0f)), { { away, setting (saturationOn, 1.0f) }, { back, setting (saturationOn, 0.0f) } }, {} },
        { "PowerOffAndOn", "the power switched off and on again", applying (middle), { { away, setting (bypass, 0.0f) }, { back, setting (bypass, 1.0f) } }, {} },
    };
}

void addMotions (std::vector<GoldenCase>& cases)
{
    // The seven motions times the three block sizes make 21 cases, named with the block size so
    // each stays distinct.
    for (const auto& motion : motions())
        for (const int blockSize : motionBlockSizes)
            cases.push_back ({ test::testName ({ "Motion", motion.name, "Block" + std::to_string (blockSize) }),
                               motion.what + ", in blocks of " + std::to_string (blockSize), blockSize, motion.setUp,
                               motion.changes, motion.automation });
}
} // namespace

const std::vector<GoldenCase>& goldenCases()
{
    // The table is built on the first call; later calls return the same vector, in the order
    // control ends, saturation, presets, motions.
    static const auto cases = []
    {
        std::vector<GoldenCase> table;
        addControlEnds (table);
        addSaturation (table);
        addFactoryPresets (table);
        addMotions (table);
        return table;
    }();
    return cases;
}
} // namespace uma::golden
