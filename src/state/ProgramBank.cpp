/*
 * Keeps numPrograms program slots of ProgramSlot::numChannels channels each, with an atomic
 * current-program index and a per-slot atomic active channel. The live accessors always go through
 * the current slot's active channel. Through the PatchDocument helpers it writes three document
 * shapes (the whole bank, the current program and the live channel alone), reads the first two
 * back and compares a document's values with the live ones. slot() does not check its index, so
 * the checks in selectProgram, selectChannel, copyChannel, presetPath and programName keep indices
 * from outside in range.
 */
#include "state/ProgramBank.h"

#include "state/PatchDocument.h"
#include "state/PresetFolder.h"

#include <cmath>

namespace uma
{
namespace
{
bool isChannel (int channel) { return channel >= 0 && channel < ProgramSlot::numChannels; }

bool isProgram (int index) { return index >= 0 && index < ProgramBank::numPrograms; }

// The interface's program-name field holds 23 bytes and a terminator; cut at a character
// boundary so the host never receives half a character.
juce::String cutForHost (const juce::String& name)
{
    constexpr long maxBytes = 23;
    const auto start = name.getCharPointer();
    auto end = start;
    // Advances while the end of the next character stays within 23 bytes: 22 ASCII bytes followed
    // by a two-byte "é" stop at 22 bytes, because the é would end at byte 24.
    while (! end.isEmpty() && (end + 1).getAddress() - start.getAddress() <= maxBytes)
        ++end;
    return juce::String (start, end);
}
} // namespace

ProgramBank::ProgramBank()
{
    // Every program starts on channel 0 with default values in both channels and the path
    // "Init.ut3p", so its name reads "Init".
    for (auto& program : slots)
    {
        program.activeChannel.store (0);
        for (int channel = 0; channel < ProgramSlot::numChannels; ++channel)
        {
            program.presetPath[static_cast<size_t> (channel)] = "Init.ut3p";
            for (int i = 0; i < numParameters; ++i)
                program.setValue (channel, i, parameterDefault (i));
        }
    }
}

//==============================================================================================
int ProgramBank::currentProgram() const noexcept { return current.load(); }

int ProgramBank::activeChannel() const noexcept { return currentSlot().active(); }

float ProgramBank::liveValue (int index) const noexcept
{
    const auto& live = currentSlot();
    return live.value (live.active(), index);
}

void ProgramBank::setLiveValue (int index, float value) noexcept
{
    auto& live = currentSlot();
    live.setValue (live.active(), index, value);
}

bool ProgramBank::selectProgram (int index)
{
    // An index out of range leaves the current program as it was.
    if (! isProgram (index))
        return false;
    current.store (index);
    return true;
}

bool ProgramBank::selectChannel (int channel)
{
    if (! isChannel (channel))
        return false;
    currentSlot().activeChannel.store (channel);
    return true;
}

void ProgramBank::copyChannel (int from, int to)
{
    if (! isChannel (from) || ! isChannel (to))
        return;

    auto& program = currentSlot();
    // Copies the values only; the target channel keeps its own preset path.
    for (int i = 0; i < numParameters; ++i)
        program.setValue (to, i, program.value (from, i));
}

ProgramBank::Values ProgramBank::liveValues() const noexcept
{
    Values values;
    const auto& live = currentSlot();
    for (int i = 0; i < numParameters; ++i)
        values[static_cast<size_t> (i)] = live.value (live.active(), i);
    return values;
}

//==============================================================================================
juce::String ProgramBank::livePresetPath() const
{
    const auto& live = currentSlot();
    return live.presetPath[static_cast<size_t> (live.active())];
}

void ProgramBank::setLivePresetPath (const juce::String& path)
{
    auto& live = currentSlot();
    live.presetPath[static_cast<size_t> (live.active())] = path;
}

juce::String ProgramBank::presetPath (int channel) const
{
    return isChannel (channel) ? currentSlot().presetPath[static_cast<size_t> (channel)] : juce::String();
}

// Named after the preset file the program's live channel came from; the file need not exist.
juce::String ProgramBank::programName (int index) const
{
    if (! isProgram (index))
        return {};
    const auto& program = slot (index);
    return cutForHost (presetDisplayName (program.presetPath[static_cast<size_t> (program.active())]));
}

//==============================================================================================
void ProgramBank::writeBank (juce::XmlElement& root) const
{
    auto& properties = patch::beginDocument (root);
    // "activePreset" is the fourth attribute, the selection position; in "Preset" the active
    // channel is second, matching presetActiveChannel.
    properties.setAttribute ("activePreset", currentProgram());
    for (int program = 0; program < numPrograms; ++program)
    {
        auto& preset = *properties.createNewChildElement ("Preset");
        preset.setAttribute ("preset", program);
        preset.setAttribute ("activeChannel", slot (program).active());
        patch::addChannels (preset, slot (program));
    }
}

void ProgramBank::writeCurrentProgram (juce::XmlElement& root) const
{
    auto& properties = patch::beginDocument (root);
    properties.setAttribute ("activeChannel", activeChannel());
    patch::addChannels (properties, currentSlot());
}

void ProgramBank::writeLiveChannel (juce::XmlElement& root) const
{
    // Values go directly under "Properties", with no "Channel" element and no preset path; that is
    // the shape isPresetFileDocument recognises.
    patch::addChannelValues (patch::beginDocument (root), currentSlot(), activeChannel());
}

//==============================================================================================
std::optional<int> ProgramBank::readBank (const juce::XmlElement& document)
{
    // A root with no child element returns nothing and leaves the bank unchanged.
    if (! patch::isPatchRoot (document) || patch::firstElement (document) == nullptr)
        return std::nullopt;

    int selectedProgram = 0, selectedChannel = 0;
    // Every "Properties" element is read, so a later one overwrites the slots an earlier one
    // filled.
    for (const auto* properties : patch::propertiesOf (document))
    {
        // Saturation keeps a huge selection from wrapping onto a program index; values out of
        // range match no program.
        const auto activePreset = patch::leadingInteger (properties->getAttributeValue (patch::attribute::selection));
        int program = 0;
        // "Preset" elements are taken by position, not by their "preset" attribute; programs
        // without one keep their contents, and extra ones are ignored.
        for (auto* preset = patch::firstElement (*properties); preset != nullptr && program < numPrograms;
             preset = patch::nextElement (*preset), ++program)
        {
            auto& stored = slot (program);
            const int activeChannel = patch::channelOrA (preset->getAttributeValue (patch::attribute::presetActiveChannel));
            stored.activeChannel.store (activeChannel);
            const int channelsRead = patch::readChannels (*preset, stored);

            // Example: activePreset 3 with active channel 1 but only one "Channel" read gives 1 <
            // 1, false, so the selection stays at program 0, channel 0.
            if (program == activePreset && activeChannel < channelsRead)
            {
                selectedProgram = program;
                selectedChannel = activeChannel;
            }
        }
    }

    // Without a match this also sets program 0's active channel to 0, overriding what was read for
    // it.
    slot (selectedProgram).activeChannel.store (selectedChannel);
    // current is not changed here; the index is returned to the caller.
    return selectedProgram;
}

bool ProgramBank::readCurrentProgram (const juce::XmlElement& document)
{
    if (! patch::isPatchRoot (document))
        return false;

    // Reads into whichever program is current; returns true even when no "Properties" element is
    // present.
    auto& program = currentSlot();
    for (const auto* properties : patch::propertiesOf (document))
    {
        program.activeChannel.store (patch::channelOrA (properties->getAttributeValue (patch::attribute::selection)));
        patch::readChannels (*properties, program);
    }
    return true;
}

bool ProgramBank::differsFrom (const juce::XmlElement& document) const
{
    if (! patch::isPatchRoot (document))
        return false;

    for (const auto* properties : patch::propertiesOf (document))
    {
        for (auto* child = patch::firstElement (*properties); child != nullptr; child = patch::nextElement (*child))
        {
            const auto stored = patch::readValue (*child);
            if (! stored)
                continue;

            // readValue has already limited the stored value to 0 to 1. A live switch value above
            // 0, such as 0.7, is compared as 1.
            float live = liveValue (stored->index);
            if (isSwitchParameter (stored->index) && live >= 0.0f)
                live = live > 0.0f ? 1.0f : 0.0f;

            // The threshold matches valueText's five decimals: live 0.123456 against stored
            // "0.12346" differs by 0.000004 and counts as equal.
            if (std::abs (live - stored->value) >= 0.00001)
                return true;
        }
    }
    return false;
}

//==============================================================================================
ProgramSlot& ProgramBank::slot (int program) noexcept { return slots[static_cast<size_t> (program)]; }

const ProgramSlot& ProgramBank::slot (int program) const noexcept { return slots[static_cast<size_t> (program)]; }

// Relies on current staying in range, which selectProgram enforces.
ProgramSlot& ProgramBank::currentSlot() noexcept { return slot (currentProgram()); }

const ProgramSlot& ProgramBank::currentSlot() const noexcept { return slot (currentProgram()); }
} // namespace uma
