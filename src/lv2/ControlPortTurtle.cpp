// The Turtle that describes the parameters' control ports: written by the build from the
// parameter table, so the bundle and the plug-in read the same facts.

#include "lv2/ControlPorts.h"

#include "parameters/ParameterTable.h"

#include <cstdio>
#include <cstring>

namespace uma::lv2
{
std::string turtleDecimal (float number)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", static_cast<double> (number));
    std::string result = text;
    if (result.find_first_of (".e") == std::string::npos)
        result += ".0";
    return result;
}

namespace
{

std::string portTurtle (int index, uint32_t portIndex)
{
    const auto range = controlPortRange (index);
    std::string text = "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
                       "\t\tlv2:index "
                       + std::to_string (portIndex) + " ;\n"
                       + "\t\tlv2:symbol \"" + parameterIdentifier (index) + "\" ;\n"
                       + "\t\tlv2:name \"" + parameterReadableName (index) + "\" ;\n"
                       + "\t\tlv2:default " + turtleDecimal (portValueOf (index, parameterDefault (index))) + " ;\n"
                       + "\t\tlv2:minimum " + turtleDecimal (range.minimum) + " ;\n"
                       + "\t\tlv2:maximum " + turtleDecimal (range.maximum) + " ;\n";

    if (std::strcmp (parameterUnit (index), "dB") == 0)
        text += "\t\tunits:unit units:db ;\n";

    // Switches are plain toggles, which hosts such as Ardour draw as buttons. Selectors list
    // their positions with the display texts, so that hosts can show and take those texts.
    if (isSwitchParameter (index))
        return text + "\t\tlv2:portProperty lv2:toggled ;\n";
    const int positions = selectorPositions (index);
    if (positions == 0)
        return text;

    text += "\t\tlv2:portProperty lv2:integer , lv2:enumeration ;\n"
            "\t\tlv2:scalePoint ";

    for (int position = 0; position < positions; ++position)
    {
        const float portValue = static_cast<float> (position);
        text += std::string (position == 0 ? "" : " , ") + "[\n\t\t\trdfs:label \""
                + parameterDisplayText (index, *normalisedValueOfPort (index, portValue)) + "\" ;\n"
                + "\t\t\trdf:value " + turtleDecimal (portValue) + " ;\n\t\t]";
    }

    text += " ;\n";
    return text;
}
} // namespace

std::string controlPortsTurtle (uint32_t firstIndex)
{
    std::string text;
    for (int index = 0; index < numParameters; ++index)
        text += (index == 0 ? "" : "\t] , [\n") + portTurtle (index, firstIndex + static_cast<uint32_t> (index));
    return text;
}
} // namespace uma::lv2
