// Compiled into the plug-in with the same include path as JUCE's VST client, so
// the build stops if any other copy of the interface headers is found first.
#include "pluginterfaces/vst2.x/aeffectx.h"

#ifndef UMA_OWN_VST2_ABI
#error "The VST 2.4 interface headers on the include path are not the project's own (vst2abi/)."
#endif
