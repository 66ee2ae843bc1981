/*
 * Prints what a loaded plug-in reports to a host as an aligned text listing: identity rows, then
 * one line per parameter with its current text and a second line with its positions or range, then
 * the programs. A parameter's declared name is replaced by the full known identifier when it
 * matches one. Reading each range sweeps the parameter through its values and puts it back, so the
 * plug-in is left as found.
 */
#include "PluginInfo.h"

#include "DeclaredName.h"
#include "DisplayedValues.h"
#include "parameters/ParameterTable.h"

#include <cctype>
#include <iomanip>

namespace uma::render
{
namespace
{
using vst2host::Vst2Plugin;

// A four-character code as 'Abcd' when printable, else as a number.
std::string describeUniqueId (std::int32_t id)
{
    std::string code;

    // Bytes go from the highest down; one unprintable byte, such as a zero, makes the whole ID
    // print as a signed decimal.
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = static_cast<unsigned char> ((static_cast<std::uint32_t> (id) >> shift) & 0xffu);

        if (! std::isprint (c))
            return std::to_string (id);

        code += static_cast<char> (c);
    }

    return "'" + code + "'";
}

std::string describeFlags (const Vst2Plugin& plugin)
{
    struct NamedFlag
    {
        Vst2Plugin::Flag flag;
        const char* name;
    };

    static constexpr NamedFlag namedFlags[] { { Vst2Plugin::hasEditor, "editor" },
                                              { Vst2Plugin::canReplacing, "replacing" },
                                              { Vst2Plugin::programChunks, "program chunks" },
                                              { Vst2Plugin::isSynth, "synth" },
                                              { Vst2Plugin::noSoundInStop, "no sound in stop" },
                                              { Vst2Plugin::canDoubleReplacing, "double replacing" } };
    std::string text;

    for (const auto& named : namedFlags)
        if (plugin.hasFlag (named.flag))
            text += (text.empty() ? "" : ", ") + std::string (named.name);

    // Flags appear in the table's order, and "none" is printed when no flag is set.
    return text.empty() ? "none" : text;
}

std::string listedName (const Vst2Plugin& plugin, int index)
{
    const std::string declared = plugin.parameterName (index);

    // Only indices inside the known table have an identifier; other parameters keep their declared
    // names.
    if (isParameterIndex (index))
    {
        const std::string identifier = parameterIdentifier (index);

        if (declaredNameMatches (identifier, declared))
            return identifier;
    }

    return declared;
}
} // namespace

void printPluginInfo (std::ostream& out, Vst2Plugin& plugin, const std::string& pluginPath)
{
    const auto row = [&out] (const char* label) -> std::ostream&
    { return out << std::left << std::setw (13) << label; };

    row ("Plug-in") << pluginPath << '\n';
    row ("Effect name") << plugin.effectName() << '\n';
    row ("Product") << plugin.productString() << '\n';
    row ("Vendor") << plugin.vendorString() << " (version " << plugin.vendorVersion() << ")\n";
    row ("Unique ID") << describeUniqueId (plugin.uniqueId()) << '\n';
    row ("Channels") << plugin.numInputs() << " in, " << plugin.numOutputs() << " out\n";
    row ("Flags") << describeFlags (plugin) << '\n';
    row ("Latency") << plugin.initialDelay() << " samples\n";

    row ("Parameters") << plugin.numParams() << '\n';

    for (int index = 0; index < plugin.numParams(); ++index)
    {
        const std::string label = plugin.parameterLabel (index);
        // The index in 4 columns, two spaces and the name in 23 make 29, which the range line
        // below indents so it sits under the current text.
        out << std::right << std::setw (4) << index << "  " << std::left << std::setw (23) << listedName (plugin, index)
            << plugin.parameterDisplay (index) << (label.empty() ? "" : " " + label) << '\n';
        const auto range = displayedRange (plugin, index);
        out << std::string (29, ' ') << (range.positions.empty() ? "range " : "positions ") << describe (range) << '\n';
    }

    const int current = plugin.program();
    row ("Programs") << plugin.numPrograms() << " (current: " << current << ")\n";

    for (int index = 0; index < plugin.numPrograms(); ++index)
        out << std::right << std::setw (4) << index << "  " << plugin.programNameIndexed (index).value_or ("")
            << '\n';
}

} // namespace uma::render
