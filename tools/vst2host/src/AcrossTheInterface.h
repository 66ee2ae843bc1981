// Marks the functions that call across the VST 2.4 interface: this host and a plug-in each
// declare the interface themselves (a plug-in built with JUCE in a namespace of its own), so a
// call is the same C function type to the processor but another C++ type to clang's
// function-type check (-fsanitize=function, part of -fsanitize=undefined), which would report
// every call. On the host's callback, it also leaves out the type the check reads.
#pragma once

#if defined(__clang__)
#define UMA_ACROSS_THE_INTERFACE __attribute__ ((no_sanitize ("function")))
#else
#define UMA_ACROSS_THE_INTERFACE
#endif
