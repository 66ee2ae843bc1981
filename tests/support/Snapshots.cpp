/*
 * Writes a picture or a component snapshot as PNG into the folder UMA_SNAPSHOT_DIR names, doing
 * nothing when it is unset.
 */
#include "Snapshots.h"

namespace uma::test
{
bool saveSnapshotIfAsked (const juce::Image& picture, const juce::String& fileName)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("UMA_SNAPSHOT_DIR", {});
    if (folder.isEmpty())
        return true;

    const auto file = juce::File (folder).getChildFile (fileName);
    // FileOutputStream writes at the end of an existing file, so an older snapshot is removed
    // first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (picture, out);
}

bool saveSnapshotIfAsked (juce::Component& component, const juce::String& fileName)
{
    // The snapshot covers the component's own bounds, children included.
    return saveSnapshotIfAsked (component.createComponentSnapshot (component.getLocalBounds()), fileName);
}
} // namespace uma::test
