// The window-size settings file, as a user's damaged or hand-edited copy may read: the input
// is the file's bytes. Reading gives an offered size or none, and choosing a size afterwards
// writes a file that reads back as that size.

#include "FuzzSupport.h"

#include "editor/WindowSize.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace uma;
    fuzz::setUpOnce();

    const auto file = windowSize::settingsFile();
    fuzz::check (file.getParentDirectory().createDirectory().wasOk() && file.replaceWithData (data, size),
                 "cannot write the settings file");

    const int loaded = windowSize::loadUserChoice();
    fuzz::check (loaded == 0 || windowSize::isOffered (loaded), "a settings file gives a size that is not offered");

    const int chosen = windowSize::offeredPercents[size % std::size (windowSize::offeredPercents)];
    fuzz::check (windowSize::storeUserChoice (chosen), "a chosen size cannot be stored over the file");
    fuzz::check (windowSize::loadUserChoice() == chosen, "a stored size reads back as another");
    return 0;
}
