/*
 * Turns the factory preset files into Turtle preset and bank descriptions. factoryPresetsTurtle
 * collects and sorts the files, and writes each bank once, the first time its folder appears, and
 * then one preset per file. It takes the preset's port list from portValuesTurtle. That function
 * pulls the Value elements out with a regular expression and maps each property to a parameter
 * index. It reads the element's text with presetFileValue and picks the exact port value with
 * portValueSetting.
 */
#include "lv2/PresetTurtle.h"

#include "lv2/ControlPorts.h"
#include "parameters/ParameterTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace uma::lv2
{
namespace
{
// Letters and digits, the rest as single dashes: "Mix bus/Air Lift" is "mix-bus-air-lift".
std::string uriPart (const std::string& text)
{
    std::string part;
    for (const char c : text)
    {
        if (std::isalnum (static_cast<unsigned char> (c)) != 0)
            part += static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
        else if (! part.empty() && part.back() != '-')
            part += '-';
    }
    // A leading separator never adds a dash because part is still empty, and trailing dashes are
    // trimmed: " Drums! " gives "drums".
    while (! part.empty() && part.back() == '-')
        part.pop_back();
    return part;
}

std::string readFile (const std::filesystem::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened streams nothing, so the preset gets no port values.
    text << stream.rdbuf();
    return text.str();
}

// The "Value" elements of a preset file, as the plug-in's preset reader sees them.
std::string portValuesTurtle (const std::string& fileText)
{
    // Group 1 is the property name, letters only; group 2 is the element's text up to the next
    // '<'.
    static const std::regex valueElement (R"re(<Value\s+property="([A-Za-z]+)"[^>]*>([^<]*)</Value>)re");
    std::string text;

    for (auto match = std::sregex_iterator (fileText.begin(), fileText.end(), valueElement);
         match != std::sregex_iterator(); ++match)
    {
        const int index = parameterIndexOf ((*match)[1].str());
        // Properties that name no parameter are skipped.
        if (! isParameterIndex (index))
            continue;

        const float port = portValueSetting (index, presetFileValue (index, (*match)[2].str()));
        // The first port opens the lv2:port list and later ones join it with a comma, so all ports
        // form one Turtle object list.
        text += std::string (text.empty() ? "\tlv2:port [\n" : " , [\n") + "\t\tlv2:symbol \"" + parameterIdentifier (index)
                + "\" ;\n\t\tpset:value " + turtleDecimal (port) + "\n\t]";
    }

    return text;
}
} // namespace

float presetFileValue (int parameterIndex, const std::string& text) noexcept
{
    if (isSwitchParameter (parameterIndex))
        return text == "true" ? 1.0f : 0.0f;

    // strtod reads as far as it can, so "abc" gives 0. The 3.0e38 bound keeps the cast to float
    // within float's range.
    const double number = std::strtod (text.c_str(), nullptr);
    if (! std::isfinite (number) || std::abs (number) > 3.0e38)
        return 0.0f;

    const auto value = static_cast<float> (number);
    // A selector's position becomes its share of the range: position 2 of 5 positions gives 2 / 4
    // = 0.5.
    if (const int positions = selectorPositions (parameterIndex); positions > 0)
        return value / static_cast<float> (positions - 1);
    return value;
}

float portValueSetting (int parameterIndex, float normalisedValue) noexcept
{
    const float nearest = portValueOf (parameterIndex, normalisedValue);
    float below = nearest, above = nearest;

    // Checks up to eight neighbouring floats on each side, above before below at each distance, so
    // the first match is the one closest to nearest.
    for (int step = 0; step < 8; ++step)
    {
        for (const float candidate : { above, below })
            if (normalisedValueOfPort (parameterIndex, candidate) == normalisedValue)
                return candidate;
        above = std::nextafter (above, HUGE_VALF);
        below = std::nextafter (below, -HUGE_VALF);
    }

    // No neighbour reads back exactly; the nearest port value stands.
    return nearest;
}

std::string factoryPresetsTurtle (const std::string& pluginUri, const std::filesystem::path& factoryFolder)
{
    std::vector<std::filesystem::path> files;
    // Paths are kept relative to factoryFolder, so the parent path is the bank and sorting orders
    // by folder, then name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator (factoryFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".ut3p")
            files.push_back (std::filesystem::relative (entry.path(), factoryFolder));
    std::sort (files.begin(), files.end());

    std::string text;
    std::vector<std::string> banks;

    for (const auto& file : files)
    {
        const auto bank = file.parent_path().generic_string();
        const auto name = file.stem().string();
        const auto bankUri = pluginUri + ":bank-" + uriPart (bank);
        // Files of one bank sort together, and this lookup writes each bank's description only
        // once.
        if (std::find (banks.begin(), banks.end(), bank) == banks.end())
        {
            banks.push_back (bank);
            text += "<" + bankUri + ">\n\ta pset:Bank ;\n\trdfs:label \"" + bank + "\" .\n\n";
        }

        // Both parts pass through uriPart for the URI, while the label keeps the bank and name as
        // written.
        text += "<" + pluginUri + ":factory-" + uriPart (bank + " " + name) + ">\n"
                + "\ta pset:Preset ;\n"
                + "\tlv2:appliesTo <" + pluginUri + "> ;\n"
                + "\trdfs:label \"" + bank + " / " + name + "\" ;\n"
                + "\tpset:bank <" + bankUri + "> ;\n"
                + portValuesTurtle (readFile (factoryFolder / file)) + " .\n\n";
    }

    return text;
}
} // namespace uma::lv2
