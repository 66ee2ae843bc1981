/*
 * Layers preset handling over the tree menu: a modified flag, mirrored by a trailing "*" on the
 * shown name, and file operations. Each file operation resolves a name through resolveItemFile
 * before reading, comparing or writing through the processor. Selecting a listed item clears the
 * flag, and setCurrentItem sets it when the preset is not in the tree.
 */
#include "editor/OrvaneUmaTQ3PresetMenu.h"

#include "processor/PluginProcessor.h"
#include "state/PresetFile.h"

namespace
{
const juce::String modifiedMark { "*" };
}

OrvaneUmaTQ3PresetMenu::OrvaneUmaTQ3PresetMenu (const juce::String& name)
    : OrvaneOptionMenuTree (name)
{
}

void OrvaneUmaTQ3PresetMenu::setCurrentItem (const juce::String& relativePath)
{
    OrvaneOptionMenuTree::setCurrentItem (relativePath);

    // The base call has just set plain text, so the mark is appended to a fresh name.
    modified = ! isCurrentItemListed();
    if (modified)
        setText (getText() + modifiedMark, juce::dontSendNotification);
}

void OrvaneUmaTQ3PresetMenu::selectItem (int id)
{
    // A rejected id leaves both the selection and the mark unchanged.
    if (selectListedItem (id))
        modified = false;
}

void OrvaneUmaTQ3PresetMenu::menuItemChosen (int id)
{
    // Out-of-range ids return here, so a dismissed or stale menu leaves the mark as it was.
    if (id <= 0 || id >= getNextItemId())
        return;

    OrvaneOptionMenuTree::menuItemChosen (id);
    modified = false;
}

void OrvaneUmaTQ3PresetMenu::markModified()
{
    // This guard keeps the "*" from piling up on repeated calls.
    if (modified)
        return;

    setText (getText() + modifiedMark, juce::dontSendNotification);
    modified = true;
}

void OrvaneUmaTQ3PresetMenu::setModified (bool isModified)
{
    // Only the flag changes; the shown text keeps or lacks its "*" as before.
    modified = isModified;
}

PatchLoadResult OrvaneUmaTQ3PresetMenu::loadPreset (UMA_TQ3AudioProcessor* processor, const juce::String& presetName)
{
    const auto file = resolveItemFile (presetName);
    // A name that resolves outside the preset folder gives a default File, which does not exist as
    // a file.
    if (processor == nullptr || ! file.existsAsFile())
        return PatchLoadResult::notAPatch;

    return uma::loadPresetFile (*processor, file);
}

void OrvaneUmaTQ3PresetMenu::checkModified (UMA_TQ3AudioProcessor* processor)
{
    const auto file = resolveItemFile (getCurrentItem());
    if (processor == nullptr || ! file.existsAsFile())
        return;

    if (uma::presetFileDiffers (*processor, file))
        markModified();
}

presetSaving::SaveAs OrvaneUmaTQ3PresetMenu::saverFor (UMA_TQ3AudioProcessor& processor)
{
    // Captures this and the processor by reference, so both must outlive the returned saver.
    return [this, &processor] (const juce::String& presetName)
    {
        if (savePreset (&processor, presetName))
            processor.setCurrentPresetName (getCurrentItem());
        else if (onSaveFailed != nullptr)
            onSaveFailed (resolveItemFile (presetName));
    };
}

bool OrvaneUmaTQ3PresetMenu::savePreset (UMA_TQ3AudioProcessor* processor, const juce::String& presetName)
{
    const auto file = resolveItemFile (presetName);
    // A default File means the name resolved outside the preset folder, so nothing is written.
    if (processor == nullptr || file == juce::File() || ! uma::writePresetFile (*processor, file))
        return false;

    // This rescans the folder so that the new file is listed and ticked, and the "*" is cleared
    // because the item is now found.
    setCurrentItem (relativeItemPath (file));
    return true;
}
