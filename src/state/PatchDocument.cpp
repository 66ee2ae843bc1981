/*
 * Builds and reads the patch document's structure on top of the PatchFormat helpers. A
 * ProgramSlot's channels are written as "Channel" elements of values and read back by position.
 * Preset files are recognised and read into a list of named values, and the preset-path element
 * beside "Properties" is found or replaced. Every reader walks children with
 * firstElement/nextElement, so text nodes between elements are skipped, and matches tags ignoring
 * ASCII case. Children that readValue rejects are dropped, so an unknown identifier does not stop
 * a load.
 */
#include "state/PatchDocument.h"

namespace uma::patch
{
namespace
{
// leadingInteger saturates instead of overflowing, so a huge number fails this test too and is
// never cut down to 0 or 1.
bool isChannelIndex (long long channel) { return channel == 0 || channel == 1; }

// The values an element's children name, into one channel of a program.
void readChannelValues (const juce::XmlElement& channelElement, ProgramSlot& slot, int channel)
{
    // Children are read wherever they stand, whatever their tag; a parameter named twice keeps the
    // later value.
    for (auto* child = firstElement (channelElement); child != nullptr; child = nextElement (*child))
        if (const auto value = readValue (*child))
            slot.setValue (channel, value->index, value->value);
}
} // namespace

bool isPatchRoot (const juce::XmlElement& document) { return hasTag (document, rootTag); }

std::vector<const juce::XmlElement*> propertiesOf (const juce::XmlElement& document)
{
    std::vector<const juce::XmlElement*> found;
    for (auto* child = firstElement (document); child != nullptr; child = nextElement (*child))
        if (hasTag (*child, propertiesTag))
            found.push_back (child);
    return found;
}

int channelOrA (const juce::String& text)
{
    const auto channel = leadingInteger (text);
    // Examples: "1" gives 1 and " 1x" gives 1 (only the leading integer counts); "2", "-1", "B"
    // and "" all give 0.
    return isChannelIndex (channel) ? static_cast<int> (channel) : 0;
}

void addChannelValues (juce::XmlElement& parent, const ProgramSlot& slot, int channel)
{
    // Writes every parameter in index order, so a written channel always holds numParameters
    // values.
    for (int i = 0; i < numParameters; ++i)
        addValue (parent, i, slot.value (channel, i));
}

void addChannels (juce::XmlElement& parent, const ProgramSlot& slot)
{
    // Channels are written in the order 0, 1; readChannels assigns them by this order, not by
    // their "channel" attribute.
    for (int channel = 0; channel < ProgramSlot::numChannels; ++channel)
        addChannelValues (addChannel (parent, channel, slot.presetPath[static_cast<size_t> (channel)]), slot, channel);
}

int readChannels (const juce::XmlElement& parent, ProgramSlot& slot)
{
    int channel = 0;
    // The first child element becomes channel 0 and the second channel 1, whatever their tags;
    // later ones are never visited. A parent with no child elements returns 0, which lets callers
    // tell whether the active channel was present.
    for (auto* child = firstElement (parent); child != nullptr && channel < ProgramSlot::numChannels;
         child = nextElement (*child), ++channel)
    {
        // The path is replaced even when the child has fewer than two attributes; it then reads as
        // empty.
        slot.presetPath[static_cast<size_t> (channel)] = child->getAttributeValue (attribute::channelPresetPath);
        readChannelValues (*child, slot, channel);
    }
    return channel;
}

PresetDocument readPresetDocument (const juce::XmlElement& document)
{
    // Both a foreign root and a root without "Properties" give the default result, notAPatch, with
    // no values.
    if (! isPatchRoot (document))
        return {};

    const auto properties = propertiesOf (document);
    if (properties.empty())
        return {};

    const auto& first = *properties.front();
    // Exact, case-sensitive comparison of the first attribute; a wrong product returns before any
    // value is read.
    if (first.getAttributeValue (attribute::deviceProductId) != productId)
        return { PatchLoadResult::wrongProduct, {} };

    PresetDocument preset;
    // Only the first "Properties" is read; later ones are ignored here.
    for (auto* child = firstElement (first); child != nullptr; child = nextElement (*child))
        if (const auto value = readValue (*child))
            preset.values.push_back (*value);

    // "1.0" and "1" read as loaded, while "1.5" reads as newerVersion with its values still
    // returned. Text without a number reads as 0 and so counts as loaded.
    preset.result = first.getAttributeValue (attribute::presetVersion).getDoubleValue() > 1.0 ? PatchLoadResult::newerVersion
                                                                                              : PatchLoadResult::loaded;
    return preset;
}

bool isPresetFileDocument (const juce::XmlElement& document)
{
    if (! isPatchRoot (document))
        return false;
    const auto properties = propertiesOf (document);
    // A bank's first element under "Properties" is a "Preset" and a program document's is a
    // "Channel", so only a "Value" there marks a preset file. An empty "Properties" gives false.
    const auto* first = properties.empty() ? nullptr : firstElement (*properties.front());
    return first != nullptr && hasTag (*first, valueTag);
}

juce::String presetPathOf (const juce::XmlElement& document)
{
    // The first matching child wins; its text is joined from all of its text nodes.
    for (auto* child = firstElement (document); child != nullptr; child = nextElement (*child))
        if (hasTag (*child, presetPathTag))
            return child->getAllSubText();
    return {};
}

void setPresetPath (juce::XmlElement& document, const juce::String& presetName)
{
    auto* element = document.getChildByName (presetPathTag);
    if (element == nullptr)
        element = document.createNewChildElement (presetPathTag);
    // The existing element is emptied and reused rather than another being added, so presetPathOf
    // finds the new name.
    element->deleteAllChildElements();
    element->addTextElement (presetName);
}
} // namespace uma::patch
