#include "editor/WindowSize.h"

#include <cmath>
#include <cstring>
#include <string>

namespace windowSize
{
namespace
{
// The file is written and read here, not through JUCE's properties file: JUCE's XML reader runs
// past the end of text that stops inside a UTF-8 sequence, and never returns from some damaged
// documents. The document is the one JUCE's properties file writes, so either reads the other's.
constexpr const char* valuePrefix = "<VALUE name=\"windowSizePercent\" val=\"";

juce::String documentFor (int percent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  " + juce::String (valuePrefix)
           + juce::String (percent) + "\"/>\n</PROPERTIES>\n";
}

// The percent the file's value holds, as plain bytes; 0 when there is none.
int percentIn (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return 0;
    const std::string text (static_cast<const char*> (bytes.getData()), bytes.getSize());
    const auto at = text.find (valuePrefix);
    if (at == std::string::npos)
        return 0;
    const auto digits = at + std::strlen (valuePrefix);
    const auto end = text.find ('"', digits);
    if (end == std::string::npos || end == digits || end - digits > 3)
        return 0;
    int percent = 0;
    for (auto i = digits; i < end; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        percent = percent * 10 + (text[i] - '0');
    }
    return percent;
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
    const int percent = percentIn (settingsFile());
    return isOffered (percent) ? percent : 0;
}

bool storeUserChoice (int percent)
{
    if (! isOffered (percent))
        return false;

    // Replaced whole through a temporary file, so an instance reading it at the same time
    // finds the old choice or the new one.
    // Never in the place of a folder of that name, which the replacement would delete.
    const auto file = settingsFile();
    return ! file.isDirectory() && file.getParentDirectory().createDirectory().wasOk()
           && file.replaceWithText (documentFor (percent));
}
} // namespace windowSize
