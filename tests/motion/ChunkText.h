// The plug-in's state chunks as a host sees them: "VC2!", a 32-bit little-endian length,
// the patch document as XML text and a zero byte. The motion and concurrency tests edit
// chunks taken from the plug-in the way its A/B controls change them, and check that every
// chunk the plug-in hands out is whole.
#pragma once

#include "vst2host/Vst2Plugin.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uma::motiontest
{

using Chunk = std::vector<std::uint8_t>;

// The XML text of a chunk; nullopt when the header or the length does not fit.
std::optional<std::string> chunkText (const Chunk& chunk);
Chunk chunkFromText (const std::string& text);

// A program chunk whose other channel (A or B) is live: an A/B switch.
Chunk withActiveChannelSwitched (const Chunk& programChunk);
// A program chunk whose other channel holds the live channel's values: an A/B copy.
Chunk withLiveChannelCopied (const Chunk& chunk);
// The chunk with its "presetPath" attributes replaced in order, cycling through paths.
Chunk withPresetPaths (const Chunk& chunk, const std::vector<std::string>& paths);

// Why the chunk is not a whole patch document of its scope; "" when it is.
std::string chunkFault (const Chunk& chunk, vst2host::ChunkScope scope);

} // namespace uma::motiontest
