// Values typed into a host: VST 2.4's effString2Parameter and VST3's text-to-value both reach
// the processor's parameter objects (getValueForText); the command-line host and the plug-in
// share the text reader under them. LV2 hosts send port values in the texts' units instead,
// read by the control ports. The first byte chooses the parameter; the rest is the text, or
// its first four bytes the port value.
// Whatever is typed, a value stays within 0 to 1, and a value read from a text shows a
// text that reads back as the same value.

#include "FuzzSupport.h"

#include "lv2/ControlPorts.h"
#include "parameters/ParameterTable.h"
#include "state/StrictUtf8.h"

#include <cmath>
#include <cstring>

namespace
{
using namespace uma;

bool inUnitRange (float value) { return value >= 0.0f && value <= 1.0f; }

void checkTypedText (int index, const std::string& text)
{
    const auto value = parameterValueForText (index, text);
    if (! value)
        return;
    fuzz::check (inUnitRange (*value), "a typed text gives a value outside 0 to 1");
    const auto shown = parameterDisplayText (index, *value);
    const auto reread = parameterValueForText (index, shown);
    fuzz::check (reread.has_value(), "a value's own text does not read");
    fuzz::check (parameterDisplayText (index, *reread) == shown, "a value's own text reads as another value");
}

void checkHostText (UMA_TQ3AudioProcessor& processor, int index, const std::string& text)
{
    auto* parameter = processor.getParameters()[index];
    const float before = parameter->getValue();
    // As JUCE's clients pass it: the bytes up to the first zero, as a string. Only strict UTF-8 is
    // made one here: JUCE's own conversion of other bytes (an overlong zero among them) writes
    // past the string it makes before any of ours runs (checkTypedText reads them as bytes).
    if (! isStrictUtf8 (text.c_str()))
        return;
    const float value = parameter->getValueForText (juce::String::fromUTF8 (text.c_str()));
    fuzz::check (inUnitRange (value), "the host's text-to-value gives a value outside 0 to 1");
    if (! parameterValueForText (index, text.c_str()))
        fuzz::check (value == before, "a text that names no value moves the parameter");
    parameter->setValueNotifyingHost (value);
    fuzz::checkParameters (processor);
}

void checkPortValue (int index, const uint8_t* data, size_t size)
{
    if (size < sizeof (float))
        return;
    float port;
    std::memcpy (&port, data, sizeof (port));
    const auto value = lv2::normalisedValueOfPort (index, port);
    fuzz::check (value.has_value() == ! std::isnan (port), "a port value is ignored unless it is NaN");
    if (! value)
        return;
    fuzz::check (inUnitRange (*value), "a port value gives a value outside 0 to 1");
    const auto range = lv2::controlPortRange (index);
    const float shown = lv2::portValueOf (index, *value);
    fuzz::check (shown >= range.minimum && shown <= range.maximum, "a value shows outside its port's range");
    // Read back, the port shows the same value (to single-precision rounding of the scaling).
    const auto reread = lv2::normalisedValueOfPort (index, shown);
    const float tolerance = 1e-5f * (range.maximum - range.minimum);
    fuzz::check (reread.has_value() && std::abs (lv2::portValueOf (index, *reread) - shown) <= tolerance,
                 "a port value reads back as another");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::setUpOnce();
    static UMA_TQ3AudioProcessor processor;

    const int index = data[0] % numParameters;
    const std::string text (reinterpret_cast<const char*> (data + 1), size - 1);
    checkTypedText (index, text);
    checkHostText (processor, index, text);
    checkPortValue (index, data + 1, size - 1);
    return 0;
}
