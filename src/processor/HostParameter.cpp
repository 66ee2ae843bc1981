#include "processor/HostParameter.h"

#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"

namespace uma
{
HostParameter::HostParameter (UMA_TQ3AudioProcessor& owner, int tableIndex)
    : AudioProcessorParameterWithID (juce::ParameterID (parameterIdentifier (tableIndex)),
                                     parameterReadableName (tableIndex)),
      processor (owner), index (tableIndex)
{
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
float HostParameter::getValue() const { return processor.getParameter (index); }

void HostParameter::setValue (float newValue) { processor.setParameter (index, newValue); }

juce::String HostParameter::getName (int maximumStringLength) const
{
    return isVst2() ? processor.getParameterName (index, maximumStringLength)
                    : juce::String (parameterReadableName (index)).substring (0, maximumStringLength);
}

juce::String HostParameter::getCurrentValueAsText() const { return processor.getParameterText (index); }
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

float HostParameter::getDefaultValue() const { return parameterDefault (index); }

juce::String HostParameter::getLabel() const { return isVst2() ? juce::String() : juce::String (parameterUnit (index)); }

juce::String HostParameter::getText (float value, int maximumStringLength) const
{
    return juce::String (parameterDisplayText (index, value)).substring (0, maximumStringLength);
}

// Text that names no value leaves the parameter as it is: some VST 2.4 hosts probe with an
// empty text. The host's bytes reach the table as they are (it passes over blanks itself):
// JUCE's own string functions run past the end of text that is not UTF-8.
float HostParameter::getValueForText (const juce::String& text) const
{
    return parameterValueForText (index, text.toRawUTF8()).value_or (getValue());
}

int HostParameter::getNumSteps() const
{
    if (isSwitchParameter (index))
        return 2;
    if (const int positions = selectorPositions (index); positions > 0)
        return positions;
    return juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool HostParameter::isDiscrete() const { return isSwitchParameter (index) || selectorPositions (index) > 0; }

bool HostParameter::isBoolean() const { return isSwitchParameter (index); }

bool HostParameter::isVst2() const { return processor.wrapperType == juce::AudioProcessor::wrapperType_VST; }
} // namespace uma
