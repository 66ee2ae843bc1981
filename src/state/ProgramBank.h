#pragma once

#include "state/ProgramSlot.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <optional>

namespace uma
{
// The twelve host programs with their A/B channels, the current program, and the patch
// documents of the host's bank and program chunks written from and read into them.
// Parameter values and the current program and channel are atomics, safe from any thread;
// preset paths and whole-bank operations are guarded by one lock that the owner holds
// around every call not marked lock-free.
class ProgramBank
{
public:
    static constexpr int numPrograms = 12;
    using Values = std::array<float, numParameters>;

    // Every program at the defaults, both channels named "Init.ut3p", program 0 and channel A live.
    ProgramBank();

    // Lock-free.
    int currentProgram() const noexcept;
    int activeChannel() const noexcept;
    float liveValue (int index) const noexcept;
    void setLiveValue (int index, float value) noexcept;

    // Nothing happens for an index out of range; returns whether it was selected.
    bool selectProgram (int index);
    bool selectChannel (int channel);
    void copyChannel (int from, int to);
    Values liveValues() const noexcept;

    juce::String livePresetPath() const;
    void setLivePresetPath (const juce::String& path);
    // The preset path of a channel of the current program; empty for no channel.
    juce::String presetPath (int channel) const;
    // The name the host lists for a program; empty for an index out of range.
    juce::String programName (int index) const;

    // The whole bank, the current program, or only its live channel, into a patch root.
    void writeBank (juce::XmlElement& root) const;
    void writeCurrentProgram (juce::XmlElement& root) const;
    void writeLiveChannel (juce::XmlElement& root) const;

    // Reads a bank document into the programs it holds and returns the program it selects
    // (0 when it names none), for the caller to select; nothing, and no change, for a
    // document that is no patch or holds no element.
    std::optional<int> readBank (const juce::XmlElement& document);
    // Reads a program document into the current program; false when it is no patch.
    bool readCurrentProgram (const juce::XmlElement& document);
    // True when the document holds a value other than the live channel's.
    bool differsFrom (const juce::XmlElement& document) const;

private:
    ProgramSlot& slot (int program) noexcept;
    const ProgramSlot& slot (int program) const noexcept;
    ProgramSlot& currentSlot() noexcept;
    const ProgramSlot& currentSlot() const noexcept;

    std::atomic<int32_t> current { 0 };
    std::array<ProgramSlot, numPrograms> slots;
};
} // namespace uma
