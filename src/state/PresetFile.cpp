/*
 * Connects preset files on disk to a PresetTarget. readPresetFile bounds the file's size, reads
 * its bytes, drops a UTF-8 byte order mark and passes the rest through parsePatchText. Loading and
 * comparing hand the resulting document, or null, to the target. Writing asks the target for a
 * live-channel document and lets JUCE write it out.
 */
#include "state/PresetFile.h"

#include "state/PatchFormat.h"
#include "state/PatchText.h"

#include <cstring>

namespace uma
{
std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
{
    // Checking the size before opening avoids reading a large file at all.
    if (! file.existsAsFile() || file.getSize() > maxPresetFileBytes)
        return {};

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return {};

    // One byte beyond the limit tells a file that grew since it was measured.
    juce::MemoryBlock bytes;
    const auto numRead = in.readIntoMemoryBlock (bytes, static_cast<ssize_t> (maxPresetFileBytes) + 1);
    // A file that grew past 1 MiB after the size check reads 1048577 bytes here and is refused.
    if (numRead > static_cast<size_t> (maxPresetFileBytes))
        return {};

    const auto* text = static_cast<const char*> (bytes.getData());
    static constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
    // Without this, the mark would stand before "<" and fail the well-formedness scan.
    const size_t skip = numRead >= 3 && std::memcmp (text, byteOrderMark, 3) == 0 ? 3 : 0;
    return parsePatchText (text + skip, numRead - skip);
}

PatchLoadResult loadPresetFile (PresetTarget& target, const juce::File& file)
{
    return target.loadPatch (readPresetFile (file), true);
}

bool presetFileDiffers (const PresetTarget& target, const juce::File& file)
{
    return target.patchDiffers (readPresetFile (file));
}

bool writePresetFile (const PresetTarget& target, const juce::File& file)
{
    // A folder that already exists counts as created.
    if (file == juce::File() || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    juce::XmlElement document (patch::rootTag);
    target.createPatch (document, true);
    return document.writeTo (file);
}
} // namespace uma
