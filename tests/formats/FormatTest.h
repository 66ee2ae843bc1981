// Test fixtures run once per format, named after it.
#pragma once

#include "FormatPlugin.h"

#include <gtest/gtest.h>

namespace uma::formats
{

class FormatTest : public ::testing::TestWithParam<FormatTraits>
{
};

// Googletest appends the format's name to each test's name, so a name may hold only letters,
// digits and underscores.
inline std::string formatTestName (const ::testing::TestParamInfo<FormatTraits>& info)
{
    return info.param.name;
}

} // namespace uma::formats

// Runs every test of the fixture once per entry of allFormats(), under the Formats prefix.
#define UMA_FORMAT_TESTS(fixture)                                                                 \
    INSTANTIATE_TEST_SUITE_P (Formats, fixture, ::testing::ValuesIn (uma::formats::allFormats()), \
                              uma::formats::formatTestName)
