#include "panels/PanelArtwork.h"

#include "BinaryData.h"

namespace panelArtwork
{
namespace
{
juce::Image embedded (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

juce::Image panelBackground()
{
    return embedded (BinaryData::panel_background_png, BinaryData::panel_background_pngSize);
}

juce::Image browserBackground()
{
    return embedded (BinaryData::browser_background_png, BinaryData::browser_background_pngSize);
}

juce::Image icon (int iconKind)
{
    switch (iconKind)
    {
        case warningIcon: return embedded (BinaryData::icon_warning_png, BinaryData::icon_warning_pngSize);
        case sadFaceIcon: return embedded (BinaryData::icon_sad_face_png, BinaryData::icon_sad_face_pngSize);
        default: return {};
    }
}

juce::Image buttonStrip (int buttonKind)
{
    switch (buttonKind)
    {
        case okButton: return embedded (BinaryData::button_ok_png, BinaryData::button_ok_pngSize);
        case cancelButton: return embedded (BinaryData::button_cancel_png, BinaryData::button_cancel_pngSize);
        case saveButton: return embedded (BinaryData::button_save_png, BinaryData::button_save_pngSize);
        case loadButton: return embedded (BinaryData::button_load_png, BinaryData::button_load_pngSize);
        case newFolderButton:
            return embedded (BinaryData::button_new_folder_png, BinaryData::button_new_folder_pngSize);
        case overwriteButton:
            return embedded (BinaryData::button_overwrite_png, BinaryData::button_overwrite_pngSize);
        default: return {};
    }
}

juce::Image title (int titleKind)
{
    switch (titleKind)
    {
        case saveAsTitle: return embedded (BinaryData::title_save_as_png, BinaryData::title_save_as_pngSize);
        case loadTitle: return embedded (BinaryData::title_load_png, BinaryData::title_load_pngSize);
        default: return {};
    }
}
} // namespace panelArtwork
