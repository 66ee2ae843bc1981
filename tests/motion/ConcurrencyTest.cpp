// Threads through the exported VSTPluginMain, as a busy host drives a plug-in: one audio
// thread plays blocks of 0 to 1024 frames while other threads set parameters, switch and
// rename programs, get and restore bank and program chunks, and read program names,
// parameter names and texts. Nothing may crash; every name is one the state allows, every
// text is printable and short, every chunk is a whole patch document and the output stays
// finite. UMA_CONCURRENCY_SECONDS gives another length (default 3 s), UMA_FUZZ_SEED another seed.
#include "ChunkText.h"
#include "PluginSetting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace uma::motiontest
{
namespace
{
using vst2host::ChunkScope;
using vst2host::Vst2Plugin;

constexpr int largestBlockSize = 1024;

// Preset paths the restored chunks carry, and the program names the host must see for them:
// the file name without extension, cut to the interface's 23 bytes.
struct PresetName
{
    const char* path;
    const char* programName;
};

constexpr PresetName presetNames[] = {
    { "Init.ut3p", "Init" },
    { "Warm.ut3p", "Warm" },
    { "Mastering\\Bright.old.ut3p", "Bright.old" },
    { "Vocals\\Breathy\\Air on the top, a long name.ut3p", "Air on the top, a long " },
    { "Drums\\Kick.ut3p", "Kick" },
};

// What went wrong, counted, with the first few examples.
class Findings
{
public:
    void add (const std::string& finding)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (examples.size() < 10)
            examples.push_back (finding);
        ++count;
    }

    std::string report() const
    {
        std::string text = std::to_string (count) + " findings";
        for (const auto& example : examples)
            text += "\n  " + example;
        return text;
    }

    int total() const { return count; }

private:
    std::mutex mutex;
    std::vector<std::string> examples;
    int count = 0;
};

bool isPrintable (const std::string& text)
{
    return std::all_of (text.begin(), text.end(), [] (char c)
                        { return c >= 0x20 && c < 0x7f; });
}

std::string quoted (const std::string& text)
{
    std::string shown;
    for (unsigned char c : text)
        shown += c >= 0x20 && c < 0x7f ? std::string (1, static_cast<char> (c)) : "\\x" + std::to_string (c);
    return "'" + shown + "'";
}

class ConcurrentHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (plugin.load (UMA_PLUGIN_PATH)) << plugin.error();
        plugin.prepare (44100.0, largestBlockSize);

        std::vector<std::string> paths;
        for (const auto& name : presetNames)
        {
            paths.push_back (name.path);
            programNames.insert (name.programName);
        }

        // Bank and program chunks of random programs, taken from the plug-in before the threads start.
        std::mt19937 random (fuzzSeed());
        for (int variant = 0; variant < 4; ++variant)
        {
            for (int program = 0; program < 12; ++program)
            {
                plugin.setProgram (program);
                applySetting (plugin, randomSetting (random));
            }
            std::rotate (paths.begin(), paths.begin() + 1, paths.end());
            bankChunks.push_back (withPresetPaths (plugin.getChunk (ChunkScope::bank), paths));
            programChunks.push_back (withPresetPaths (plugin.getChunk (ChunkScope::program), paths));
        }
        plugin.setChunk (bankChunks.front(), ChunkScope::bank);
    }

    // Runs the body on its own thread until the test's time is up, with its own generator.
    void run (std::function<void (std::mt19937&)> body)
    {
        threads.emplace_back ([this, body, seed = fuzzSeed() + static_cast<unsigned> (threads.size())]
                              {
            std::mt19937 random (seed);
            while (! stop.load())
            {
                body (random);
                plugin.clearNotifications();
            } });
    }

    void checkProgramName (const std::string& where, const std::string& name)
    {
        if (programNames.count (name) == 0)
            findings.add (where + " gave " + quoted (name));
    }

    void checkChunk (const Chunk& chunk, ChunkScope scope)
    {
        if (const auto fault = chunkFault (chunk, scope); ! fault.empty())
            findings.add (std::string (scope == ChunkScope::bank ? "bank" : "program") + " chunk: " + fault);
    }

    Vst2Plugin plugin;
    std::set<std::string> programNames;
    std::vector<Chunk> bankChunks, programChunks;
    std::atomic<bool> stop { false };
    std::vector<std::thread> threads;
    Findings findings;
};

TEST_F (ConcurrentHost, AudioParametersProgramsChunksAndNameReadsRunTogether)
{
    std::atomic<long> blocks { 0 }, nonFiniteBlocks { 0 };

    run ([&] (std::mt19937& random)
         {
        static thread_local std::array<std::vector<float>, 2> in, out;
        NoiseSource noise (static_cast<unsigned> (random()));
        const int n = std::uniform_int_distribution<int> (0, largestBlockSize) (random);
        for (size_t c = 0; c < 2; ++c)
        {
            in[c].resize (static_cast<size_t> (n));
            out[c].assign (static_cast<size_t> (n), 0.0f);
            std::generate (in[c].begin(), in[c].end(), [&] { return noise.next(); });
        }
        float* inputs[] = { in[0].data(), in[1].data() };
        float* outputs[] = { out[0].data(), out[1].data() };
        plugin.process (inputs, outputs, n);
        ++blocks;
        for (const auto& channel : out)
            if (! std::all_of (channel.begin(), channel.end(), [] (float x) { return std::isfinite (x); }))
            {
                ++nonFiniteBlocks;
                break;
            } });

    run ([&] (std::mt19937& random)
         {
        const int index = std::uniform_int_distribution<int> (1, numParameters - 1) (random);
        plugin.setParameter (index, std::uniform_real_distribution<float> (0.0f, 1.0f) (random)); });

    run ([&] (std::mt19937& random)
         {
        plugin.setProgram (std::uniform_int_distribution<int> (0, 11) (random));
        plugin.setProgramName ("Renamed by the host");
        if (const int program = plugin.program(); program < 0 || program > 11)
            findings.add ("current program " + std::to_string (program));
        std::this_thread::sleep_for (std::chrono::microseconds (200)); });

    run ([&] (std::mt19937& random)
         {
        const auto scope = random() % 2 == 0 ? ChunkScope::bank : ChunkScope::program;
        const auto& restorable = scope == ChunkScope::bank ? bankChunks : programChunks;
        plugin.setChunk (restorable[random() % restorable.size()], scope);
        checkChunk (plugin.getChunk (ChunkScope::bank), ChunkScope::bank);
        checkChunk (plugin.getChunk (ChunkScope::program), ChunkScope::program); });

    run ([&] (std::mt19937& random)
         {
        checkProgramName ("effGetProgramName", plugin.programName());
        const int program = std::uniform_int_distribution<int> (0, 11) (random);
        const auto indexed = plugin.programNameIndexed (program);
        checkProgramName ("effGetProgramNameIndexed " + std::to_string (program), indexed.value_or ("(declined)"));

        const int index = std::uniform_int_distribution<int> (0, numParameters - 1) (random);
        const std::string expectedName = std::string (parameterIdentifier (index)).substr (0, 15);
        if (const auto name = plugin.parameterName (index); name != expectedName)
            findings.add ("effGetParamName " + std::to_string (index) + " gave " + quoted (name));
        if (const auto text = plugin.parameterDisplay (index); text.empty() || text.size() > 23 || ! isPrintable (text))
            findings.add ("effGetParamDisplay " + std::to_string (index) + " gave " + quoted (text)); });

    std::this_thread::sleep_for (std::chrono::duration<double> (secondsFromEnvironment ("UMA_CONCURRENCY_SECONDS", 3.0)));
    stop = true;
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (findings.total(), 0) << findings.report();
    EXPECT_EQ (nonFiniteBlocks.load(), 0) << "of " << blocks.load() << " blocks had non-finite output";
    EXPECT_GT (blocks.load(), 0);
}

} // namespace
} // namespace uma::motiontest
