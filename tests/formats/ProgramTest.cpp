// The twelve programs as each format's host lists them.

#include "FormatTest.h"

#include "ReferencePlugin.h"

namespace uma::formats
{
namespace
{
class FormatProgramTest : public FormatTest
{
};

TEST_P (FormatProgramTest, ListsTheTwelveProgramsByTheirVst2Names)
{
    auto plugin = loadFormatPlugin (GetParam().format);
    ASSERT_NE (plugin.instance, nullptr);

    const auto names = vst2ProgramNames();
    ASSERT_EQ (names.size(), 12u);

    if (GetParam().format != Format::lv2)
    {
        ASSERT_EQ (plugin.instance->getNumPrograms(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (plugin.instance->getProgramName (i).toStdString(), names[static_cast<size_t> (i)]) << "program " << i;
        return;
    }

    // An LV2 host lists the bundle's presets: the twelve programs, numbered and named
    // ("Program 01: Init"), and the 24 factory presets.
    ASSERT_EQ (plugin.instance->getNumPrograms(), 36);
    juce::StringArray listed;
    for (int i = 0; i < plugin.instance->getNumPrograms(); ++i)
        listed.add (plugin.instance->getProgramName (i));
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE (listed.contains ("Program " + juce::String (i + 1).paddedLeft ('0', 2) + ": " + names[static_cast<size_t> (i)]))
            << "program " << i;
}

TEST_P (FormatProgramTest, SelectsAProgram)
{
    auto plugin = loadFormatPlugin (GetParam().format);
    ASSERT_NE (plugin.instance, nullptr);

    plugin.instance->setCurrentProgram (5);
    EXPECT_EQ (plugin.instance->getCurrentProgram(), 5);
}

UMA_FORMAT_TESTS (FormatProgramTest);
} // namespace
} // namespace uma::formats
