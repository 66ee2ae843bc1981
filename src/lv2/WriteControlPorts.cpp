// Build tool: prints Turtle for the bundle, which cmake/FixLv2Turtle.cmake puts into it:
//   <first port index>                        the parameters' control ports, numbered from it
//   --presets <plug-in URI> <factory folder>  the factory presets

#include "lv2/ControlPorts.h"
#include "lv2/PresetTurtle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main (int argc, char** argv)
{
    if (argc == 4 && std::strcmp (argv[1], "--presets") == 0)
    {
        std::fputs (uma::lv2::factoryPresetsTurtle (argv[2], argv[3]).c_str(), stdout);
        return 0;
    }

    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <first port index> | --presets <plug-in URI> <factory folder>\n", argv[0]);
        return 1;
    }

    const auto firstIndex = std::strtoul (argv[1], nullptr, 10);
    std::fputs (uma::lv2::controlPortsTurtle (static_cast<uint32_t> (firstIndex)).c_str(), stdout);
    return 0;
}
