#pragma once

#include <juce_graphics/juce_graphics.h>

// The font of the text the face draws at run time (the preset name): the system's plain
// sans-serif as the face shows it, DejaVu Sans, whose glyphs for Latin text are built into
// the plug-in. The toolkit would otherwise scan every font file of the system before the
// first word is drawn. Other characters are taken from the system's sans-serif when first
// drawn.
juce::Font textFont (float height);
