// The render tool's own map from full identifiers to indexes, and how it
// recognises the names a plug-in declares (hosts may receive them cut).

#include "ParameterIdentifiers.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace
{
using namespace uma::render;

// Indexes follow the table order. Lookup is exact and case-sensitive, so "outputvol" fails, and a
// 15-character cut name is refused here even though declaredNameMatches accepts it.
TEST (ParameterIdentifiers, MapTheTableOrderAndRejectAnythingElse)
{
    EXPECT_EQ (parameterIndex ("bypass"), 0);
    EXPECT_EQ (parameterIndex ("eqpHighBoostBandwidth"), 17);
    EXPECT_EQ (parameterIndex ("phaseOn"), 21);
    EXPECT_EQ (parameterIndex ("outputvol"), std::nullopt);
    EXPECT_EQ (parameterIndex ("eqpHighBoostBan"), std::nullopt);
    EXPECT_EQ (parameterIndex (""), std::nullopt);
}

// An identifier, a name as the plug-in might declare it, and whether the two must be taken as the
// same parameter.
struct NameCase
{
    const char* identifier;
    const char* declared;
    bool matches;
};

class DeclaredNameTest : public ::testing::TestWithParam<NameCase>
{
};

// The cases accept the whole identifier, or a prefix of it at least fifteen characters long.
// "eqpHighBoostBan" (15) and "eqpHighBoostBandw" (17) match, while "eqpHighBoostBa" (14), "bypas",
// the longer "outputVolume" and "" do not.
TEST_P (DeclaredNameTest, MatchesWholeOrCutToFifteen)
{
    EXPECT_EQ (declaredNameMatches (GetParam().identifier, GetParam().declared), GetParam().matches)
        << GetParam().identifier << " / " << GetParam().declared;
}

// Each instance is named from both strings through testName.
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
