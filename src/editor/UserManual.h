#pragma once

#include <juce_core/juce_core.h>

// The user manual: where the File menu looks for it, and the copy the plug-in carries so
// that a plug-in copied to another machine can still put its manual there.
namespace userManual
{
// Orvane/User Manuals/UMA-TQ3 Manual.pdf under the user's documents folder.
juce::File location();

// The PDF built into the plug-in.
juce::MemoryBlock embeddedCopy();

// Writes the embedded manual to `manual` when nothing is there; a file already there, newer
// or edited, is never replaced. True when the manual exists as a file afterwards; false when
// it cannot be written (a read-only folder, a folder in the way).
bool installIfMissing (const juce::File& manual);
} // namespace userManual
