#pragma once

// The building blocks of the patch document shared by its writers and readers:
// names, the encoding of a parameter value as text, and the matching rules.

#include <juce_core/juce_core.h>

#include <optional>

namespace uma::patch
{
inline constexpr const char* rootTag = "orvanePatch";
inline constexpr const char* propertiesTag = "Properties";
inline constexpr const char* valueTag = "Value";
inline constexpr const char* productId = "com.orvane.UMA-TQ3";
// Beside "Properties" in a preset document that a host hands over (a .vstpreset's component
// state): the preset name the live channel takes, as the preset menu names it.
inline constexpr const char* presetPathTag = "PresetPath";

// Readers address attributes by position, whatever they are called, so that documents from
// writers that named them differently still load.
namespace attribute
{
// "Properties": product id, device version, preset version, then the selection (host state:
// the current program; current-program document: the active channel; absent in preset files).
inline constexpr int deviceProductId = 0;
inline constexpr int presetVersion = 2;
inline constexpr int selection = 3;
// "Preset": the program index, then its active channel.
inline constexpr int presetActiveChannel = 1;
// "Channel": the channel number, then the preset path it came from.
inline constexpr int channelPresetPath = 1;
// "Value": the parameter identifier.
inline constexpr int valueProperty = 0;
} // namespace attribute

// Root with "version", "DeviceName" and an empty "Properties" carrying the three common
// attributes; returns the "Properties" element for the caller to complete.
juce::XmlElement& beginDocument (juce::XmlElement& root);

// A "Value" element for a parameter, appended to parent.
void addValue (juce::XmlElement& parent, int index, float value);

// A "Channel" element with its preset path and 22 values, appended to parent.
juce::XmlElement& addChannel (juce::XmlElement& parent, int channel, const juce::String& presetPath);

// The text a "Value" element holds: "true"/"false" for switches, the position number for
// stepped selectors, five decimals otherwise.
juce::String valueText (int index, float value);

// The value a "Value" element's text stands for (the inverse of valueText). A number
// that is not finite in single precision reads as 0, like text without a number.
float valueFromText (int index, const juce::String& text);

struct NamedValue
{
    int index;
    float value;
};

// The parameter a "Value" element names by its first attribute (whatever it is called) and
// its value limited to 0 to 1; nothing when it names none of the 22 identifiers or is a text
// node.
std::optional<NamedValue> readValue (const juce::XmlElement& element);

// Tag comparison ignoring ASCII case only.
bool hasTag (const juce::XmlElement& element, const char* tag);

// The leading integer of an attribute (after white space, minus sign allowed), 0 if none;
// saturates instead of overflowing, so every huge number stays out of range.
long long leadingInteger (const juce::String& text);

// First and next child elements, skipping text nodes.
const juce::XmlElement* firstElement (const juce::XmlElement& parent);
const juce::XmlElement* nextElement (const juce::XmlElement& element);
} // namespace uma::patch
