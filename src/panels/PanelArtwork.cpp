/*
 * Maps the panels' image numbers and fixed picture names to bitmaps fetched by name through
 * embeddedArtwork. Each numbered lookup switches on its number and returns a default-constructed
 * ScaledArtwork for any number it has no case for.
 */
#include "panels/PanelArtwork.h"

namespace panelArtwork
{
ScaledArtwork panelBackground()
{
    return embeddedArtwork ("panel_background");
}

ScaledArtwork browserBackground()
{
    return embeddedArtwork ("browser_background");
}

ScaledArtwork icon (Icon kind)
{
    switch (kind)
    {
        case Icon::warning: return embeddedArtwork ("icon_warning");
        case Icon::sadFace: return embeddedArtwork ("icon_sad_face");
        // Numbers between the enum's values, such as 2 or 3, land here as well.
        default: return {};
    }
}

ScaledArtwork buttonStrip (int buttonKind)
{
    switch (buttonKind)
    {
        case okButton: return embeddedArtwork ("button_ok");
        case cancelButton: return embeddedArtwork ("button_cancel");
        case saveButton: return embeddedArtwork ("button_save");
        case newFolderButton: return embeddedArtwork ("button_new_folder");
        default: return {};
    }
}

ScaledArtwork title (int titleKind)
{
    // Only saveAsTitle has a picture; every other number gives the empty artwork.
    return titleKind == saveAsTitle ? embeddedArtwork ("title_save_as") : ScaledArtwork();
}
} // namespace panelArtwork
