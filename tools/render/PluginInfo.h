// The --info listing: what a loaded plug-in declares to a host.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <ostream>
#include <string>

namespace uma::render
{

// Identity, channels, flags, every parameter with its current text and, on the
// line below, its positions or range, and the programs. Parameters declared under
// a name a host receives for one of the known identifiers are listed by the full
// identifier, which --set takes. Reading the positions leaves every value as it was.
void printPluginInfo (std::ostream& out, vst2host::Vst2Plugin& plugin, const std::string& pluginPath);

} // namespace uma::render
