// What the fuzz targets share: a process set up like a host's (JUCE initialised, HOME at a
// fresh temporary folder so the preset folder and settings are the fuzzer's own) and the
// invariant checks, which abort so that libFuzzer keeps the input that broke one.
#pragma once

#include "ProcessorStateText.h"
#include "processor/PluginProcessor.h"

#include <cstddef>
#include <cstdint>
#include <string>

// libFuzzer's entry point, which each target defines.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace uma::fuzz
{
// Call first in every LLVMFuzzerTestOneInput: sets the process up once.
void setUpOnce();

// Prints what failed and aborts.
[[noreturn]] void fail (const std::string& what);

inline void check (bool condition, const char* what)
{
    if (! condition)
        fail (what);
}

// Every parameter a value the processor may store (finite; values outside 0 to 1 are kept as
// they are, as hosts and stored states may hold them, and the models clamp what they play),
// and the value the host reads is the one processing uses.
void checkParameters (UMA_TQ3AudioProcessor& processor);

// Runs one block of a full-scale signal of the given size and checks that the output is finite.
void checkProcessing (UMA_TQ3AudioProcessor& processor, int blockSize);

// Every preset name the processor holds resolves to nothing or to a file inside the preset
// folder: a name from outside never reaches another file.
void checkPresetNamesStayInFolder (const UMA_TQ3AudioProcessor& processor);

// Everything the processor stores, as text, shared with the ordinary tests.
using uma::test::stateOf;

// Gives every program and channel distinct values and preset names, program 4 with B live,
// so that a change anywhere shows.
void fillDistinctly (UMA_TQ3AudioProcessor& processor);
} // namespace uma::fuzz
