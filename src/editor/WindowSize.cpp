#include "editor/WindowSize.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cmath>

namespace windowSize
{
namespace
{
constexpr const char* percentKey = "windowSizePercent";

// JUCE's XML reader runs past the end of text that stops inside a UTF-8 sequence, so a file
// that is not UTF-8 throughout (damaged, or edited by hand) is never handed to it.
bool isUtf8Text (const juce::File& file)
{
    juce::MemoryBlock bytes;
    return ! file.existsAsFile()
           || (file.loadFileAsData (bytes)
               && juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()),
                                                         static_cast<int> (bytes.getSize())));
}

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
    if (! isUtf8Text (settingsFile()))
        return 0;
    const int percent = openSettings()->getIntValue (percentKey, 0);
    return isOffered (percent) ? percent : 0;
}

bool storeUserChoice (int percent)
{
    if (! isOffered (percent))
        return false;

    // A damaged file holds no other setting worth keeping.
    if (! isUtf8Text (settingsFile()) && ! settingsFile().deleteFile())
        return false;
    auto settings = openSettings();
    settings->setValue (percentKey, percent);
    return settings->saveIfNeeded();
}
} // namespace windowSize
