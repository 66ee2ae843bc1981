/*
 * Encodes and decodes the patch document's text. beginDocument lays out the root and the
 * "Properties" element that writers then fill, and addValue and addChannel append elements to it.
 * valueText and valueFromText convert between a parameter's value and its stored text: switches as
 * booleans, stepped selectors as position numbers, everything else as decimals. readValue turns an
 * element back into an index and a value. The tag, integer and element-walking helpers let readers
 * accept differences in case, leading white space and text nodes between elements.
 */
#include "state/PatchFormat.h"

#include "parameters/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace uma::patch
{
juce::XmlElement& beginDocument (juce::XmlElement& root)
{
    // Attribute order matters: readers find "Properties" attributes by position (product id 0,
    // preset version 2), so these lines keep their order and callers append the selection as the
    // fourth.
    root.setAttribute ("version", "1.0");
    root.createNewChildElement ("DeviceName")->addTextElement ("UMA-TQ3");

    auto& properties = *root.createNewChildElement (propertiesTag);
    properties.setAttribute ("deviceProductID", productId);
    properties.setAttribute ("deviceVersion", UMA_TQ3_RELEASE);
    properties.setAttribute ("presetVersion", "1.0");
    return properties;
}

void addValue (juce::XmlElement& parent, int index, float value)
{
    auto& element = *parent.createNewChildElement (valueTag);
    // The identifier must stay the first attribute, because readValue looks it up at position 0.
    element.setAttribute ("property", parameterIdentifier (index));
    element.setAttribute ("type", isSwitchParameter (index) ? "boolean" : "number");
    element.addTextElement (valueText (index, value));
}

juce::XmlElement& addChannel (juce::XmlElement& parent, int channel, const juce::String& presetPath)
{
    auto& element = *parent.createNewChildElement ("Channel");
    // Channel number first and path second, matching attribute::channelPresetPath.
    element.setAttribute ("channel", channel);
    element.setAttribute ("presetPath", presetPath);
    return element;
}

juce::String valueText (int index, float value)
{
    if (isSwitchParameter (index))
        return value > 0.0f ? "true" : "false";

    if (const int positions = selectorPositions (index); positions > 0)
    {
        if (value >= 0.0f && value <= 1.0f)
            return juce::String (selectorPositionOf (index, value));

        // Beyond the ends the steps count on, so that a stored value out of range survives a
        // save as it is (the models play the end position for it); adding zero turns -0 into 0.
        const float steps = std::ceil (value * static_cast<float> (positions - 1)) + 0.0f;
        char text[64];
        // "%.0f" prints a whole number with no decimal point or exponent.
        std::snprintf (text, sizeof (text), "%.0f", static_cast<double> (steps));
        return text;
    }

    // Five decimal places; differsFrom treats differences below 0.00001 as equal to match this.
    return juce::String (value, 5);
}

float valueFromText (int index, const juce::String& text)
{
    if (isSwitchParameter (index))
        return text == "true" ? 1.0f : 0.0f;

    // Text without a leading number gives 0.
    const double number = text.getDoubleValue();
    if (! std::isfinite (number) || std::abs (number) > static_cast<double> (std::numeric_limits<float>::max()))
        return 0.0f;

    const auto value = static_cast<float> (number);
    if (const int positions = selectorPositions (index); positions > 0)
        return value / static_cast<float> (positions - 1);
    return value;
}

std::optional<NamedValue> readValue (const juce::XmlElement& element)
{
    // Text nodes and elements without attributes have no first attribute to name a parameter.
    if (element.isTextElement() || element.getNumAttributes() == 0)
        return std::nullopt;

    const int index = parameterIndexOf (element.getAttributeValue (attribute::valueProperty).toStdString());
    if (! isParameterIndex (index))
        return std::nullopt;

    // The file keeps what it holds, but a host reads every parameter within 0 to 1, where the
    // sound already limits it.
    return NamedValue { index, std::clamp (valueFromText (index, element.getAllSubText()), 0.0f, 1.0f) };
}

bool hasTag (const juce::XmlElement& element, const char* tag)
{
    const char* name = element.getTagName().toRawUTF8();
    // Lowers only A to Z, so "properties" matches "Properties" while non-ASCII bytes must match
    // exactly.
    const auto lower = [] (char c)
    { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; };
    for (;; ++name, ++tag)
    {
        // Strings of different lengths differ where one reaches its terminator and the other does
        // not.
        if (lower (*name) != lower (*tag))
            return false;
        if (*name == 0)
            return true;
    }
}

long long leadingInteger (const juce::String& text)
{
    // Capping at 10^12 keeps number * 10 + 9 far below the long long limit: "99999999999999" gives
    // 1000000000000.
    constexpr long long saturation = 1'000'000'000'000LL;
    auto p = text.getCharPointer().findEndOfWhitespace();

    const bool negative = *p == '-';
    if (negative)
        ++p;

    long long number = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        number = std::min (saturation, number * 10 + static_cast<long long> (*p - '0'));
    // A lone "-" or text with no digits gives 0.
    return negative ? -number : number;
}

const juce::XmlElement* firstElement (const juce::XmlElement& parent)
{
    const auto* child = parent.getFirstChildElement();
    // JUCE's child list includes text nodes, so a leading one is stepped over.
    return child != nullptr && child->isTextElement() ? nextElement (*child) : child;
}

const juce::XmlElement* nextElement (const juce::XmlElement& element)
{
    const auto* next = element.getNextElement();
    while (next != nullptr && next->isTextElement())
        next = next->getNextElement();
    return next;
}
} // namespace uma::patch
