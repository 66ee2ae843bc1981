// Golden renders: the sound of a table of settings, rendered through the VST 2.4 entry point
// at 44.1 and 96 kHz, against the figures stored in references/<rate>/<case>.figures. A test
// fails when the sound moves beyond rounding, naming the setting, the first block that
// differs and by how much. A change to the sound is meant when the references are
// regenerated with it: scripts/update-golden-renders.sh runs this program with
// UMA_UPDATE_GOLDEN_RENDERS=1, which writes the figures and reports what moved.

#include "FigureComparison.h"
#include "GoldenRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

using namespace uma::golden;

namespace
{
bool updating()
{
    const char* value = std::getenv ("UMA_UPDATE_GOLDEN_RENDERS");
    return value != nullptr && *value != '\0' && std::string (value) != "0";
}

std::filesystem::path referenceFolder (int sampleRate)
{
    return std::filesystem::path (UMA_GOLDEN_REFERENCES) / std::to_string (sampleRate);
}

constexpr const char* referenceExtension = ".figures";

std::filesystem::path referencePath (const GoldenCase& goldenCase, int sampleRate)
{
    return referenceFolder (sampleRate) / (goldenCase.name + referenceExtension);
}

// What an update changed, for the report at its end.
struct Move
{
    std::string setting;
    std::string description;
    bool beyondTolerance; // or new, or of another shape
    double size;          // orders the report: the largest move against the tolerance
};

// Collects the moves while the references are regenerated and reports them at the end,
// the largest first; removes stored figures that no case of the table names any more.
class UpdateReport : public ::testing::Environment
{
public:
    static void record (Move move) { moves().push_back (std::move (move)); }
    static void countUnchanged() { ++unchanged(); }

    void TearDown() override
    {
        if (! updating())
            return;

        auto& all = moves();
        std::stable_sort (all.begin(), all.end(), [] (const Move& a, const Move& b)
                          { return a.size > b.size; });
        const auto beyond = std::count_if (all.begin(), all.end(), [] (const Move& move)
                                           { return move.beyondTolerance; });

        std::cout << "\nGolden renders: " << unchanged() << " unchanged bit for bit, " << beyond
                  << " moved beyond the tolerance (or new), " << (static_cast<long> (all.size()) - beyond)
                  << " moved within it.\n";
        for (const auto& move : all)
            std::cout << (move.beyondTolerance ? "MOVED   " : "rounding") << "  " << move.setting << ": " << move.description
                      << "\n";
        removeStaleReferences();
    }

private:
    static std::vector<Move>& moves()
    {
        static std::vector<Move> list;
        return list;
    }

    static int& unchanged()
    {
        static int count = 0;
        return count;
    }

    static void removeStaleReferences();
};

const auto* const updateReport = ::testing::AddGlobalTestEnvironment (new UpdateReport);

struct GoldenRun
{
    const GoldenCase* goldenCase;
    int sampleRate;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo (const GoldenRun& run, std::ostream* out)
{
    *out << run.goldenCase->name << " at " << run.sampleRate << " Hz";
}

std::vector<GoldenRun> runsAt (int sampleRate)
{
    std::vector<GoldenRun> runs;
    for (const auto& goldenCase : goldenCases())
        runs.push_back ({ &goldenCase, sampleRate });
    return runs;
}

void UpdateReport::removeStaleReferences()
{
    for (const int sampleRate : { 44100, 96000 })
    {
        std::set<std::filesystem::path> named;
        for (const auto& goldenCase : goldenCases())
            named.insert (referencePath (goldenCase, sampleRate));
        if (! std::filesystem::is_directory (referenceFolder (sampleRate)))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator (referenceFolder (sampleRate)))
        {
            if (named.count (entry.path()) == 0)
            {
                std::cout << "REMOVED   " << entry.path().filename().string() << " at " << sampleRate
                          << " Hz: no setting of the table has this name\n";
                std::filesystem::remove (entry.path());
            }
        }
    }
}

class GoldenRender : public ::testing::TestWithParam<GoldenRun>
{
protected:
    std::string settingText() const
    {
        const auto& run = GetParam();
        return run.goldenCase->name + " at " + std::to_string (run.sampleRate) + " Hz (" + run.goldenCase->what + ")";
    }

    // Writes the figures and records how far they moved from the stored ones.
    void update (const RenderFigures& rendered, const std::filesystem::path& path)
    {
        const auto stored = readFigures (path.string());
        std::filesystem::create_directories (path.parent_path());
        ASSERT_TRUE (writeFigures (path.string(), rendered)) << "cannot write " << path;

        if (! stored)
        {
            UpdateReport::record ({ settingText(), "new", true, HUGE_VAL });
            return;
        }
        const auto comparison = compareFigures (*stored, rendered);
        if (comparison.identical)
            UpdateReport::countUnchanged();
        else if (! comparison.shapeMismatch.empty())
            UpdateReport::record ({ settingText(), comparison.shapeMismatch, true, HUGE_VAL });
        else
            UpdateReport::record ({ settingText(), summariseMove (comparison, *stored),
                                    ! comparison.withinTolerance(),
                                    std::max (comparison.largestShareOfTolerance(),
                                              comparison.largestWholeMove / relativeTolerance) });
    }
};

TEST_P (GoldenRender, SoundsAsStored)
{
    const auto& run = GetParam();
    const auto output = renderCase (UMA_PLUGIN_PATH, *run.goldenCase, run.sampleRate);
    ASSERT_TRUE (output.has_value());
    const auto rendered = figuresOf (*output, run.sampleRate);
    const auto path = referencePath (*run.goldenCase, run.sampleRate);

    if (updating())
    {
        update (rendered, path);
        return;
    }

    const auto stored = readFigures (path.string());
    ASSERT_TRUE (stored.has_value()) << settingText() << ": no stored figures in " << path
                                     << "; scripts/update-golden-renders.sh makes them";
    const auto comparison = compareFigures (*stored, rendered);
    EXPECT_TRUE (comparison.withinTolerance())
        << "The sound of " << settingText() << " moved: " << describeComparison (comparison, *stored)
        << "\nIf the change is meant, regenerate the references with scripts/update-golden-renders.sh.";
}

std::string runName (const ::testing::TestParamInfo<GoldenRun>& info)
{
    return info.param.goldenCase->name;
}

INSTANTIATE_TEST_SUITE_P (At44100Hz, GoldenRender, ::testing::ValuesIn (runsAt (44100)), runName);
INSTANTIATE_TEST_SUITE_P (At96000Hz, GoldenRender, ::testing::ValuesIn (runsAt (96000)), runName);
} // namespace
