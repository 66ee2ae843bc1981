// Preset files and the patch documents in them, as the preset menu, the browser and the
// command-line host read them: the input is the file's bytes. A preset that applies must
// save into a file that reads back as the same values; a file that does not apply must
// leave everything as it was.

#include "FuzzSupport.h"

#include "state/PatchDocument.h"
#include "state/PresetFile.h"
#include "state/PresetFolder.h"

namespace
{
using namespace uma;

bool applies (PatchLoadResult result)
{
    return result == PatchLoadResult::loaded || result == PatchLoadResult::newerVersion;
}

struct Instances
{
    Instances()
    {
        for (auto* processor : { &subject, &copy })
            processor->prepareToPlay (48000.0, 512);
        fuzz::fillDistinctly (subject);
        subject.getStateInformation (start);
        ensurePresetFolder();
    }

    UMA_TQ3AudioProcessor subject, copy;
    juce::MemoryBlock start;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    fuzz::setUpOnce();
    static Instances instances;
    auto& processor = instances.subject;
    processor.setStateInformation (instances.start.getData(), static_cast<int> (instances.start.getSize()));
    const auto before = fuzz::stateOf (processor);

    const auto file = presetFileFor ("Fuzz\\Input.ut3p");
    fuzz::check (file.getParentDirectory().createDirectory().wasOk() && file.replaceWithData (data, size),
                 "cannot write the input file");

    const auto result = loadPresetFile (processor, file);
    auto document = readPresetFile (file);
    const auto expected = document != nullptr ? patch::readPresetDocument (*document).result : PatchLoadResult::notAPatch;
    fuzz::check (result == expected, "the processor reads the file differently from the preset reader");

    if (! applies (result))
    {
        fuzz::check (fuzz::stateOf (processor) == before, "a preset that does not apply changed the state");
    }
    else
    {
        // Values are stored at five decimals: once saved, a preset reads back into another
        // instance as the same values and saves as the same file.
        const auto saved = presetFileFor ("Fuzz\\Saved.ut3p");
        const auto savedAgain = presetFileFor ("Fuzz\\Saved again.ut3p");
        fuzz::check (writePresetFile (processor, saved), "the applied preset cannot be saved");
        auto& copy = instances.copy;
        copy.setStateInformation (instances.start.getData(), static_cast<int> (instances.start.getSize()));
        fuzz::check (loadPresetFile (copy, saved) == PatchLoadResult::loaded, "the saved preset does not load");
        fuzz::check (! presetFileDiffers (copy, saved), "the saved preset differs from the values it loaded");
        fuzz::check (writePresetFile (copy, savedAgain), "the reloaded preset cannot be saved");
        fuzz::check (saved.loadFileAsString() == savedAgain.loadFileAsString(), "the saved preset saves differently");
    }

    fuzz::checkParameters (processor);
    fuzz::checkPresetNamesStayInFolder (processor);
    fuzz::checkProcessing (processor, 512);
    return 0;
}
