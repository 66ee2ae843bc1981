/*
 * Checks the built manual PDF by running poppler-utils on it and searching their text output:
 * pdfinfo for metadata fields, pdftotext for the words and pdfimages for the list of embedded
 * pictures. SetUp skips every test when any of the three tools is missing from PATH, and asserts
 * that the file at UMA_MANUAL_PDF exists. The last test compares the built bytes with the copy the
 * plug-in embeds, so the other checks hold for the copy users open too.
 */
#include "editor/UserManual.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

namespace
{
const juce::File builtManual { UMA_MANUAL_PDF };

bool onPath (const juce::String& program)
{
    // Splits PATH on ':' and looks for a regular file of that name in each non-empty entry. For
    // example, '/usr/bin::/bin' checks /usr/bin and /bin and skips the empty entry. Execute bits
    // are not checked.
    for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (program).existsAsFile())
            return true;
    return false;
}

// Reads the typeset manual back with poppler-utils, as a reader's viewer would see it.
class ManualPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : { "pdftotext", "pdfinfo", "pdfimages" })
            if (! onPath (tool))
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        ASSERT_TRUE (builtManual.existsAsFile());
    }

    static juce::String run (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        // An empty string stands for a process that could not start; callers then find no field or
        // text, and their expectations fail.
        if (! process.start (command))
            return {};
        const auto output = process.readAllProcessOutput();
        // The output has already been read to its end; the wait's result is not checked.
        process.waitForProcessToFinish (30000);
        return output;
    }

    static juce::String infoField (const juce::String& name)
    {
        juce::StringArray lines;
        // pdfinfo runs afresh on every call.
        lines.addLines (run ({ "pdfinfo", builtManual.getFullPathName() }));
        for (const auto& line : lines)
            if (line.startsWith (name + ":"))
                return line.fromFirstOccurrenceOf (":", false, false).trim();
        return {};
    }

    // '-' sends the text to standard output, and -enc UTF-8 fixes its encoding for the
    // comparisons.
    static juce::String text() { return run ({ "pdftotext", "-enc", "UTF-8", builtManual.getFullPathName(), "-" }); }
};
} // namespace

TEST_F (ManualPdfTest, HasATitleAndItsPages)
{
    EXPECT_EQ (infoField ("Title"), "UMA-TQ3 User Manual");
    // One chapter a page after the title page.
    EXPECT_GE (infoField ("Pages").getIntValue(), 11);
}

TEST_F (ManualPdfTest, HasEveryChapter)
{
    const auto manual = text();
    for (const char* chapter : { "Introduction", "The signal chain", "The controls", "Mid-range equaliser",
                                 "Program equaliser", "Input, output and saturation", "Phase and power",
                                 "Response curves", "A/B compare and copy", "Presets", "The preset menu",
                                 "The modified mark", "Saving presets", "Programs, automation and saved state",
                                 "Host automation", "Saved state", "Formats", "The command-line host",
                                 "The standalone application", "Installing and uninstalling", "Hosts it was tried in",
                                 "Troubleshooting", "Parameter reference" })
        EXPECT_TRUE (manual.contains (chapter)) << chapter;
}

TEST_F (ManualPdfTest, NamesEveryParameterAndItsPlaceOnTheFace)
{
    const auto manual = text();
    // Each identifier must appear verbatim, so a parameter added to the table without being
    // documented fails here.
    for (int index = 0; index < uma::numParameters; ++index)
        EXPECT_TRUE (manual.contains (uma::parameterIdentifier (index))) << uma::parameterIdentifier (index);

    for (const char* legend : { "LOW FREQ", "LOW PEAK", "DIP FREQ", "HIGH FREQ", "HIGH PEAK", "EQ IN", "BOOST",
                                "ATTEN", "BANDWIDTH", "ATTEN SEL", "INPUT", "OUTPUT", "SAT", "AUTO", "PHASE" })
        EXPECT_TRUE (manual.contains (legend)) << legend;
}

TEST_F (ManualPdfTest, ShowsTheWindowAndTheResponseCharts)
{
    // A picture the typesetter cannot find is left out without an error, so count them:
    // the window and eight response charts.
    juce::StringArray lines;
    lines.addLines (run ({ "pdfimages", "-list", builtManual.getFullPathName() }));
    int images = 0;
    for (const auto& line : lines)
        if (line.contains (" image "))
            ++images;
    EXPECT_GE (images, 9);
}

TEST_F (ManualPdfTest, IsTheCopyThePluginCarries)
{
    juce::MemoryBlock built;
    ASSERT_TRUE (builtManual.loadFileAsData (built));
    // The prefix check keeps an empty or non-PDF build from passing merely by equalling an equally
    // wrong embedded copy.
    EXPECT_TRUE (built.toString().startsWith ("%PDF-"));
    EXPECT_TRUE (userManual::embeddedCopy() == built);
}
