#include "editor/UserManual.h"

#include "ManualData.h"

#include <unistd.h>

namespace userManual
{
juce::File location()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Orvane")
        .getChildFile ("User Manuals")
        .getChildFile ("UMA-TQ3 Manual.pdf");
}

juce::MemoryBlock embeddedCopy()
{
    return { ManualData::manual_pdf, (size_t)ManualData::manual_pdfSize };
}

bool installIfMissing (const juce::File& manual)
{
    if (manual.exists())
        return manual.existsAsFile();

    if (manual.getParentDirectory().createDirectory().failed())
        return false;

    // Written whole under a hidden temporary name, then given the manual's name by a hard
    // link, which fails instead of replacing a file that appeared meanwhile. The temporary
    // name goes away with `partial`; a failed write leaves nothing behind.
    juce::TemporaryFile partial (manual, juce::TemporaryFile::useHiddenFile);
    if (! partial.getFile().replaceWithData (ManualData::manual_pdf, (size_t)ManualData::manual_pdfSize))
        return false;

    ::link (partial.getFile().getFullPathName().toRawUTF8(), manual.getFullPathName().toRawUTF8());
    return manual.existsAsFile();
}
} // namespace userManual
