/*
 * Gives the panels' image buttons their strip and listener, and couples a button's look to whether
 * it can be clicked.
 */
#include "panels/PanelButtons.h"

#include "panels/PanelArtwork.h"

namespace panelButtons
{
void setUp (Orvane2StateKickButton& button, int buttonKind, juce::Button::Listener& listener)
{
    button.setImage (panelArtwork::buttonStrip (buttonKind));
    button.addListener (&listener);
}

void setUsable (juce::Button& button, bool usable)
{
    button.setAlpha (usable ? 1.0f : 0.5f);
    button.setEnabled (usable);
}
} // namespace panelButtons
