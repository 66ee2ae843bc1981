/*
 * Deletes the preset folder and everything in it, recreates it empty, and returns it.
 */
#include "FreshPresetFolder.h"

#include "state/PresetFolder.h"

namespace uma::test
{
juce::File freshPresetFolder()
{
    const auto folder = presetFolder();
    folder.deleteRecursively();
    ensurePresetFolder();
    return folder;
}
} // namespace uma::test
