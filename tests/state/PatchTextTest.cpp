// What the patch text reader accepts: well-formed XML within bounds, read as JUCE reads it.

#include "state/PatchText.h"

#include <gtest/gtest.h>

#include <string>

using namespace uma;

namespace
{
// One row of the table: the name becomes the instance's suffix through the lambda at the end of
// the instantiation, the text is handed over byte for byte, and accepted says whether
// parsePatchText must return a document.
struct TextCase
{
    const char* name;
    // Held as std::string so cases built at run time, such as nested(), sit beside literals, and
    // the size passed on is the string's own length.
    std::string text;
    bool accepted;
};

class PatchTextCases : public testing::TestWithParam<TextCase>
{
};

// A rejected text is only checked for the null result; an accepted one must also give the same
// tree as juce::parseXML.
TEST_P (PatchTextCases, AcceptsWellFormedTextOnly)
{
    const auto& c = GetParam();
    const auto document = parsePatchText (c.text.data(), c.text.size());
    // Streaming the text makes a failure print the offending input, which the case name alone does
    // not show.
    EXPECT_EQ (document != nullptr, c.accepted) << c.text;
    if (document != nullptr)
    {
        // The same bytes, decoded as UTF-8, go to JUCE's own parser, whose tree serves as the
        // expected result.
        const auto expected = juce::parseXML (juce::String::fromUTF8 (c.text.data(), static_cast<int> (c.text.size())));
        // ASSERT rather than EXPECT: if JUCE rejects a text the reader accepted, the case stops
        // here instead of comparing against no document.
        ASSERT_NE (expected, nullptr);
        // The false is ignoreOrderOfAttributes, so attributes must also appear in the same order.
        EXPECT_TRUE (document->isEquivalentTo (expected.get(), false));
    }
}

// Builds depth levels of nesting: nested(2) gives "<a><a></a></a>", and nested(0) gives an empty
// string.
std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// Each instance is named after its name field, and gtest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P (
    PatchText, PatchTextCases,
    testing::Values (
        TextCase { "Plain", "<orvanePatch version=\"1.0\"><DeviceName>UMA-TQ3</DeviceName></orvanePatch>", true },
        TextCase { "Declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<orvanePatch>\r\n  <a x='1' />\r\n</orvanePatch>\r\n", true },
        TextCase { "CommentsInstructionsAndCdata", "<!-- c --><?pi x?><r><!-- a <b> -->t<![CDATA[<not>&markup;]]></r><!-- end -->", true },
        // JUCE's parser never returns from an instruction followed by text inside an element.
        TextCase { "InstructionInContent", "<r><?pi?>t</r>", false },
        TextCase { "InstructionAfterText", "<r>t <?pi?> u</r>", false },
        TextCase { "References", "<r a=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;\">&#x10FFFF;&#9;</r>", true },
        TextCase { "SpacesInTags", "<r\n\ta = \"1\"\r\n  b='2'  ></r  >", true },
        TextCase { "NonAsciiText", "<r p=\"Gr\xc3\xbc\xc3\x9f\xe2\x82\xac\">\xf0\x9f\x8e\xb5</r>", true },
        TextCase { "TrailingContentIsNotRead", "<r/>anything <here", true },
        TextCase { "DepthAtTheLimit", nested (maxPatchDepth), true },
        TextCase { "TooDeep", nested (maxPatchDepth + 1), false },
        TextCase { "MismatchedEndTag", "<r><a></b></r>", false },
        TextCase { "Unclosed", "<r><a>", false },
        TextCase { "UnquotedAttribute", "<r a=1/>", false },
        TextCase { "AttributeWithoutSpace", "<r a=\"1\"b=\"2\"/>", false },
        TextCase { "LessThanInAttribute", "<r a=\"<\"/>", false },
        TextCase { "UnterminatedAttribute", "<r a=\"1/>", false },
        TextCase { "UndefinedEntity", "<r>&nbsp;</r>", false },
        TextCase { "CapitalisedEntity", "<r>&AMP;</r>", false },
        TextCase { "AmpersandAlone", "<r>a & b</r>", false },
        TextCase { "CharacterZero", "<r>&#0;</r>", false },
        TextCase { "Surrogate", "<r>&#xD800;</r>", false },
        TextCase { "DocumentType", "<!DOCTYPE r><r/>", false },
        TextCase { "DocumentTypeAfterDeclaration", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"&a;\">]><r>&a;</r>", false },
        TextCase { "TextBeforeRoot", "x<r/>", false },
        TextCase { "GapAfterLessThan", "< r/>", false },
        TextCase { "NonAsciiTagName", "<r\xc3\xa9/>", false },
        TextCase { "UnterminatedComment", "<r><!-- </r>", false },
        TextCase { "CommentOpenerOnly", "<r><!--></r>", false },
        TextCase { "UnterminatedCdata", "<r><![CDATA[ </r>", false },
        TextCase { "OtherDeclarationInContent", "<r><!ELEMENT r></r>", false },
        TextCase { "Empty", "", false },
        TextCase { "WhiteSpaceOnly", " \r\n", false },
        TextCase { "OverlongSlash", "<r p=\"a\xc0\xaf"
                                    "b\"/>",
                   false }),
    [] (const testing::TestParamInfo<TextCase>& param)
    { return std::string (param.param.name); });

TEST (PatchText, TextEndsAtTheFirstZeroByte)
{
    // The length constructor keeps the zero byte and the bytes after it, so size() is 8; the
    // reader stops at the zero, finds a complete "<r/>" before it and never sees the trailing
    // "<<<".
    const std::string text ("<r/>\0<<<", 8);
    EXPECT_NE (parsePatchText (text.data(), text.size()), nullptr);
    // Here the zero falls inside the element, so the text read ends at "<r>" and the element is
    // left unclosed.
    const std::string cut ("<r>\0</r>", 8);
    EXPECT_EQ (parsePatchText (cut.data(), cut.size()), nullptr);
    // A null pointer with a nonzero size gives no document rather than a read.
    EXPECT_EQ (parsePatchText (nullptr, 10), nullptr);
}
} // namespace
