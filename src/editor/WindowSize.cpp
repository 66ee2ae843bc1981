#include "editor/WindowSize.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cmath>

namespace windowSize
{
namespace
{
constexpr const char* percentKey = "windowSizePercent";

std::unique_ptr<juce::PropertiesFile> openSettings()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Several instances may share the file; each change is written at once.
    options.millisecondsBeforeSaving = -1;
    return std::make_unique<juce::PropertiesFile> (settingsFile(), options);
}
} // namespace

int nearestPercent (float scale)
{
    if (! std::isfinite (scale))
        return offeredPercents[0];

    int nearest = offeredPercents[0];
    for (const int percent : offeredPercents)
        if (std::abs (scaleOf (percent) - scale) <= std::abs (scaleOf (nearest) - scale))
            nearest = percent;
    return nearest;
}

bool isOffered (int percent)
{
    for (const int offered : offeredPercents)
        if (offered == percent)
            return true;
    return false;
}

juce::File settingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Orvane")
        .getChildFile ("UMA-TQ3.settings");
}

int loadUserChoice()
{
    const int percent = openSettings()->getIntValue (percentKey, 0);
    return isOffered (percent) ? percent : 0;
}

bool storeUserChoice (int percent)
{
    if (! isOffered (percent))
        return false;

    auto settings = openSettings();
    settings->setValue (percentKey, percent);
    return settings->saveIfNeeded();
}
} // namespace windowSize
