#pragma once

#include "controls/ScaledArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The about panel: the about artwork with the plug-in's version drawn into it, shown modally
// over the editor and closed by a click anywhere on it.
class OrvaneSplashScreen : public juce::Component
{
public:
    // With the embedded about artwork.
    explicit OrvaneSplashScreen (const juce::String& name);
    // Sized to the artwork and hidden until shown.
    OrvaneSplashScreen (const juce::String& name, const ScaledArtwork& artwork);

    // The text after the artwork's "Version:" caption.
    void setVersionText (const juce::String& text);

    // Becomes modal (once) with the keyboard focus, and visible.
    virtual void showAbout();
    // Leaves the modal state and hides.
    virtual void hideAbout();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    ScaledArtwork artwork;
    juce::Label versionLabel_ { "versionLabel_", {} };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneSplashScreen)
};
