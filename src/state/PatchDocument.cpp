#include "processor/PluginProcessor.h"
#include "state/PatchFormat.h"

#include <cmath>

// The patch document: one XML layout for the host's bank and program chunks and for
// preset files. Readers take elements below "Properties" by position and never store
// outside the twelve programs and two channels.

using namespace uma;

namespace
{
bool isChannelIndex (long long channel) { return channel == 0 || channel == 1; }

// An active channel that names no channel reads as A.
int channelOrA (const juce::String& text)
{
    const auto channel = patch::leadingInteger (text);
    return isChannelIndex (channel) ? static_cast<int> (channel) : 0;
}

bool isPatchRoot (const juce::XmlElement* document)
{
    return document != nullptr && patch::hasTag (*document, patch::rootTag);
}

void addChannelValues (juce::XmlElement& parent, const ProgramSlot& slot, int channel)
{
    for (int i = 0; i < numParameters; ++i)
        patch::addValue (parent, i, slot.value (channel, i));
}

void addChannels (juce::XmlElement& parent, const ProgramSlot& slot)
{
    for (int channel = 0; channel < ProgramSlot::numChannels; ++channel)
        addChannelValues (patch::addChannel (parent, channel, slot.presetPath[static_cast<size_t> (channel)]), slot, channel);
}

// The values an element's children name, into one channel of a program.
void readChannelValues (const juce::XmlElement& channelElement, ProgramSlot& slot, int channel)
{
    for (auto* child = patch::firstElement (channelElement); child != nullptr; child = patch::nextElement (*child))
        if (const auto value = patch::readValue (*child))
            slot.setValue (channel, value->index, value->value);
}

// Channels 0 and 1 from the children of a "Preset" or "Properties" element; further ones are
// ignored. Returns how many channels were read. The caller holds the state lock.
int readChannels (const juce::XmlElement& parent, ProgramSlot& slot)
{
    int channel = 0;
    for (auto* child = patch::firstElement (parent); child != nullptr && channel < ProgramSlot::numChannels;
         child = patch::nextElement (*child), ++channel)
    {
        slot.presetPath[static_cast<size_t> (channel)] = child->getAttributeValue (1);
        readChannelValues (*child, slot, channel);
    }
    return channel;
}

bool hasChildElement (const juce::XmlElement& element) { return patch::firstElement (element) != nullptr; }

// A preset file applies to the live channel of the current program, telling the host of each value.
PatchLoadResult applyPresetDocument (UMA_TQ3AudioProcessor& processor, const juce::XmlElement& document)
{
    if (! isPatchRoot (&document))
        return PatchLoadResult::notAPatch;

    const juce::XmlElement* properties = patch::firstElement (document);
    while (properties != nullptr && ! patch::hasTag (*properties, patch::propertiesTag))
        properties = patch::nextElement (*properties);
    if (properties == nullptr)
        return PatchLoadResult::notAPatch;

    if (properties->getAttributeValue (0) != patch::productId)
        return PatchLoadResult::wrongProduct;

    for (auto* child = patch::firstElement (*properties); child != nullptr; child = patch::nextElement (*child))
        if (const auto value = patch::readValue (*child))
            processor.setParameterAndNotify (value->index, value->value);

    return properties->getAttributeValue (2).getDoubleValue() > 1.0 ? PatchLoadResult::newerVersion
                                                                     : PatchLoadResult::loaded;
}
} // namespace

//==============================================================================================
void UMA_TQ3AudioProcessor::createPatch (juce::XmlElement& root, bool activeChannelOnly) const
{
    const juce::ScopedLock lock (stateLock);
    auto& properties = patch::beginDocument (root);
    const auto& current = currentSlot();

    if (activeChannelOnly)
    {
        addChannelValues (properties, current, current.active());
        return;
    }

    properties.setAttribute ("activePreset", currentProgram.load());
    for (int program = 0; program < numPrograms; ++program)
    {
        const auto& slot = programSlots[static_cast<size_t> (program)];
        auto& preset = *properties.createNewChildElement ("Preset");
        preset.setAttribute ("preset", program);
        preset.setAttribute ("activeChannel", slot.active());
        addChannels (preset, slot);
    }
}

void UMA_TQ3AudioProcessor::createCurrentProgramPatch (juce::XmlElement& root) const
{
    const juce::ScopedLock lock (stateLock);
    auto& properties = patch::beginDocument (root);
    const auto& current = currentSlot();
    properties.setAttribute ("activeChannel", current.active());
    addChannels (properties, current);
}

//==============================================================================================
PatchLoadResult UMA_TQ3AudioProcessor::loadPatch (std::unique_ptr<juce::XmlElement> document, bool fromPresetFile)
{
    if (document == nullptr)
        return PatchLoadResult::notAPatch;
    return fromPresetFile ? applyPresetDocument (*this, *document) : readHostState (*document);
}

PatchLoadResult UMA_TQ3AudioProcessor::readHostState (const juce::XmlElement& document)
{
    if (! isPatchRoot (&document) || ! hasChildElement (document))
        return PatchLoadResult::hostStateLoaded;

    int selectedProgram = 0, selectedChannel = 0;
    {
        const juce::ScopedLock lock (stateLock);
        for (auto* properties = patch::firstElement (document); properties != nullptr; properties = patch::nextElement (*properties))
        {
            if (! patch::hasTag (*properties, patch::propertiesTag))
                continue;

            const auto activePreset = patch::leadingInteger (properties->getAttributeValue (3));
            int program = 0;
            for (auto* preset = patch::firstElement (*properties); preset != nullptr && program < numPrograms;
                 preset = patch::nextElement (*preset), ++program)
            {
                auto& slot = programSlots[static_cast<size_t> (program)];
                const int activeChannel = channelOrA (preset->getAttributeValue (1));
                slot.activeChannel.store (activeChannel);
                const int channelsRead = readChannels (*preset, slot);

                if (program == activePreset && activeChannel < channelsRead)
                {
                    selectedProgram = program;
                    selectedChannel = activeChannel;
                }
            }
        }

        programSlots[static_cast<size_t> (selectedProgram)].activeChannel.store (selectedChannel);
    }
    setCurrentProgram (selectedProgram);
    return PatchLoadResult::hostStateLoaded;
}

bool UMA_TQ3AudioProcessor::loadCurrentProgramPatch (std::unique_ptr<juce::XmlElement> document)
{
    if (! isPatchRoot (document.get()))
        return false;

    {
        const juce::ScopedLock lock (stateLock);
        auto& slot = currentSlot();
        for (auto* properties = patch::firstElement (*document); properties != nullptr; properties = patch::nextElement (*properties))
        {
            if (! patch::hasTag (*properties, patch::propertiesTag))
                continue;
            slot.activeChannel.store (channelOrA (properties->getAttributeValue (3)));
            readChannels (*properties, slot);
        }
    }

    setCurrentProgram (currentProgram.load());
    return true;
}

bool UMA_TQ3AudioProcessor::patchDiffers (std::unique_ptr<juce::XmlElement> document) const
{
    if (! isPatchRoot (document.get()))
        return false;

    const juce::ScopedLock lock (stateLock);
    const auto& slot = currentSlot();
    for (auto* properties = patch::firstElement (*document); properties != nullptr; properties = patch::nextElement (*properties))
    {
        if (! patch::hasTag (*properties, patch::propertiesTag))
            continue;

        for (auto* child = patch::firstElement (*properties); child != nullptr; child = patch::nextElement (*child))
        {
            const auto stored = patch::readValue (*child);
            if (! stored)
                continue;

            float current = slot.value (slot.active(), stored->index);
            if (isSwitchParameter (stored->index) && current >= 0.0f)
                current = current > 0.0f ? 1.0f : 0.0f;

            if (std::abs (current - stored->value) >= 0.00001)
                return true;
        }
    }
    return false;
}
