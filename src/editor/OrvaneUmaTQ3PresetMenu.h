#pragma once

#include "editor/OrvaneOptionMenuTree.h"
#include "panels/PresetSaving.h"
#include "state/PatchLoadResult.h"

class UMA_TQ3AudioProcessor;

// The preset name field: the tree menu over the preset folder, plus loading, comparing and
// saving presets through the processor's patch operations, and the trailing "*" that marks
// settings no longer matching the preset file. Item paths are the processor's preset names.
class OrvaneUmaTQ3PresetMenu : public OrvaneOptionMenuTree
{
public:
    explicit OrvaneUmaTQ3PresetMenu (const juce::String& name);

    // As the tree menu; a preset that is not in the tree is shown with a trailing "*".
    void setCurrentItem (const juce::String& relativePath) override;
    void selectItem (int id) override;
    void menuItemChosen (int id) override;

    // Appends "*" to the shown name once.
    virtual void markModified();
    // Marks the name when the current preset's file holds other values than the processor.
    virtual void checkModified (UMA_TQ3AudioProcessor* processor);
    // Reads the preset file and applies it; returns what the processor did with it, or notAPatch
    // (nothing loaded) without a processor or a readable file.
    virtual PatchLoadResult loadPreset (UMA_TQ3AudioProcessor* processor, const juce::String& presetName);
    // Writes the active channel's values to the preset file, creating missing folders, then
    // selects it. The name is relative to the preset folder or a full path inside it. A file
    // that cannot be written (a full disk, a read-only folder) leaves the shown name and its
    // mark as they were, and returns false.
    virtual bool savePreset (UMA_TQ3AudioProcessor* processor, const juce::String& presetName);
    virtual void setModified (bool isModified);

    // What the save panels save through: savePreset, after which the processor's preset name
    // follows the one this menu shows; a failed save calls onSaveFailed with the file instead.
    // The menu and the processor must outlive the result.
    presetSaving::SaveAs saverFor (UMA_TQ3AudioProcessor& processor);
    std::function<void (const juce::File&)> onSaveFailed;

    bool isModified() const noexcept { return modified; }

private:
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneUmaTQ3PresetMenu)
};
