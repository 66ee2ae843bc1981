#pragma once

#include "processor/PluginProcessor.h"

#include <cstdint>
#include <cstring>

namespace uma::test
{
// Everything the processor stores, as text: the bank document (values at five decimals)
// and the exact bits of the current values. Equal texts mean nothing stored has changed.
inline juce::String stateOf (const UMA_TQ3AudioProcessor& processor)
{
    juce::XmlElement document ("orvanePatch");
    processor.createPatch (document, false);
    auto text = document.toString (juce::XmlElement::TextFormat().singleLine());
    for (int i = 0; i < numParameters; ++i)
    {
        const float value = processor.getCurrentValue (i);
        uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        text << ' ' << juce::String::toHexString (static_cast<juce::int64> (bits));
    }
    return text;
}
} // namespace uma::test
