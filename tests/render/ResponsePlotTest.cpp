// --response through the tool: the chart files it writes and the arguments it refuses.

#include "RenderToolFixture.h"
#include "ResponsePlot.h"
#include "SoundFileHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>

namespace uma::render::test
{
namespace
{
std::string contentsOf (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Whether the text is an SVG document: after the XML declaration, document type and
// comments, the root element is <svg ...>, closed at the end.
bool isSvgDocument (const std::string& text)
{
    // Each part of the prologue is optional and comments may repeat; the lazy comment body stops
    // at the first -->, and [\s>] after <svg rules out a longer tag name such as <svgx. Both
    // patterns must match, so a file cut off before </svg> fails.
    static const std::regex prologue (R"(^\s*(<\?xml[^>]*\?>\s*)?(<!DOCTYPE[^>]*>\s*)?(<!--[\s\S]*?-->\s*)*<svg[\s>])");
    static const std::regex end (R"(</svg>\s*$)");
    return std::regex_search (text, prologue) && std::regex_search (text, end);
}

// The text an SVG shows: character references decoded, markup left out.
std::string shownText (const std::string& svg)
{
    // Tags are removed before references are decoded, so a decoded < or > cannot be taken for
    // markup.
    static const std::regex tag ("<[^>]*>");
    const std::string withoutTags = std::regex_replace (svg, tag, "");
    // Only hexadecimal references are decoded, each to a single char: &#x27; becomes an
    // apostrophe. Decimal and named references stay as written.
    static const std::regex reference ("&#x([0-9A-Fa-f]+);");
    std::string text;
    auto from = withoutTags.cbegin();

    // Copies the text between matches unchanged and appends each decoded character; the tail after
    // the last match is added on return.
    for (std::sregex_iterator match (withoutTags.begin(), withoutTags.end(), reference), end; match != end; ++match)
    {
        text.append (from, (*match)[0].first);
        text += static_cast<char> (std::stoi ((*match)[1].str(), nullptr, 16));
        from = (*match)[0].second;
    }

    return text.append (from, withoutTags.cend());
}

// Reads four bytes from offset at, most significant first: 00 00 04 B0 gives 1200. The caller must
// keep at + 4 within the string.
std::uint32_t bigEndian32 (const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;

    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char> (bytes[at + i]);

    return value;
}

class ResponsePlotTest : public RenderToolTest
{
protected:
    // These settings come before every renderResponse call; SvgWithoutAudio expects the resulting
    // title to list Mid-range EQ and Program EQ.
    const std::vector<std::string> peakSettings { "--set", "meqHighPeak=1", "--set", "eqpLowBoost=0.5" };

    // Arguments go in the order settings, then --response with the plot path in the test folder,
    // then extra, such as a rate or input and output files.
    ToolResult renderResponse (const std::string& plotName, std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> arguments = peakSettings;
        arguments.insert (arguments.end(), { "--response", path (plotName) });
        arguments.insert (arguments.end(), extra.begin(), extra.end());
        return render (arguments);
    }
};

TEST_F (ResponsePlotTest, SvgWithoutAudio)
{
    const ToolResult result = renderResponse ("response.svg");
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (result.err, "");
    // Without input and output files the tool only writes the plot and reports it on stdout.
    EXPECT_EQ (result.out, "Wrote the response to '" + path ("response.svg") + "'\n");
    EXPECT_EQ (filesInDirectory(), (std::set<std::string> { "response.svg" })) << "no temporary file left";

    const std::string svg = contentsOf (path ("response.svg"));
    EXPECT_TRUE (isSvgDocument (svg)) << svg.substr (0, 300);

    const std::string shown = shownText (svg);

    // The title is expected at 96000 Hz although no --response-rate is given.
    for (const char* text : { "Mid-range EQ", "Program EQ", "Total", "Frequency (Hz)", "Magnitude (dB)",
                              "UMA-TQ3 magnitude response at 96000 Hz: Mid-range EQ, Program EQ" })
        EXPECT_NE (shown.find (text), std::string::npos) << text;
}

TEST (ResponseTitle, NamesThePresetTheStagesOrThatThePlugInIsOff)
{
    // Builds a Response whose curves have names and no points, which is all the title tests give
    // it.
    const auto curves = [] (std::vector<std::string> names)
    {
        Response response;
        for (auto& name : names)
            response.curves.push_back ({ name, {} });
        return response;
    };
    Response off = curves ({ "Total" });
    off.switchedOff = true;

    // The expected titles list every curve but Total. With Total alone the title says no stage is
    // on, and a switched-off response names the bypass instead of stages. A preset name appears
    // quoted after "of".
    EXPECT_EQ (responseTitle (curves ({ "Mid-range EQ", "Saturation", "Total" }), 48000.0, ""),
               "UMA-TQ3 magnitude response at 48000 Hz: Mid-range EQ, Saturation");
    EXPECT_EQ (responseTitle (curves ({ "Program EQ", "Total" }), 96000.0, "Warm Vocal"),
               "UMA-TQ3 magnitude response of 'Warm Vocal' at 96000 Hz: Program EQ");
    EXPECT_EQ (responseTitle (curves ({ "Total" }), 96000.0, ""), "UMA-TQ3 magnitude response at 96000 Hz: no stage on");
    EXPECT_EQ (responseTitle (off, 96000.0, "Warm Vocal"),
               "UMA-TQ3 magnitude response of 'Warm Vocal' at 96000 Hz: switched off (bypass=Off), the input passes unchanged");
}

TEST_F (ResponsePlotTest, TitleNamesThePresetFoundByItsName)
{
    // The preset is asked for in lower case, and the title is expected to quote it as given.
    const ToolResult result = render ({ "--preset", "warm vocal", "--response", path ("warm.svg") });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (shownText (contentsOf (path ("warm.svg"))).find ("UMA-TQ3 magnitude response of 'warm vocal' at 96000 Hz"),
               std::string::npos);
}

TEST_F (ResponsePlotTest, PngWithARenderAtAnotherRate)
{
    // A stereo float WAV at 44100 Hz with 4410 frames (0.1 s), while the plot is drawn at 48000
    // Hz.
    ASSERT_TRUE (writeSound (path ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, testSignal (2, 44100, 4410)));
    // The upper-case .PNG extension is expected to be accepted like .png.
    const ToolResult result = renderResponse ("Response.PNG", { "--response-rate", "48000", path ("in.wav"),
                                                                path ("out.wav") });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (filesInDirectory(), (std::set<std::string> { "in.wav", "out.wav", "Response.PNG" }));
    // The rendered audio keeps the input's 4410 frames; the response rate does not change it.
    EXPECT_EQ (readSound (path ("out.wav")).info.frames, 4410);

    const std::string png = contentsOf (path ("Response.PNG"));
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: 4 length, 4 type, 13 data and
    // 4 CRC bytes.
    ASSERT_GT (png.size(), 33u);
    EXPECT_EQ (png.substr (0, 8), std::string ("\x89PNG\r\n\x1a\n", 8));
    // After the signature come the IHDR length (bytes 8 to 11) and its type. Width and height
    // follow as big-endian 32-bit values, expected to be 1200 by 700.
    EXPECT_EQ (png.substr (12, 4), "IHDR");
    EXPECT_EQ (bigEndian32 (png, 16), 1200u);
    EXPECT_EQ (bigEndian32 (png, 20), 700u);
}

// ---------------------------------------------------------------------------

struct ResponseErrorCase
{
    const char* name;
    std::vector<std::string> arguments; // "{dir}" stands for the test's folder
    int exitCode;
    const char* expectedInMessage;
};

class ResponseErrorTest : public ResponsePlotTest, public ::testing::WithParamInterface<ResponseErrorCase>
{
};

TEST_P (ResponseErrorTest, FailsWithOneLineAndWritesNothing)
{
    // A copy, so the placeholder can be replaced without touching the shared case table.
    std::vector<std::string> arguments = GetParam().arguments;

    // Only the first {dir} in each argument is replaced; 5 is the length of "{dir}".
    for (auto& argument : arguments)
        if (const auto at = argument.find ("{dir}"); at != std::string::npos)
            argument.replace (at, 5, directory);

    const ToolResult result = render (arguments);
    // The tool must exit on its own rather than be ended by a signal, before its exit code is
    // checked.
    ASSERT_TRUE (result.exited);
    EXPECT_EQ (result.exitCode, GetParam().exitCode);
    // Exactly one newline: the message is a single line.
    EXPECT_EQ (std::count (result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE (result.err.find (GetParam().expectedInMessage), std::string::npos) << result.err;
    // Refused arguments leave the test folder empty, with no plot or partial file.
    EXPECT_TRUE (filesInDirectory().empty());
}

// Exit code 2 marks rejected arguments; 1 marks a plot that cannot be written, as into a folder
// that does not exist. ExtensionNotLast shows that only the final extension counts.
const ResponseErrorCase responseErrorCases[] {
    { "PdfExtension", { "--response", "{dir}/r.pdf" }, 2, "must be named .svg or .png" },
    { "NoExtension", { "--response", "{dir}/svg" }, 2, "must be named .svg or .png" },
    { "ExtensionNotLast", { "--response", "{dir}/r.svg.txt" }, 2, "must be named .svg or .png" },
    { "RateTooLow", { "--response", "{dir}/r.svg", "--response-rate", "32000" }, 2, "response rate" },
    { "RateNotANumber", { "--response", "{dir}/r.svg", "--response-rate", "fast" }, 2, "response rate" },
    { "GivenTwice", { "--response", "{dir}/r.svg", "--response", "{dir}/s.svg" }, 2, "more than once" },
    { "OneFileBesideIt", { "--response", "{dir}/r.svg", "{dir}/in.wav" }, 2, "an input and an output" },
    { "WithInfo", { "--info", "--response", "{dir}/r.svg" }, 2, "--info takes no" },
    { "IntoAMissingFolder", { "--response", "{dir}/no/such/r.svg" }, 1, "cannot write the response plot" },
};

INSTANTIATE_TEST_SUITE_P (Errors, ResponseErrorTest, ::testing::ValuesIn (responseErrorCases), CaseName());

} // namespace
} // namespace uma::render::test
