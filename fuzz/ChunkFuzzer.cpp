// The host's bank and program chunks, read through the processor as a host hands them in.
// The first byte chooses bank or program chunk and the block size; the rest is the chunk.
// A chunk the processor accepts must leave a state that saves and restores unchanged; one it
// refuses must leave every program, channel, name and value as it was.

#include "FuzzSupport.h"

#include "state/ChunkFormat.h"
#include "state/ProgramBank.h"

namespace
{
using namespace uma;

juce::MemoryBlock saved (UMA_TQ3AudioProcessor& processor, bool bank)
{
    juce::MemoryBlock block;
    if (bank)
        processor.getStateInformation (block);
    else
        processor.getCurrentProgramStateInformation (block);
    return block;
}

void restore (UMA_TQ3AudioProcessor& processor, bool bank, const void* data, size_t size)
{
    if (bank)
        processor.setStateInformation (data, static_cast<int> (size));
    else
        processor.setCurrentProgramStateInformation (data, static_cast<int> (size));
}

// Whether the processor takes the chunk: the same reading on a bank of its own.
bool accepts (bool bank, const uint8_t* data, size_t size)
{
    const auto document = chunk::read (data, static_cast<int> (size));
    if (document == nullptr)
        return false;
    ProgramBank programs;
    return bank ? programs.readBank (*document).has_value() : programs.readCurrentProgram (*document);
}

struct Instances
{
    Instances()
    {
        for (auto* processor : { &subject, &copy })
            processor->prepareToPlay (48000.0, 4096);
        fuzz::fillDistinctly (subject);
        start = saved (subject, true);
    }

    UMA_TQ3AudioProcessor subject, copy;
    juce::MemoryBlock start;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::setUpOnce();
    static Instances instances;
    auto& processor = instances.subject;

    const bool bank = (data[0] & 1) != 0;
    const int blockSize = (data[0] >> 1) * 33; // 0 to 4191 frames, a few odd sizes among them
    ++data;
    --size;

    processor.setStateInformation (instances.start.getData(), static_cast<int> (instances.start.getSize()));
    const auto before = fuzz::stateOf (processor);
    restore (processor, bank, size == 0 ? nullptr : data, size);

    if (! accepts (bank, data, size))
    {
        fuzz::check (fuzz::stateOf (processor) == before, "a refused chunk changed the state");
    }
    else
    {
        // Values are stored at five decimals and selectors as positions: once saved, what the
        // processor holds restores and saves unchanged, in another instance and in this one.
        const auto savedBank = saved (processor, true);
        const auto savedProgram = saved (processor, false);
        auto& copy = instances.copy;
        copy.setStateInformation (savedBank.getData(), static_cast<int> (savedBank.getSize()));
        fuzz::check (saved (copy, true) == savedBank, "the saved bank chunk restores differently");
        fuzz::check (saved (copy, false) == savedProgram, "the saved bank chunk restores another program");
        restore (processor, false, savedProgram.getData(), savedProgram.getSize());
        fuzz::check (saved (processor, false) == savedProgram, "the saved program chunk restores differently");
        fuzz::check (saved (processor, true) == savedBank, "the saved program chunk changes another program");
    }

    fuzz::checkParameters (processor);
    fuzz::checkPresetNamesStayInFolder (processor);
    fuzz::checkProcessing (processor, std::min (blockSize, 4096));
    return 0;
}
