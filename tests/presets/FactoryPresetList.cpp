/*
 * Reads the factory preset description file, one preset per line that is not blank and does not
 * start with '#'. Each line has three '|'-separated columns: two text columns and a
 * space-separated list of response features. Lines with the wrong column count and features that
 * do not parse are kept, and the fault is recorded as the preset's problem text so the test can
 * report it. presetSource maps a described name back to its file under Factory.
 */
#include "FactoryPresetList.h"

namespace uma::test
{
namespace
{
// Accepts "<signed amount>@<low>-<high>": "+3@100-2000" gives 3 dB from 100 to 2000. An unsigned
// amount, a zero amount, or a high edge not above the low one fail.
bool parseFeature (const juce::String& text, ResponseFeature& feature)
{
    const auto amount = text.upToFirstOccurrenceOf ("@", false, false);
    const auto band = text.fromFirstOccurrenceOf ("@", false, false);
    if (! (amount.startsWithChar ('+') || amount.startsWithChar ('-')) || ! band.containsChar ('-'))
        return false;

    feature.decibels = amount.getDoubleValue();
    feature.lowHz = band.upToFirstOccurrenceOf ("-", false, false).getDoubleValue();
    feature.highHz = band.fromFirstOccurrenceOf ("-", false, false).getDoubleValue();
    feature.text = text.toStdString();
    return feature.decibels != 0.0 && feature.lowHz > 0.0 && feature.highHz > feature.lowHz;
}
} // namespace

juce::File factorySourceFolder()
{
    return juce::File (UMA_FACTORY_PRESET_DIR);
}

std::vector<DescribedPreset> describedPresets()
{
    juce::StringArray lines;
    factorySourceFolder().getChildFile ("FactoryPresets.txt").readLines (lines);

    std::vector<DescribedPreset> presets;
    for (const auto& line : lines)
    {
        if (line.trim().isEmpty() || line.startsWithChar ('#'))
            continue;

        juce::StringArray columns;
        columns.addTokens (line, "|", {});
        columns.trim();
        DescribedPreset preset { columns[0].toStdString(), columns[1].toStdString(), {}, {} };
        // The preset is still kept; a missing column reads as an empty string, so the features
        // below just come out empty.
        if (columns.size() != 3)
            preset.problem = "not three columns: " + line.toStdString();

        juce::StringArray features;
        features.addTokens (columns[2], " ", {});
        features.removeEmptyStrings();
        for (const auto& text : features)
        {
            ResponseFeature feature;
            if (parseFeature (text, feature))
                preset.features.push_back (feature);
            else
                preset.problem = "no response feature: " + text.toStdString();
        }
        presets.push_back (preset);
    }
    return presets;
}

juce::File presetSource (const DescribedPreset& preset)
{
    return factorySourceFolder().getChildFile ("Factory").getChildFile (juce::String (preset.name) + ".ut3p");
}
} // namespace uma::test
