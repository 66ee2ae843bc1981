#include "panels/PresetSaving.h"

#include "state/PresetFolder.h"

namespace presetSaving
{
bool isInPresetTree (const juce::File& place)
{
    const auto root = uma::presetFolder();
    return place == root || place.isAChildOf (root);
}

bool canHoldPreset (const juce::File& file)
{
    // A backslash inside a file name could not be told apart from the separator of
    // preset names, so such a file could never be addressed as a preset.
    return file.isAChildOf (uma::presetFolder())
           && ! file.getRelativePathFrom (uma::presetFolder()).containsChar ('\\');
}

bool savePreset (const SaveAs& saveAs, const juce::File& file)
{
    if (! canHoldPreset (file))
        return false;

    saveAs (uma::presetNameOf (file));
    return true;
}
} // namespace presetSaving
