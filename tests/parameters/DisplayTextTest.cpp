// When a typed text names a displayed one: the plug-in reads typed selector values by it,
// and the command-line host finds the values the plug-in shows.

#include "parameters/DisplayText.h"

#include <gtest/gtest.h>

namespace
{
// The name becomes gtest's parameter name, so it must be unique and made only of letters, digits
// and underscores.
struct NamingCase
{
    const char* name;
    const char* typed;
    const char* displayed;
    bool names;
};

class TextNamesDisplayTest : public ::testing::TestWithParam<NamingCase>
{
};

TEST_P (TextNamesDisplayTest, MatchesByQuantityOrByWords)
{
    const auto& c = GetParam();
    EXPECT_EQ (uma::textNamesDisplay (c.typed, c.displayed), c.names) << '"' << c.typed << "\" / \"" << c.displayed << '"';
}

// Units are converted before comparing, so 0.3 kHz and 300 Hz match. A bare number has no
// dimension, so it cannot match decibels. The abbreviation "k", exponent notation and a
// spelled-out unit are not read as quantities, so those texts match nothing.
const NamingCase namingCases[] = {
    { "KilohertzNamesHertz", "0.3 kHz", "300 Hz", true },
    { "HertzNamesKilohertz", "12000 Hz", "12 kHz", true },
    { "BlanksAndCaseIgnored", " 300HZ ", "300 Hz", true },
    { "SignedDecibels", "+4dB", "4.00db", true },
    { "NegativeDecibels", "-20 dB", "-20.00db", true },
    { "BareNumberIsNoDecibels", "4", "4.00db", false },
    { "OtherDimension", "300 dB", "300 Hz", false },
    { "OtherAmount", "301 Hz", "300 Hz", false },
    { "WordsIgnoreCase", "ON", "On", true },
    { "OtherWord", "On", "Off", false },
    { "ShortUnitIsNoQuantity", "12k", "12 kHz", false },
    { "ExponentIsNoQuantity", "1e3 Hz", "1000 Hz", false },
    { "UnknownUnit", "300 Hertz", "300 Hz", false },
};

// Uses each case's own name for the generated test instead of an index.
INSTANTIATE_TEST_SUITE_P (Texts, TextNamesDisplayTest, ::testing::ValuesIn (namingCases),
                          [] (const ::testing::TestParamInfo<NamingCase>& info)
                          { return std::string (info.param.name); });

TEST (QuantityOf, ReadsAmountsInTheBaseUnit)
{
    // Kilohertz is read in the base unit: 1.5 kHz gives 1500 with the hertz dimension.
    const auto kilohertz = uma::quantityOf ("1.5 kHz");
    ASSERT_TRUE (kilohertz.has_value());
    EXPECT_DOUBLE_EQ (kilohertz->amount, 1500.0);
    EXPECT_EQ (kilohertz->dimension, uma::Dimension::hertz);

    EXPECT_FALSE (uma::quantityOf ("").has_value());
    EXPECT_FALSE (uma::quantityOf (".").has_value());
    // Empty text, a lone point and a number with two points yield no quantity.
    EXPECT_FALSE (uma::quantityOf ("1.2.3").has_value());
}
} // namespace
