// uma-tq3-render's arguments, checked before anything is loaded: the input is the argument
// list, arguments separated by zero bytes. Accepted options lie within the tool's limits and
// every bare --set number within 0 to 1; a refusal says why.

#include "CommandLine.h"
#include "parameters/ParameterTable.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void check (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "Invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace uma::render;

    std::vector<std::string> arguments (1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back (static_cast<char> (data[i]));
    }
    if (size == 0)
        arguments.clear();

    RenderOptions options;
    std::string error;
    if (! parseCommandLine (arguments, options, error))
    {
        check (! error.empty(), "a refusal gives no reason");
        return 0;
    }

    check (options.blockSize >= minBlockSize && options.blockSize <= maxBlockSize, "block size outside the limits");
    check (options.responseRate >= minResponseRate && options.responseRate <= maxResponseRate, "response rate outside the limits");
    for (const auto& setting : options.settings)
    {
        check (setting.index >= 0 && setting.index < uma::numParameters, "a setting names no parameter");
        if (setting.displayedText.empty())
            check (setting.value >= 0.0f && setting.value <= 1.0f, "a --set number outside 0 to 1");
    }
    for (const auto& job : options.jobs)
        check (! job.inputPath.empty() && ! job.outputPath.empty(), "a job without input or output");
    return 0;
}
