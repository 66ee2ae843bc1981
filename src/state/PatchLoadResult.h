#pragma once

// What reading a patch document did.
enum class PatchLoadResult : int
{
    notAPatch = 0,      // nothing changed
    loaded = 1,         // preset file applied
    wrongProduct = 2,   // preset of another product; nothing changed
    newerVersion = 4,   // preset applied, but written by a newer version
    hostStateLoaded = 5 // a host state document was read
};
