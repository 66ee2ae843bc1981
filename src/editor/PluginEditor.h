#pragma once

#include "controls/Orvane2StateButton.h"
#include "controls/Orvane2StateKickButton.h"
#include "controls/OrvaneKnob.h"
#include "controls/OrvaneUmaKnob.h"
#include "editor/OrvaneUmaTQ3PresetMenu.h"
#include "panels/OrvaneAlertComponent.h"
#include "panels/OrvaneSplashScreen.h"
#include "panels/OrvaneUmaTQ3OverwriteComponent.h"
#include "panels/OrvaneUmaTQ3PresetBrowser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <variant>
#include <vector>

class UMA_TQ3AudioProcessor;

namespace uma::artwork::layout
{
struct Selector;
}

// The plug-in window: an 800 x 450 bitmap face with one image control per parameter,
// the preset name field and its tree menu, previous/next, the A/B switch and copy, the File
// menu, and the panels that open over the face. It holds no audio state: a 50 ms timer
// brings the face up to the processor's state, and every gesture is written back to the
// processor (and through it to the host).
//
// The window comes in the sizes of windowSize (100 to 200 %). Every child keeps its place in
// the 800 x 450 logical pixels and the editor scales them all with one transform, the way
// hosts scale editors, so clicks, menus and panels follow the size by themselves; the image
// controls draw from the double-resolution artwork whenever the face is enlarged.
class UMA_TQ3AudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer,
                                    public juce::Button::Listener,
                                    public juce::Slider::Listener,
                                    public juce::Label::Listener
{
public:
    // Items of the File menu. The "Window size" sub-menu's items are windowSizeItemBase plus
    // the size in percent.
    enum FileMenuItem
    {
        savePresetItem = 1,
        savePresetAsItem = 2,
        userManualItem = 3,
        websiteItem = 4,
        windowSizeItemBase = 1000
    };

    explicit UMA_TQ3AudioProcessorEditor (UMA_TQ3AudioProcessor& owner);
    ~UMA_TQ3AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    // A size given by the host or the window: snapped to the nearest offered size, aspect kept.
    void resized() override;

    // The host's scale for its display. It sets the size unless the user chose one.
    void setScaleFactor (float newScale) override;
    // The size the window is shown at, in percent.
    int getWindowSizePercent() const noexcept { return windowSizePercent; }
    // The user's choice of size: shown at once and kept for every later window.
    void chooseWindowSize (int percent);

    // Refreshes the controls from the processor's change flags, and the preset name on the
    // three ticks that follow a preset change.
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;
    // Remembers the host's window that holds the editor (see the destructor).
    void parentHierarchyChanged() override;

    // The File menu as the File button shows it, the current window size ticked.
    juce::PopupMenu createFileMenu() const;
    // Performs a File menu item, a window size included; 0 (menu dismissed) and unknown ids
    // do nothing.
    void handleFileMenuResult (int itemId);

private:
    struct KnobBinding
    {
        OrvaneKnob* knob;
        int parameter;
    };

    struct SwitchBinding
    {
        Orvane2StateButton* button;
        int parameter;
    };

    using SwitchMember = std::unique_ptr<Orvane2StateButton> UMA_TQ3AudioProcessorEditor::*;
    using KnobMember = std::unique_ptr<OrvaneKnob> UMA_TQ3AudioProcessorEditor::*;
    using SelectorMember = std::unique_ptr<OrvaneUmaKnob> UMA_TQ3AudioProcessorEditor::*;

    // A parameter's control: the member that holds it (whose type is its class), its name, its
    // artwork, its place on the face (a selector's layout for selectors), its parameter, and
    // for knobs the value a double click returns it to.
    struct ParameterControl
    {
        std::variant<SwitchMember, KnobMember, SelectorMember> member;
        const char* name;
        const char* image;
        std::variant<juce::Rectangle<int>, const uma::artwork::layout::Selector*> place;
        int parameter;
        double doubleClickValue = 0.0;
    };

    // Every parameter's control, in creation (and so z-) order.
    static const std::vector<ParameterControl>& parameterControls();

    // The steps of construction.
    void setUpWindow();
    void addHeaderControls();
    void addParameterControl (const ParameterControl& control);
    void addPanels();
    // Writes the factory presets a first run misses, and says so when it cannot.
    void installFactoryPresets();
    void refreshOnFirstTick();
    void paintOnceShown();

    void addKickButton (std::unique_ptr<Orvane2StateKickButton>& member, const char* name,
                        const ScaledArtwork& image, juce::Rectangle<int> bounds);
    Orvane2StateButton& addSwitch (std::unique_ptr<Orvane2StateButton>& member, const char* name,
                                   const ScaledArtwork& image, juce::Rectangle<int> bounds, int parameter);
    OrvaneKnob& addKnob (std::unique_ptr<OrvaneKnob>& member, const char* name, const ScaledArtwork& strip,
                         juce::Rectangle<int> bounds, int parameter, double doubleClickValue);
    OrvaneKnob& addSelector (std::unique_ptr<OrvaneUmaKnob>& member, const char* name, const ScaledArtwork& strip,
                             const uma::artwork::layout::Selector& layout, int parameter, double doubleClickValue);
    void addPresetMenu();

    void refreshControls();
    void refreshChannel();
    void showCopyPlate (bool channelBIsLive);

    void stepPreset (bool forward);
    void loadCurrentItem();
    void switchChannel();
    void copyChannel();
    void showAbout();
    void showFileMenu();
    void savePreset();
    void openSaveBrowser();
    // The save browser, made on the first call.
    OrvaneUmaTQ3PresetBrowser& saveBrowser();
    void openUserManual();
    void showMessage (const juce::String& text, panelArtwork::Icon icon);
    int preferredWindowSize() const;
    void showAtSize (int percent);

    UMA_TQ3AudioProcessor& processor;

    juce::LookAndFeel_V3 lookAndFeel_;
    ScaledArtwork backgroundImage_;
    bool presetLabelRefreshPending_ = false;
    bool factoryPresetsPending_ = false;
    int presetLabelRefreshCount_ = 0;
    float hostScale = 1.0f;
    int windowSizePercent = 100;
    // The window the editor was last shown in, when it is not the editor itself.
    juce::Component::SafePointer<juce::Component> hostWindow_;

    std::unique_ptr<Orvane2StateKickButton> fileButton_;
    std::unique_ptr<Orvane2StateKickButton> presetDecButton_;
    std::unique_ptr<Orvane2StateKickButton> presetIncButton_;
    std::unique_ptr<OrvaneUmaTQ3PresetMenu> presetMenu_;
    std::unique_ptr<Orvane2StateButton> abButton_;
    std::unique_ptr<Orvane2StateKickButton> abCopyButton_;
    std::unique_ptr<Orvane2StateButton> bypassButton_;
    std::unique_ptr<Orvane2StateButton> saturationOnButton_;
    std::unique_ptr<Orvane2StateButton> saturationAutoLevelOnButton_;
    std::unique_ptr<Orvane2StateButton> meqOnButton_;
    std::unique_ptr<Orvane2StateButton> eqpOnButton_;
    std::unique_ptr<Orvane2StateButton> phaseOnButton_;
    std::unique_ptr<OrvaneKnob> inputVolKnob_;
    std::unique_ptr<OrvaneKnob> meqLowPeakKnob_;
    std::unique_ptr<OrvaneKnob> meqMidDipKnob_;
    std::unique_ptr<OrvaneKnob> meqHighPeakKnob_;
    std::unique_ptr<OrvaneKnob> eqpLowBoostKnob_;
    std::unique_ptr<OrvaneKnob> eqpLowAttenKnob_;
    std::unique_ptr<OrvaneKnob> eqpHighBoostBandwidthKnob_;
    std::unique_ptr<OrvaneKnob> eqpHighBoostKnob_;
    std::unique_ptr<OrvaneKnob> eqpHighAttenKnob_;
    std::unique_ptr<OrvaneKnob> outputVolKnob_;
    std::unique_ptr<OrvaneUmaKnob> meqLowFreqKnob_;
    std::unique_ptr<OrvaneUmaKnob> meqMidFreqKnob_;
    std::unique_ptr<OrvaneUmaKnob> meqHighFreqKnob_;
    std::unique_ptr<OrvaneUmaKnob> eqpLowFreqKnob_;
    std::unique_ptr<OrvaneUmaKnob> eqpHighBoostFreqKnob_;
    std::unique_ptr<OrvaneUmaKnob> eqpHighAttenFreqKnob_;
    std::unique_ptr<OrvaneUmaTQ3PresetBrowser> savePresetBrowser_;
    std::unique_ptr<OrvaneUmaTQ3OverwriteComponent> overwritePresetComponent_;
    std::unique_ptr<OrvaneAlertComponent> alert_;
    std::unique_ptr<Orvane2StateKickButton> aboutShowButton_;
    std::unique_ptr<OrvaneSplashScreen> aboutContainer_;

    // The parameter controls with their parameter indices, filled from parameterControls().
    std::vector<SwitchBinding> switches;
    std::vector<KnobBinding> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UMA_TQ3AudioProcessorEditor)
};
