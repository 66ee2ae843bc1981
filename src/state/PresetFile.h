#pragma once

// Preset files: the preset-file patch document as UTF-8 XML with declaration.
// Files named by a preset name must be resolved with presetFileFor, which refuses
// names that leave the preset folder.

#include "state/PatchLoadResult.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace uma
{
// What preset files are read into and written from: the live channel of the current program.
// The plug-in's processor is one; reading through it tells the host of each value.
class PresetTarget
{
public:
    virtual ~PresetTarget() = default;

    // The patch document of the live channel (activeChannelOnly) or of the whole bank.
    virtual void createPatch (juce::XmlElement& root, bool activeChannelOnly) const = 0;
    virtual PatchLoadResult loadPatch (std::unique_ptr<juce::XmlElement> document, bool fromPresetFile) = 0;
    virtual bool patchDiffers (std::unique_ptr<juce::XmlElement> document) const = 0;
};

// Presets are a few kilobytes; anything far larger is not read.
constexpr juce::int64 maxPresetFileBytes = 1 << 20;

// The document in a preset file; nothing when the file is missing, a folder, too large,
// unreadable or not a well-formed patch text (see parsePatchText).
std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);

// Reads a preset file into the live channel of the current program (loadPatch for a
// preset file); notAPatch when the file gives no document.
PatchLoadResult loadPresetFile (PresetTarget& target, const juce::File& file);

// True when the file holds a value other than the current one (patchDiffers); false when
// it gives no document.
bool presetFileDiffers (const PresetTarget& target, const juce::File& file);

// Writes the live channel of the current program, creating missing parent folders, in
// JUCE's indented layout. False when nothing could be written (or file is a default File).
bool writePresetFile (const PresetTarget& target, const juce::File& file);
} // namespace uma
