/*
 * Turns factory presets into VST3 preset files. componentState parses a preset's embedded patch
 * text, sets its menu name as the preset path and writes it as a host chunk. fileBytes wraps a
 * chunk in the VST3 header and a one-entry chunk list, and factoryPresetForm runs both steps for
 * each preset.
 */
#include "state/Vst3PresetFile.h"

#include "state/ChunkFormat.h"
#include "state/PatchDocument.h"
#include "state/PatchText.h"

namespace uma::vst3preset
{
namespace
{
constexpr int classIdLength = 32;
// "VST3", the version, the class id and the chunk list's offset.
constexpr int headerSize = 4 + 4 + classIdLength + 8;

juce::String folderNameFor (const juce::String& name)
{
    const auto cleaned = name.removeCharacters ("/\\").trim();
    // An empty name or the relative names . and .. become "_", so each part is one real folder
    // level.
    return cleaned.isEmpty() || cleaned == "." || cleaned == ".." ? juce::String ("_") : cleaned;
}
} // namespace

juce::String componentClassId (juce::uint32 manufacturerCode, juce::uint32 pluginCode)
{
    const auto word = [] (juce::uint32 value)
    { return juce::String::toHexString (static_cast<juce::int64> (value)).paddedLeft ('0', 8).toUpperCase(); };
    // Each word becomes eight zero-padded uppercase hex digits, so the four words give the 32
    // characters fileBytes accepts.
    return word (0xABCDEF01) + word (0x9182FAEB) + word (manufacturerCode) + word (pluginCode);
}

juce::String presetFolderPath (const juce::String& vendor, const juce::String& pluginName)
{
    return folderNameFor (vendor) + "/" + folderNameFor (pluginName);
}

juce::MemoryBlock fileBytes (const juce::String& classId, const juce::MemoryBlock& componentState)
{
    // Any id other than exactly 32 uppercase hex digits yields an empty block, because the header
    // copies exactly 32 bytes of it.
    if (classId.length() != classIdLength || ! classId.containsOnly ("0123456789ABCDEF"))
        return {};

    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream out (bytes, false);
        out.write ("VST3", 4);
        out.writeInt (1);
        out.write (classId.toRawUTF8(), classIdLength);
        // The chunk list follows the 48-byte header and the state, so a 100-byte state puts it at
        // offset 148.
        out.writeInt64 (static_cast<juce::int64> (headerSize + componentState.getSize()));

        out.write (componentState.getData(), componentState.getSize());

        out.write ("List", 4);
        out.writeInt (1);
        out.write ("Comp", 4);
        out.writeInt64 (headerSize);
        out.writeInt64 (static_cast<juce::int64> (componentState.getSize()));
    }
    return bytes;
}

juce::MemoryBlock componentState (const FactoryPreset& preset)
{
    auto document = parsePatchText (preset.text, preset.size);
    if (document == nullptr || ! patch::isPresetFileDocument (*document))
        return {};

    patch::setPresetPath (*document, factoryPresetName (preset));
    juce::MemoryBlock state;
    chunk::write (*document, state);
    return state;
}

FactoryPresetForm factoryPresetForm (const juce::String& classId)
{
    return { {}, extension, [classId] (const FactoryPreset& preset)
             {
                 const auto state = componentState (preset);
                 // A preset whose text is no patch yields an empty file rather than a header
                 // around nothing.
                 return state.isEmpty() ? juce::MemoryBlock() : fileBytes (classId, state);
             } };
}
} // namespace uma::vst3preset
