// Chunks and preset files from hosts, files or other tools that are broken or hostile:
// none may crash, and none may change state beyond what they validly name.

#include "StateTestSupport.h"
#include "state/PatchText.h"
#include "state/PresetFile.h"

#include <chrono>
#include <cstdlib>
#include <random>

using namespace uma;

namespace
{
// Deprecated-declaration warnings stay silenced from here to the matching end macro at the close
// of the namespace, so every test and helper between them compiles without those warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using Bytes = std::vector<unsigned char>;

// Copies the block's bytes into a plain vector so a chunk can be edited, cut and compared byte by
// byte. An empty block gives an empty vector.
Bytes toBytes (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const unsigned char*> (block.getData());
    return Bytes (data, data + block.getSize());
}

// A chunk around any text, with the stored length given or the true one.
Bytes chunkAround (const std::string& text, int64_t storedLength = -1)
{
    // A negative storedLength, the default, stands for the text's own size. Any other value is cut
    // to 32 bits, so 0x80000000 and 0xffffffff pass through unchanged. For example, a 10-byte text
    // with the default stores 10.
    const auto length = static_cast<uint32_t> (storedLength < 0 ? static_cast<int64_t> (text.size()) : storedLength);
    // The chunk is the four magic bytes, then the 32-bit length, then the text, then one zero byte
    // that the stored length does not count.
    Bytes chunk { 'V', 'C', '2', '!' };
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back (static_cast<unsigned char> (length >> shift));
    chunk.insert (chunk.end(), text.begin(), text.end());
    chunk.push_back (0);
    return chunk;
}

std::string repeated (const std::string& piece, int times)
{
    std::string text;
    // Reserving the full size once keeps the multi-megabyte nests built below from reallocating at
    // every append.
    text.reserve (piece.size() * static_cast<size_t> (times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

void setState (UMA_TQ3AudioProcessor& processor, const Bytes& chunk, bool bank = true)
{
    // An empty chunk is passed as a null pointer with size zero, so the zero-byte cases also go
    // through the null-data path.
    const void* data = chunk.empty() ? nullptr : chunk.data();
    if (bank)
        processor.setStateInformation (data, static_cast<int> (chunk.size()));
    else
        processor.setCurrentProgramStateInformation (data, static_cast<int> (chunk.size()));
}

// The processor's invariants, whatever it was fed.
void expectConsistent (UMA_TQ3AudioProcessor& processor)
{
    // These ASSERTs return only from this helper. fuzzFor checks HasFatalFailure after each feed
    // to stop the loop once one of them has failed.
    ASSERT_GE (processor.getCurrentProgram(), 0);
    ASSERT_LT (processor.getCurrentProgram(), 12);
    ASSERT_TRUE (processor.getActiveChannel() == 0 || processor.getActiveChannel() == 1);
    // Every parameter's host-visible value must equal the processor's current value, whatever the
    // input did to the program or channel.
    for (int i = 0; i < numParameters; ++i)
        ASSERT_EQ (processor.getParameter (i), processor.getCurrentValue (i)) << i;
}

class HostileInput : public testing::Test
{
protected:
    // Fills the processor with the support code's distinct values, takes its bank and
    // current-program chunks as the valid inputs, and records the state text that every refused
    // input must leave as it is.
    HostileInput()
    {
        uma::test::fillDistinctly (processor, 4, 1);
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        validBank = toBytes (block);
        processor.getCurrentProgramStateInformation (block);
        validProgram = toBytes (block);
        before = uma::test::stateOf (processor);
    }

    // The same chunk is fed as a bank and then as a program. A refused first load leaves the state
    // at `before`, so the second feed starts from the same state as the first.
    void expectUnchanged (const Bytes& chunk, const char* what)
    {
        for (const bool bank : { true, false })
        {
            setState (processor, chunk, bank);
            EXPECT_TRUE (uma::test::stateOf (processor) == before) << what << (bank ? " (bank)" : " (program)");
        }
    }

    // Drops the 8-byte header (magic and stored length) and the trailing zero byte, leaving only
    // the document text that chunkAround can wrap again.
    std::string bankText() const { return std::string (validBank.begin() + 8, validBank.end() - 1); }

    UMA_TQ3AudioProcessor processor;
    Bytes validBank, validProgram;
    // The serialised state captured at construction, compared with stateOf after each hostile
    // load.
    juce::String before;
};

TEST_F (HostileInput, ShortChunksWrongMagicAndBadLengthsChangeNothing)
{
    // Sizes 0 to 8 cover every prefix of the header, up to a complete header with no document
    // behind it, plus all-zero chunks of the same sizes.
    for (size_t size = 0; size <= 8; ++size)
    {
        expectUnchanged (Bytes (validBank.begin(), validBank.begin() + static_cast<long> (size)), "short chunk");
        expectUnchanged (Bytes (size, 0), "zeros");
    }
    // Null data with a positive size, and valid data with a negative size. The state is checked
    // once, after all three calls.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (validBank.data(), -5);
    processor.setCurrentProgramStateInformation (nullptr, 100);
    EXPECT_TRUE (uma::test::stateOf (processor) == before);

    for (size_t i = 0; i < 4; ++i)
    {
        auto chunk = validBank;
        // Flipping bit 0x20 turns 'V' into 'v' and 'C' into 'c', and changes '2' and '!' into
        // other bytes, so each of the four magic bytes is wrong in turn.
        chunk[i] ^= 0x20;
        expectUnchanged (chunk, "wrong magic");
    }
    // Zero length, a length that is negative when read as a signed 32-bit number, the all-ones
    // length, and 100 bytes, which would read only the start of the document.
    expectUnchanged (chunkAround (bankText(), 0), "length 0");
    expectUnchanged (chunkAround (bankText(), 0x80000000LL), "length with the top bit set");
    expectUnchanged (chunkAround (bankText(), 0xffffffffLL), "length -1");
    expectUnchanged (chunkAround (bankText(), 100), "length shorter than the document");
}

TEST_F (HostileInput, LengthBeyondTheDataReadsTheBytesPresent)
{
    UMA_TQ3AudioProcessor fresh;
    // The stored length of a million is far beyond the bytes present. A fresh processor still ends
    // in the fixture's saved state, so the reader takes the bytes that are actually there.
    setState (fresh, chunkAround (bankText(), 1'000'000));
    EXPECT_TRUE (uma::test::stateOf (fresh) == before);
}

TEST_F (HostileInput, TruncatedDocumentsChangeNothing)
{
    const auto text = bankText();
    // Stepping by 997 gives a long document dozens of cut points rather than one per byte. Every
    // cut keeps at least one byte and drops the end of the document.
    for (size_t cut = 1; cut < text.size(); cut += 997)
    {
        auto chunk = validBank;
        chunk.resize (8 + cut); // the stored length now exceeds the data
        expectUnchanged (chunk, "truncated");
    }
}

TEST_F (HostileInput, TextThatIsNotUtf8ChangesNothing)
{
    const auto text = bankText();
    const auto at = text.find ("Folder 3");
    ASSERT_NE (at, std::string::npos);
    // Among them overlong forms of '/' and '.', which must not reach a preset path.
    for (const std::string bad : { "\xff", "\xc0\xaf", "\xe0\x80\xae", "\xf0\x80\x80\xaf", "\x80", "\xe2\x82",
                                   "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80" })
    {
        auto broken = text;
        // Replaces only the 'F' of "Folder 3" with each malformed sequence in turn, leaving the
        // rest of the document valid.
        broken.replace (at, 1, bad);
        expectUnchanged (chunkAround (broken), "not UTF-8");
    }
}

TEST_F (HostileInput, DeepNestingChangesNothing)
{
    // Depths at the parser's own limit and far beyond it, each tried closed, unclosed and with a 4
    // MiB end tag (4 << 20 = 4,194,304 bytes).
    for (const int depth : { maxPatchDepth, 20'000, 1'000'000 })
    {
        // A valid root and Properties start tag precede the nest, so only the depth can make the
        // document fail.
        const auto nested = "<orvanePatch><Properties deviceProductID=\"com.orvane.UMA-TQ3\" activePreset=\"1\">" + repeated ("<a>", depth);
        expectUnchanged (chunkAround (nested + repeated ("</a>", depth) + "</Properties></orvanePatch>"), "deep");
        expectUnchanged (chunkAround (nested), "deep and unclosed");
        // An error deep down used to make the parser rescan the rest of the text at every level.
        expectUnchanged (chunkAround (nested + "</" + std::string (4 << 20, 'x')), "deep with an endless end tag");
    }
}

TEST_F (HostileInput, DocumentTypeDefinitionsAreRefused)
{
    // Entity expansion could recurse without end or multiply the text.
    const std::string selfReference = "<!DOCTYPE orvanePatch [<!ENTITY a \"&a;\">]><orvanePatch>&a;</orvanePatch>";
    // Each level multiplies the text by eight: c expands to 8 × 8 × 10 = 640 letters.
    const std::string laughs = "<!DOCTYPE orvanePatch [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><orvanePatch><Properties>&c;</Properties></orvanePatch>";
    // A valid bank document behind an XML declaration and a lowercase doctype must be refused as
    // well.
    const std::string withDeclaration = "<?xml version=\"1.0\"?>\n<!doctype orvanePatch>" + bankText();
    for (const auto& text : { selfReference, laughs, withDeclaration })
    {
        expectUnchanged (chunkAround (text), "DTD");
        // The parser itself returns no document for all three, not only the chunk loader.
        EXPECT_EQ (parsePatchText (text.data(), text.size()), nullptr);
    }
}

TEST_F (HostileInput, HugeDocumentsAreReadOrRefusedWhole)
{
    // Megabytes of attribute text are fine: the document reads as it says.
    auto padded = bankText();
    // The attribute is inserted just before the character that precedes <DeviceName>, which places
    // it in the root's start tag. The padding is 8 << 20 = 8,388,608 bytes of 'x'.
    padded.insert (padded.find ("<DeviceName>") - 1, " padding=\"" + std::string (8 << 20, 'x') + "\"");
    UMA_TQ3AudioProcessor fresh;
    setState (fresh, chunkAround (padded));
    EXPECT_TRUE (uma::test::stateOf (fresh) == before);

    // Thousands of extra programs and values are ignored past the twelfth program.
    auto wide = bankText();
    const auto extra = "<Preset preset=\"99\" activeChannel=\"1\"><Channel channel=\"0\" presetPath=\"X\">"
                       + repeated ("<Value property=\"inputVol\" type=\"number\">0.9</Value>", 20) + "</Channel></Preset>";
    // Three hundred Preset elements numbered 99, each holding twenty values, go before the last
    // </Properties>. The state still equals `before`, so none of them is written into a program.
    wide.insert (wide.rfind ("</Properties>"), repeated (extra, 300));
    UMA_TQ3AudioProcessor wideTarget;
    setState (wideTarget, chunkAround (wide));
    EXPECT_TRUE (uma::test::stateOf (wideTarget) == before);

    // More elements or text than any patch holds are refused whole.
    auto crowded = bankText();
    // maxPatchElements empty elements on top of the document's own take the element count past the
    // limit.
    crowded.insert (crowded.rfind ("</Properties>"), repeated ("<x/>", maxPatchElements));
    expectUnchanged (chunkAround (crowded), "crowded");
    auto oversized = bankText();
    // Padding of maxPatchTextBytes alone, added to the document's own text, exceeds the text
    // limit.
    oversized.insert (oversized.find ("<DeviceName>") - 1, " padding=\"" + std::string (maxPatchTextBytes, 'x') + "\"");
    expectUnchanged (chunkAround (oversized), "oversized");
}

TEST_F (HostileInput, UndefinedEntitiesAreRefused)
{
    // The lenient parser would read everything up to the next ';' as markup of its own.
    for (const std::string& entity : std::vector<std::string> { "&" + repeated ("<a>", 5000) + ";", "&#99999999999;", "&#x110000;", "&#0;", "&unknown;" })
        expectUnchanged (chunkAround ("<orvanePatch><Properties>" + entity + "</Properties></orvanePatch>"), "entity");
}

//==============================================================================================
// Seeded random mutation of valid chunks and preset files, for a bounded time.
class Mutator
{
public:
    // The seed fixes the whole sequence of picks, so the same seed and input repeat the same
    // mutations.
    explicit Mutator (uint32_t seed) : random (seed) {}

    Bytes mutate (Bytes input)
    {
        // pick (4) gives 0 to 3, so each call applies one to four edits.
        const int steps = 1 + pick (4);
        for (int s = 0; s < steps; ++s)
        {
            // Keeps `at` a valid index even after an earlier edit emptied the input. pick (size)
            // yields 0 to size - 1.
            if (input.empty())
                input.push_back ('<');
            const auto at = static_cast<size_t> (pick (static_cast<int> (input.size())));
            switch (pick (8))
            {
                case 0: input[at] = static_cast<unsigned char> (input[at] ^ (1u << pick (8))); break;
                case 1: input[at] = static_cast<unsigned char> (pick (256)); break;
                case 2:
                {
                    // Erases one to 64 bytes starting at `at`, clipped at the end of the input.
                    const auto end = std::min (input.size(), at + 1 + static_cast<size_t> (pick (64)));
                    input.erase (input.begin() + static_cast<long> (at), input.begin() + static_cast<long> (end));
                    break;
                }
                case 3:
                {
                    // Copies one to 256 bytes from `at`, clipped at the end, and inserts the copy
                    // at a second random position drawn from the current size.
                    const auto length = std::min (input.size() - at, static_cast<size_t> (1 + pick (256)));
                    const Bytes copy (input.begin() + static_cast<long> (at), input.begin() + static_cast<long> (at + length));
                    const auto to = static_cast<size_t> (pick (static_cast<int> (input.size())));
                    input.insert (input.begin() + static_cast<long> (to), copy.begin(), copy.end());
                    break;
                }
                // Truncates at `at`, possibly to nothing. A later step then starts again from a
                // single '<'.
                case 4: input.resize (at); break;
                // Cases 5 and 6 share this branch, so token insertion gets two of the eight
                // choices.
                case 5:
                case 6:
                {
                    static const char* const tokens[] = { "<", ">", "/>", "</", "&", ";", "\"", "'", "=", "<!--", "-->", "<![CDATA[",
                                                          "]]>", "<?", "?>", "&amp;", "&#65;", "&#x", "\xff", "\xc3", "\0",
                                                          "<Properties>", "<Preset preset=\"13\" activeChannel=\"7\">", "<Value property=\"inputVol\">",
                                                          "activePreset=\"11\"", "activeChannel=\"-1\"", "presetVersion=\"9\"", "1e39", "nan", "-0",
                                                          "<a><a><a><a><a><a><a><a>", "</Channel>", "</Preset>", "</orvanePatch>", "<?x?>", "<!--x-->",
                                                          "<![CDATA[x]]>", "&#x41;", " " };
                    const std::string token = tokens[pick (static_cast<int> (std::size (tokens)))];
                    // Only the "\0" entry yields an empty std::string. For that entry the range is
                    // widened by one so that a single zero byte is inserted.
                    input.insert (input.begin() + static_cast<long> (at), token.begin(), token.end() + (token.empty() ? 1 : 0));
                    break;
                }
                default:
                    // Overwrites one of bytes 4 to 7 when the input is long enough. Only in a
                    // chunk are those bytes the stored length.
                    if (input.size() >= 8) // the stored length
                        input[4 + static_cast<size_t> (pick (4))] = static_cast<unsigned char> (pick (256));
                    break;
            }
        }
        return input;
    }

private:
    // Returns 0 to range - 1. A range of zero or less is clamped, so the distribution is built as
    // 0 to 0 and returns 0.
    int pick (int range) { return std::uniform_int_distribution<int> (0, std::max (0, range - 1)) (random); }

    std::mt19937 random;
};

// Each run mutates the same seed input afresh, so edits do not pile up across runs. The effects of
// each feed do pile up in whatever the feed writes to.
template <typename Feed>
int fuzzFor (std::chrono::milliseconds budget, int maxRuns, uint32_t seed, const Bytes& seedInput, Feed&& feed)
{
    Mutator mutator (seed);
    const auto end = std::chrono::steady_clock::now() + budget;
    int runs = 0;
    while (runs < maxRuns && std::chrono::steady_clock::now() < end)
    {
        feed (mutator.mutate (seedInput));
        ++runs;
        // ASSERTs inside the feed return only from the lambda, so this check is what ends the loop
        // after a fatal failure.
        if (testing::Test::HasFatalFailure())
            break;
    }
    return runs;
}

// Fuzzing stops after two seconds or 5000 runs, whichever comes first.
constexpr auto fuzzBudget = std::chrono::milliseconds (2000);
constexpr int maxFuzzRuns = 5000;

// Fixed seeds keep runs repeatable; UMA_FUZZ_SEED explores other sequences by hand.
uint32_t fuzzSeed (uint32_t fixed)
{
    const char* chosen = std::getenv ("UMA_FUZZ_SEED");
    // The variable is parsed as a decimal number and XORed into each test's own seed, so tests
    // still differ from one another. Text without a number parses as 0 and leaves the fixed seed.
    // For example, with 1234 and UMA_FUZZ_SEED=1 the seed becomes 1235.
    return chosen != nullptr ? fixed ^ static_cast<uint32_t> (std::strtoul (chosen, nullptr, 10)) : fixed;
}

TEST_F (HostileInput, RandomMutationsOfChunks)
{
    for (const bool bank : { true, false })
    {
        // One fresh target per mode takes every mutated chunk in turn, so the state after each run
        // depends on all the runs before it.
        UMA_TQ3AudioProcessor target;
        const int runs = fuzzFor (fuzzBudget, maxFuzzRuns, fuzzSeed (bank ? 1234u : 5678u), bank ? validBank : validProgram,
                                  [&] (const Bytes& chunk)
                                  {
                                      setState (target, chunk, bank);
                                      expectConsistent (target);
                                  });
        EXPECT_GT (runs, 0);

        // Whatever state the mutations left, it saves and restores faithfully.
        juce::MemoryBlock saved;
        // Saving the mutated state and loading it into a new processor must reproduce that state
        // exactly.
        target.getStateInformation (saved);
        UMA_TQ3AudioProcessor copy;
        copy.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        EXPECT_TRUE (uma::test::stateOf (copy) == uma::test::stateOf (target));
    }
}

TEST_F (HostileInput, RandomMutationsOfPresetFiles)
{
    ensurePresetFolder();
    const auto file = presetFolder().getChildFile ("Mutated.ut3p");
    juce::XmlElement document ("orvanePatch");
    processor.createPatch (document, true);
    const auto text = document.toString();
    // The seed input is a bare preset document with no chunk header, so the mutator's length case
    // overwrites bytes 4 to 7 of the text itself.
    const Bytes seedInput (text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8());

    const int runs = fuzzFor (fuzzBudget, maxFuzzRuns, fuzzSeed (91011u), seedInput,
                              [&] (const Bytes& content)
                              {
                                  // Rewrites the same file for each run.
                                  ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));
                                  const auto result = loadPresetFile (processor, file);
                                  ASSERT_TRUE (result == PatchLoadResult::notAPatch || result == PatchLoadResult::loaded
                                               || result == PatchLoadResult::wrongProduct || result == PatchLoadResult::newerVersion);
                                  // The comparison's result is unused. The call only has to
                                  // survive whatever the file now holds.
                                  presetFileDiffers (processor, file);
                                  expectConsistent (processor);
                              });
    EXPECT_GT (runs, 0);
    // A failed ASSERT ends only the lambda and the loop, so the file is still removed.
    file.deleteFile();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace
