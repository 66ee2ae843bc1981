// Build tool: prints the Turtle of the parameters' control ports, numbered from the index
// given as the only argument. cmake/FixLv2Turtle.cmake puts it into the bundle's dsp.ttl.

#include "lv2/ControlPorts.h"

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <first port index>\n", argv[0]);
        return 1;
    }

    const auto firstIndex = std::strtoul (argv[1], nullptr, 10);
    std::fputs (uma::lv2::controlPortsTurtle (static_cast<uint32_t> (firstIndex)).c_str(), stdout);
    return 0;
}
