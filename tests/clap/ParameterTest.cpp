// The 22 parameters as a CLAP host lists, reads, shows and sets them.
#include "HostedClap.h"

#include "parameters/ParameterTable.h"

#include <cmath>
#include <set>

namespace uma::clap::test
{
namespace
{
// Each test gets a newly created plug-in and its own parameter list, so values set in one test
// never carry into another. SetUp stops the test if creation fails or the count differs from
// numParameters, which lets every test index the list by table index without further checks.
class ClapParameters : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
        // The list is taken once here; later value changes don't alter the names, ranges and ids
        // the tests read through info().
        parameters = plugin->parameters();
        ASSERT_EQ (parameters.size(), static_cast<size_t> (numParameters));
    }

    // Looks a parameter up by its table index, which relies on the plug-in listing parameters in
    // table order; the id and text tests below lean on the same order.
    const claphost::ParameterInfo& info (int index) const { return parameters[static_cast<size_t> (index)]; }

    std::unique_ptr<claphost::ClapPlugin> plugin;
    std::vector<claphost::ParameterInfo> parameters;
};

TEST_F (ClapParameters, HaveReadableNamesAndModulePaths)
{
    EXPECT_EQ (info (bypass).name, "Power");
    EXPECT_EQ (info (meqLowPeak).name, "Mid Low Peak");
    EXPECT_EQ (info (eqpHighBoostBandwidth).name, "Prog High Boost Bandwidth");

    for (int i = 0; i < numParameters; ++i)
    {
        const std::string identifier = parameterIdentifier (i);
        // rfind with start position 0 matches only at the beginning, so this is a prefix test:
        // "meqLowPeak" gives "Mid-range", "eqpHighBoostBandwidth" gives "Program", and any other
        // identifier, such as "bypass" or "inputVol", falls through to "Levels".
        const auto expected = identifier.rfind ("meq", 0) == 0   ? "Mid-range"
                              : identifier.rfind ("eqp", 0) == 0 ? "Program"
                                                                 : "Levels";
        EXPECT_EQ (info (i).name, parameterReadableName (i)) << identifier;
        EXPECT_EQ (info (i).module, expected) << identifier;
    }
}

// The ids are the VST3 client's: the identifier's 31-multiplier hash without its top bit.
TEST_F (ClapParameters, IdsAreDerivedFromIdentifiersAndStable)
{
    // One id is pinned to a known value, so a change in how ids are derived fails here even if the
    // ids stay distinct.
    EXPECT_EQ (info (bypass).id, 0x2e186ce8u) << "hash of \"bypass\"";

    // A set drops duplicates, so its size equals the list's size only if no two parameters share
    // an id.
    std::set<clapabi::Id> distinct;
    for (const auto& parameter : parameters)
    {
        EXPECT_NE (parameter.id, clapabi::invalidId);
        distinct.insert (parameter.id);
    }
    EXPECT_EQ (distinct.size(), parameters.size());

    // A second, independent instance must list the same ids in the same order, which is what lets
    // a host find a saved parameter again.
    const auto another = createPlugin();
    ASSERT_NE (another, nullptr);
    const auto again = another->parameters();
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (again[i].id, parameters[i].id);
}

TEST_F (ClapParameters, RangesAreInTheUnitsTheTextsShow)
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& parameter = info (i);
        const auto flags = parameter.flags;
        EXPECT_NE (flags & clapabi::paramIsAutomatable, 0u) << parameter.name;
        // No parameter carries the bypass flag, not even Power.
        EXPECT_EQ (flags & clapabi::paramIsBypass, 0u) << parameter.name;

        // Switches are checked first: they are 0 to 1, stepped but not enum. Selectors run from 0
        // to positions - 1 and are stepped enums, so 4 positions give 0 to 3. Every other
        // parameter is continuous.
        if (isSwitchParameter (i))
        {
            EXPECT_EQ (parameter.minimum, 0.0);
            EXPECT_EQ (parameter.maximum, 1.0);
            EXPECT_EQ (flags & (clapabi::paramIsStepped | clapabi::paramIsEnum), clapabi::paramIsStepped) << parameter.name;
        }
        else if (const int positions = selectorPositions (i); positions > 0)
        {
            EXPECT_EQ (parameter.minimum, 0.0);
            EXPECT_EQ (parameter.maximum, positions - 1);
            EXPECT_EQ (flags & (clapabi::paramIsStepped | clapabi::paramIsEnum), clapabi::paramIsStepped | clapabi::paramIsEnum)
                << parameter.name;
        }
        else
            EXPECT_EQ (flags & clapabi::paramIsStepped, 0u) << parameter.name;

        // A fresh instance holds each parameter's listed default.
        EXPECT_EQ (plugin->value (parameter.id), parameter.defaultValue) << parameter.name;
    }

    for (const int level : { inputVol, outputVol })
    {
        EXPECT_EQ (info (level).minimum, -20.0);
        EXPECT_EQ (info (level).maximum, 20.0);
        EXPECT_EQ (info (level).defaultValue, 0.0);
    }
    EXPECT_EQ (info (meqMidDip).minimum, 0.0);
    EXPECT_EQ (info (meqMidDip).maximum, 10.0);
}

// Every value of every parameter shows the text the VST 2.4 library shows for it, and that
// text typed back names the same value.
TEST_F (ClapParameters, TextsAreTheOtherFormatsTexts)
{
    const auto vst2 = loadVst2 (2, 48000.0, 512);
    ASSERT_NE (vst2, nullptr);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& parameter = info (i);
        // Switches visit 0 and 1, and a selector with 5 positions visits 0 to 4. Continuous
        // parameters are sampled at 41 evenly spaced points, so on -20 to 20 the step is 1 and
        // step 1 gives -19.
        const int steps = selectorPositions (i) > 0 ? selectorPositions (i) - 1 : isSwitchParameter (i) ? 1
                                                                                                        : 40;
        for (int step = 0; step <= steps; ++step)
        {
            const double hostValue = parameter.minimum + (parameter.maximum - parameter.minimum) * step / steps;
            const auto text = plugin->valueToText (parameter.id, hostValue);
            ASSERT_TRUE (text.has_value()) << parameter.name << " " << hostValue;

            // The value is set by flushing while the plug-in is inactive and then read back; the
            // tolerance allows the held value to differ slightly from the one sent.
            plugin->flush ({ { clapabi::eventParamValue, 0, parameter.id, hostValue } });
            const auto held = plugin->value (parameter.id);
            ASSERT_TRUE (held.has_value());
            EXPECT_NEAR (*held, hostValue, 1e-5) << parameter.name;

            // The VST 2.4 library takes a 0 to 1 value, so on -20 to 20 a host value of -10
            // becomes 0.25.
            vst2->setParameter (i, static_cast<float> ((hostValue - parameter.minimum) / (parameter.maximum - parameter.minimum)));
            EXPECT_EQ (*text, vst2->parameterDisplay (i)) << parameter.name << " at " << hostValue;

            // The round trip compares texts, not values, because a typed text only has to name a
            // value that shows the same text.
            const auto typed = plugin->textToValue (parameter.id, *text);
            ASSERT_TRUE (typed.has_value()) << *text;
            EXPECT_EQ (plugin->valueToText (parameter.id, *typed), text) << *text;
        }
    }
}

TEST_F (ClapParameters, TypedTextsInTheirOwnTerms)
{
    EXPECT_EQ (plugin->textToValue (info (outputVol).id, "+4dB"), 4.0);
    // Both spellings of the same frequency give host value 1.0.
    EXPECT_EQ (plugin->textToValue (info (meqLowFreq).id, "300 Hz"), 1.0);
    EXPECT_EQ (plugin->textToValue (info (meqLowFreq).id, "0.3 kHz"), 1.0);
    EXPECT_EQ (plugin->textToValue (info (phaseOn).id, "On"), 1.0);
    EXPECT_FALSE (plugin->textToValue (info (outputVol).id, "loud").has_value());
    // 12345 is an id the plug-in doesn't list: every lookup returns an empty optional.
    EXPECT_FALSE (plugin->textToValue (12345, "1").has_value());
    EXPECT_FALSE (plugin->valueToText (12345, 1.0).has_value());
    EXPECT_FALSE (plugin->value (12345).has_value());
}

// A host sets values before activating (a session loading): flush works while inactive.
TEST_F (ClapParameters, FlushWhileInactiveSetsValuesAndReportsNoEdits)
{
    const auto events = eventsFor (*plugin, nonDefaultSettings());
    plugin->flush (events);
    for (const auto& event : events)
        EXPECT_EQ (plugin->value (event.id), event.value);
    // Values the host sets are not echoed back as output events.
    EXPECT_TRUE (plugin->takeOutputEvents().empty());

    // Out-of-range values are clamped, NaN and unknown ids are ignored.
    plugin->flush ({ { clapabi::eventParamValue, 0, info (outputVol).id, 500.0 },
                     { clapabi::eventParamValue, 0, info (inputVol).id, std::nan ("") },
                     { clapabi::eventParamValue, 0, 12345, 1.0 } });
    // 500 is clamped to the maximum of 20. The NaN leaves inputVol where the first flush put it;
    // the comparison relies on that first flush's leading event being inputVol's.
    EXPECT_EQ (plugin->value (info (outputVol).id), 20.0);
    EXPECT_EQ (plugin->value (info (inputVol).id), events.front().value);
}
} // namespace
} // namespace uma::clap::test
