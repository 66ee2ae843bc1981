#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the modal panels lie, in the face's logical pixels. Every panel is as large as its
// background picture.
namespace panelLayout
{
inline const juce::Rectangle<int> panelArea { 0, 0, 486, 200 };

// The editor's alert and overwrite question, centred over the face.
inline const juce::Rectangle<int> messagePanel = panelArea.withPosition (158, 126);

// The save browser's own overwrite question (the browser covers the whole face) lies one
// pixel up and left of the editor's message panels: both places belong to the face's layout.
inline const juce::Rectangle<int> browserOverwritePanel = messagePanel.translated (-1, -1);

// The new-folder prompt over a file browser.
inline const juce::Rectangle<int> newFolderPanel = panelArea.withPosition (77, 80);
} // namespace panelLayout
