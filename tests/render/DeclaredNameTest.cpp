// The full identifiers the render tool takes, and how it recognises the names a plug-in
// declares (hosts may receive them cut).

#include "DeclaredName.h"
#include "TestNames.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

namespace
{
using namespace uma::render;

// The table's order gives index 0, 17 and 21. Matching is exact and case-sensitive: "outputvol"
// and the 15-character cut "eqpHighBoostBan" are both rejected here.
TEST (ParameterIdentifiers, MapTheTableOrderAndRejectAnythingElse)
{
    EXPECT_EQ (uma::parameterIndexOf ("bypass"), 0);
    EXPECT_EQ (uma::parameterIndexOf ("eqpHighBoostBandwidth"), 17);
    EXPECT_EQ (uma::parameterIndexOf ("phaseOn"), 21);
    EXPECT_EQ (uma::parameterIndexOf ("outputvol"), -1);
    EXPECT_EQ (uma::parameterIndexOf ("eqpHighBoostBan"), -1);
    EXPECT_EQ (uma::parameterIndexOf (""), -1);
}

struct NameCase
{
    const char* identifier;
    const char* declared;
    bool matches;
};

class DeclaredNameTest : public ::testing::TestWithParam<NameCase>
{
};

// A declared name matches if it equals the identifier, or is a prefix of it at least 15 characters
// long. "eqpHighBoostBan" (15) and "eqpHighBoostBandw" (17) match; "eqpHighBoostBa" (14) does not.
// "bypas" fails because it is neither whole nor 15 characters, and a longer name or an empty one
// never matches.
TEST_P (DeclaredNameTest, MatchesWholeOrCutToFifteen)
{
    EXPECT_EQ (declaredNameMatches (GetParam().identifier, GetParam().declared), GetParam().matches)
        << GetParam().identifier << " / " << GetParam().declared;
}

INSTANTIATE_TEST_SUITE_P (Names, DeclaredNameTest,
                          ::testing::Values (NameCase { "eqpHighBoostBandwidth", "eqpHighBoostBan", true },
                                             NameCase { "eqpHighBoostBandwidth", "eqpHighBoostBandwidth", true },
                                             NameCase { "eqpHighBoostBandwidth", "eqpHighBoostBandw", true },
                                             NameCase { "eqpHighBoostBandwidth", "eqpHighBoostBa", false },
                                             NameCase { "eqpHighBoostBandwidth", "eqpHighBoostFreq", false },
                                             NameCase { "bypass", "bypass", true },
                                             NameCase { "bypass", "bypas", false },
                                             NameCase { "outputVol", "outputVolume", false },
                                             NameCase { "outputVol", "", false }),
                          [] (const ::testing::TestParamInfo<NameCase>& testCase)
                          { return uma::test::testName ({ testCase.param.identifier, testCase.param.declared }); });
} // namespace
