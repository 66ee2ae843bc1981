#include "editor/PluginEditor.h"

#include "controls/TextFont.h"
#include "editor/EditorLayout.h"
#include "editor/EditorMessages.h"
#include "editor/MakerAddresses.h"
#include "editor/UserManual.h"
#include "editor/WindowSize.h"
#include "panels/PanelArtwork.h"
#include "panels/PanelLayout.h"
#include "processor/PluginProcessor.h"
#include "state/FactoryPresetInstaller.h"
#include "state/PresetFolder.h"

#include <utility>

namespace
{
namespace face = editorLayout::face;

ScaledArtwork copyPlate (bool channelBIsLive)
{
    return embeddedArtwork (channelBIsLive ? "ab_copy_b_to_a" : "ab_copy_a_to_b");
}

// A selector's knob is given the position it plays: left between two steps, the knob's
// range interval would round the value to the nearer one.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
float parameterValue (UMA_TQ3AudioProcessor& processor, int index)
{
    return uma::selectorPositionValue (index, processor.getParameter (index));
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace

juce::AudioProcessorEditor* createPluginEditor (UMA_TQ3AudioProcessor& processor)
{
    return new UMA_TQ3AudioProcessorEditor (processor);
}

UMA_TQ3AudioProcessorEditor::UMA_TQ3AudioProcessorEditor (UMA_TQ3AudioProcessor& owner)
    : AudioProcessorEditor (owner), processor (owner)
{
    setUpWindow();

    // Creation order is the z-order: later children lie on top.
    addHeaderControls();
    for (const auto& control : parameterControls())
        addParameterControl (control);
    // Invisible: the logo printed on the face is the button.
    addKickButton (aboutShowButton_, "aboutShowButton_", {}, face::aboutButton);
    addPanels();

    // The host's scale may still arrive; the user's last choice needs no host.
    showAtSize (preferredWindowSize());
    refreshOnFirstTick();
    paintOnceShown();
}

UMA_TQ3AudioProcessorEditor::~UMA_TQ3AudioProcessorEditor()
{
    // A host may close the window while one of its menus is open; the menu would outlive the
    // buttons it belongs to. Only one menu is open on a desktop at a time, so it is ours.
    juce::PopupMenu::dismissAllActiveMenus();
    // JUCE's VST 2.4 client, sent effClose with the editor still open, deletes the window that
    // holds the editor after letting its own message thread run again: that thread would paint
    // the window while the host's thread frees it. The window (already without this editor as
    // its child) leaves the desktop here, while the host's thread still runs the message loop.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_VST && hostWindow_ != nullptr)
        hostWindow_->removeFromDesktop();
    setLookAndFeel (nullptr);
}

void UMA_TQ3AudioProcessorEditor::parentHierarchyChanged()
{
    if (auto* window = getTopLevelComponent(); window != this)
        hostWindow_ = window;
}

//==============================================================================================
const std::vector<UMA_TQ3AudioProcessorEditor::ParameterControl>& UMA_TQ3AudioProcessorEditor::parameterControls()
{
    using E = UMA_TQ3AudioProcessorEditor;
    static const std::vector<ParameterControl> controls {
        { &E::bypassButton_, "bypassButton_", "power_switch", face::power, uma::bypass },
        { &E::saturationOnButton_, "saturationOnButton_", "saturation_on_button", face::saturationOn, uma::saturationOn },
        { &E::saturationAutoLevelOnButton_, "saturationAutoLevelOnButton_", "saturation_auto_button",
          face::saturationAuto, uma::saturationAutoLevelOn },
        { &E::phaseOnButton_, "phaseOnButton_", "phase_button", face::phase, uma::phaseOn },

        { &E::inputVolKnob_, "inputVolKnob_", "knob_red_49", face::inputVol, uma::inputVol, 0.5 },
        { &E::meqLowPeakKnob_, "meqLowPeakKnob_", "knob_white_58x57", face::meqLowPeak, uma::meqLowPeak },
        { &E::meqMidDipKnob_, "meqMidDipKnob_", "knob_white_58x57", face::meqMidDip, uma::meqMidDip },
        { &E::meqHighPeakKnob_, "meqHighPeakKnob_", "knob_white_58x57", face::meqHighPeak, uma::meqHighPeak },
        { &E::eqpLowBoostKnob_, "eqpLowBoostKnob_", "knob_teal_58", face::eqpLowBoost, uma::eqpLowBoost },
        { &E::eqpLowAttenKnob_, "eqpLowAttenKnob_", "knob_teal_58", face::eqpLowAtten, uma::eqpLowAtten },
        { &E::eqpHighBoostKnob_, "eqpHighBoostKnob_", "knob_red_58", face::eqpHighBoost, uma::eqpHighBoost },
        { &E::eqpHighBoostBandwidthKnob_, "eqpHighBoostBandwidthKnob_", "knob_red_59", face::eqpHighBoostBandwidth,
          uma::eqpHighBoostBandwidth, 0.5 },
        { &E::eqpHighAttenKnob_, "eqpHighAttenKnob_", "knob_red_59", face::eqpHighAtten, uma::eqpHighAtten },
        { &E::outputVolKnob_, "outputVolKnob_", "knob_red_49", face::outputVol, uma::outputVol, 0.5 },

        { &E::meqLowFreqKnob_, "meqLowFreqKnob_", "selector_meq_low_freq", &face::meqLowFreq, uma::meqLowFreq },
        { &E::meqMidFreqKnob_, "meqMidFreqKnob_", "selector_meq_mid_freq", &face::meqMidFreq, uma::meqMidFreq },
        { &E::meqHighFreqKnob_, "meqHighFreqKnob_", "selector_meq_high_freq", &face::meqHighFreq, uma::meqHighFreq },
        { &E::eqpLowFreqKnob_, "eqpLowFreqKnob_", "selector_eqp_low_freq", &face::eqpLowFreq, uma::eqpLowFreq },
        { &E::eqpHighBoostFreqKnob_, "eqpHighBoostFreqKnob_", "selector_eqp_high_boost_freq", &face::eqpHighBoostFreq,
          uma::eqpHighBoostFreq },
        { &E::eqpHighAttenFreqKnob_, "eqpHighAttenFreqKnob_", "selector_eqp_high_atten_freq", &face::eqpHighAttenFreq,
          uma::eqpHighAttenFreq },

        { &E::meqOnButton_, "meqOnButton_", "lamp_switch_meq", face::meqOn, uma::meqOn },
        { &E::eqpOnButton_, "eqpOnButton_", "lamp_switch_eqp", face::eqpOn, uma::eqpOn },
    };
    return controls;
}

void UMA_TQ3AudioProcessorEditor::setUpWindow()
{
    setLookAndFeel (&lookAndFeel_);

    backgroundImage_ = embeddedArtwork ("face_background");
    setSize (face::faceWidth, face::faceHeight);

    // Hosts and the standalone window may resize the window: the face keeps its proportions,
    // and resized() snaps whatever size arrives to an offered one. The limits are in the
    // face's own pixels, which the current scale multiplies, so from any size every other
    // offered size stays reachable.
    setResizable (true, false);
    setResizeLimits (face::faceWidth / 2, face::faceHeight / 2, face::faceWidth * 2, face::faceHeight * 2);
    getConstrainer()->setFixedAspectRatio (static_cast<double> (face::faceWidth) / face::faceHeight);
}

// The File button, preset name with previous and next, and the A/B switch with its copy.
void UMA_TQ3AudioProcessorEditor::addHeaderControls()
{
    addKickButton (fileButton_, "fileButton_", embeddedArtwork ("file_button"), face::fileButton);
    addKickButton (presetDecButton_, "presetDecButton_", embeddedArtwork ("preset_previous_button"),
                   face::presetPrevious);
    addKickButton (presetIncButton_, "presetIncButton_", embeddedArtwork ("preset_next_button"), face::presetNext);
    addPresetMenu();

    // The A/B switch shows A until the first timer tick reads the live channel.
    abButton_ = std::make_unique<Orvane2StateButton> ("abButton_");
    addAndMakeVisible (*abButton_);
    abButton_->setImage (embeddedArtwork ("ab_switch"));
    abButton_->setBounds (face::abSwitch);
    abButton_->addListener (this);
    addKickButton (abCopyButton_, "abCopyButton_", copyPlate (false), face::abCopy);
}

void UMA_TQ3AudioProcessorEditor::addParameterControl (const ParameterControl& control)
{
    const auto image = embeddedArtwork (control.image);
    std::visit (
        [&] (auto member)
        {
            using Member = decltype (member);
            if constexpr (std::is_same_v<Member, SwitchMember>)
                switches.push_back ({ &addSwitch (this->*member, control.name, image,
                                                  std::get<juce::Rectangle<int>> (control.place), control.parameter),
                                      control.parameter });
            else if constexpr (std::is_same_v<Member, KnobMember>)
                knobs.push_back ({ &addKnob (this->*member, control.name, image,
                                             std::get<juce::Rectangle<int>> (control.place), control.parameter,
                                             control.doubleClickValue),
                                   control.parameter });
            else
                knobs.push_back ({ &addSelector (this->*member, control.name, image,
                                                 *std::get<const face::Selector*> (control.place), control.parameter,
                                                 control.doubleClickValue),
                                   control.parameter });
        },
        control.member);
}

void UMA_TQ3AudioProcessorEditor::installFactoryPresets()
{
    // Off the way to the first paint: the window shows before the preset folder is looked at.
    // The preset name's refresh on this same tick rescans the menu, listing what was written.
    if (uma::installFactoryPresetsOnce() == uma::FactoryPresetInstall::failed)
        showMessage (editorMessages::factoryPresetsNotWritten (
                         uma::presetFolder().getChildFile (uma::factoryFolderName).getFullPathName()),
                     panelArtwork::Icon::warning);
}

// The toolkit paints a new window on its next display-refresh tick, up to a frame after the
// host has shown it: the first message handled after that paints it at once instead.
void UMA_TQ3AudioProcessorEditor::paintOnceShown()
{
    juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<UMA_TQ3AudioProcessorEditor> (this)]
                                     {
                                         if (editor != nullptr)
                                             if (auto* peer = editor->getPeer())
                                                 peer->performAnyPendingRepaintsNow(); });
}

// The first tick brings every control, the A/B switch and the preset name up to date,
// whatever happened to the processor while no editor was open.
void UMA_TQ3AudioProcessorEditor::refreshOnFirstTick()
{
    processor.presetChanged.store (true);
    processor.parametersChanged.store (true);
    processor.channelChanged.store (true);
    presetLabelRefreshPending_ = true;
    presetLabelRefreshCount_ = 0;
    factoryPresetsPending_ = true;
    startTimer (50);
}

void UMA_TQ3AudioProcessorEditor::addKickButton (std::unique_ptr<Orvane2StateKickButton>& member, const char* name,
                                                 const ScaledArtwork& image, juce::Rectangle<int> bounds)
{
    member = std::make_unique<Orvane2StateKickButton> (name);
    addAndMakeVisible (*member);
    member->setImage (image);
    member->setBounds (bounds);
    member->addListener (this);
}

Orvane2StateButton& UMA_TQ3AudioProcessorEditor::addSwitch (std::unique_ptr<Orvane2StateButton>& member, const char* name,
                                                            const ScaledArtwork& image, juce::Rectangle<int> bounds,
                                                            int parameter)
{
    member = std::make_unique<Orvane2StateButton> (name);
    addAndMakeVisible (*member);
    member->setImage (image);
    member->setBounds (bounds);
    member->setToggleState (parameterValue (processor, parameter) > 0.0f, juce::dontSendNotification);
    member->addListener (this);
    return *member;
}

OrvaneKnob& UMA_TQ3AudioProcessorEditor::addKnob (std::unique_ptr<OrvaneKnob>& member, const char* name,
                                                  const ScaledArtwork& strip, juce::Rectangle<int> bounds,
                                                  int parameter, double doubleClickValue)
{
    member = std::make_unique<OrvaneKnob> (name);
    addAndMakeVisible (*member);
    member->setImage (strip);
    member->setBounds (bounds);
    member->setValue (parameterValue (processor, parameter), juce::dontSendNotification);
    member->setDoubleClickReturnValue (true, doubleClickValue);
    member->addListener (this);
    return *member;
}

OrvaneKnob& UMA_TQ3AudioProcessorEditor::addSelector (std::unique_ptr<OrvaneUmaKnob>& member, const char* name,
                                                      const ScaledArtwork& strip, const face::Selector& layout,
                                                      int parameter, double doubleClickValue)
{
    const int positions = layout.positions();
    const auto& area = layout.imageArea;

    member = std::make_unique<OrvaneUmaKnob> (name);
    addAndMakeVisible (*member);
    // The range interval makes drags snap to the positions.
    member->setRange (0.0, 1.0, 1.0 / (positions - 1));
    member->setBounds (layout.bounds);
    member->setImage (strip, positions, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    for (int position = 0; position < positions; ++position)
    {
        const auto& label = layout.labels[static_cast<size_t> (position)];
        member->addStepArea (label.getX(), label.getY(), label.getWidth(), label.getHeight(), position);
    }
    member->setValue (parameterValue (processor, parameter), juce::dontSendNotification);
    member->setDoubleClickReturnValue (true, doubleClickValue);
    member->addListener (this);
    return *member;
}

void UMA_TQ3AudioProcessorEditor::addPresetMenu()
{
    presetMenu_ = std::make_unique<OrvaneUmaTQ3PresetMenu> ("presetMenu_");
    addAndMakeVisible (*presetMenu_);
    presetMenu_->setRootFolder (uma::presetFolder().getFullPathName());
    presetMenu_->setFilePattern ("*.ut3p");
    // The folder is scanned on the first tick, off the way to the first paint.
    presetMenu_->setCurrentItemBeforeScan (processor.getCurrentPresetName());
    presetMenu_->setBounds (face::presetName);
    presetMenu_->setFont (textFont (15.0f));
    presetMenu_->setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    presetMenu_->addListener (this);
    // Shown once the save panel that asked has closed.
    presetMenu_->onSaveFailed = [editor = juce::Component::SafePointer<UMA_TQ3AudioProcessorEditor> (this)] (const juce::File& file)
    {
        juce::MessageManager::callAsync ([editor, path = file.getFullPathName()]
                                         {
                                             if (editor != nullptr)
                                                 editor->showMessage (editorMessages::presetNotSaved (path), panelArtwork::Icon::sadFace); });
    };
}

void UMA_TQ3AudioProcessorEditor::addPanels()
{
    const auto aboutArtwork = embeddedArtwork ("about");
    aboutContainer_ = std::make_unique<OrvaneSplashScreen> ("aboutContainer_", aboutArtwork);
    addChildComponent (*aboutContainer_);
    aboutContainer_->setBounds (editorLayout::aboutPanelPosition.x, editorLayout::aboutPanelPosition.y,
                                aboutArtwork.getWidth(), aboutArtwork.getHeight());

    // The save browser is made when first opened (saveBrowser()).

    overwritePresetComponent_ = std::make_unique<OrvaneUmaTQ3OverwriteComponent> ("overwritePresetComponent_",
                                                                                  &processor, presetMenu_->saverFor (processor));
    addChildComponent (*overwritePresetComponent_);
    overwritePresetComponent_->setBounds (panelLayout::messagePanel);

    alert_ = std::make_unique<OrvaneAlertComponent> ("alert_");
    addChildComponent (*alert_);
    alert_->setBounds (panelLayout::messagePanel);

    // The editor itself is never modal, so there is no modal state to hand back.
    overwritePresetComponent_->setReturnsModalToParent (false);
    alert_->setReturnsModalToParent (false);
}

//==============================================================================================
void UMA_TQ3AudioProcessorEditor::paint (juce::Graphics& g)
{
    backgroundImage_.draw (g, getLocalBounds().toFloat());
}

void UMA_TQ3AudioProcessorEditor::resized()
{
    // At every offered size the face keeps its logical 800 x 450; any other size is a
    // request for a new scale.
    if (getWidth() == face::faceWidth && getHeight() == face::faceHeight)
        return;

    const auto fit = juce::jmin (static_cast<float> (getWidth()) / face::faceWidth,
                                 static_cast<float> (getHeight()) / face::faceHeight);
    showAtSize (windowSize::nearestPercent (windowSize::scaleOf (windowSizePercent) * fit));
}

void UMA_TQ3AudioProcessorEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    showAtSize (preferredWindowSize());
}

int UMA_TQ3AudioProcessorEditor::preferredWindowSize() const
{
    // The user's choice wins over the host's.
    const int chosen = windowSize::loadUserChoice();
    return chosen > 0 ? chosen : windowSize::nearestPercent (hostScale);
}

void UMA_TQ3AudioProcessorEditor::chooseWindowSize (int percent)
{
    if (! windowSize::isOffered (percent))
        return;

    windowSize::storeUserChoice (percent);
    showAtSize (percent);
}

void UMA_TQ3AudioProcessorEditor::showAtSize (int percent)
{
    windowSizePercent = percent;
    // The host's own way of scaling an editor: its wrappers size their window to the
    // transformed face and map the mouse through the transform.
    AudioProcessorEditor::setScaleFactor (windowSize::scaleOf (percent));
    setSize (face::faceWidth, face::faceHeight);
}

void UMA_TQ3AudioProcessorEditor::timerCallback()
{
    if (std::exchange (factoryPresetsPending_, false))
        installFactoryPresets();

    // Each flag is taken down before its refresh reads the processor: a change that arrives
    // during the refresh raises it again and shows on the next tick instead of being lost.
    if (processor.parametersChanged.exchange (false))
    {
        refreshControls();

        if (processor.channelChanged.exchange (false))
            refreshChannel();

        if (processor.presetChanged.exchange (false))
        {
            presetLabelRefreshPending_ = true;
            presetLabelRefreshCount_ = 0;
        }
        else
        {
            // A value changed since the preset was loaded.
            presetMenu_->markModified();
        }
    }

    // The preset name (and whether the settings still match its file) follows a preset
    // change on three ticks, then rests: rescanning the folder every tick would be wasteful.
    if (presetLabelRefreshPending_ && presetLabelRefreshCount_ < 3)
    {
        presetMenu_->setCurrentItem (processor.getCurrentPresetName());
        presetMenu_->checkModified (&processor);
        ++presetLabelRefreshCount_;
    }
}

void UMA_TQ3AudioProcessorEditor::refreshControls()
{
    for (const auto& binding : switches)
        binding.button->setToggleState (parameterValue (processor, binding.parameter) > 0.0f, juce::dontSendNotification);

    for (const auto& binding : knobs)
        binding.knob->setValue (parameterValue (processor, binding.parameter), juce::dontSendNotification);
}

void UMA_TQ3AudioProcessorEditor::refreshChannel()
{
    abButton_->setToggleState (processor.getActiveChannel() != 0, juce::dontSendNotification);
    showCopyPlate (abButton_->getToggleState());
}

void UMA_TQ3AudioProcessorEditor::showCopyPlate (bool channelBIsLive)
{
    abCopyButton_->setImage (copyPlate (channelBIsLive));
}

//==============================================================================================
void UMA_TQ3AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& binding : knobs)
        if (binding.knob == slider)
            processor.setParameterAndNotify (binding.parameter, static_cast<float> (slider->getValue()));
}

void UMA_TQ3AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == fileButton_.get())
        showFileMenu();
    else if (button == presetDecButton_.get())
        stepPreset (false);
    else if (button == presetIncButton_.get())
        stepPreset (true);
    else if (button == abButton_.get())
        switchChannel();
    else if (button == abCopyButton_.get())
        copyChannel();
    else if (button == aboutShowButton_.get())
        showAbout();
    else
        for (const auto& binding : switches)
            if (binding.button == button)
                processor.setParameterAndNotify (binding.parameter, button->getToggleState() ? 1.0f : 0.0f);
}

void UMA_TQ3AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    // The preset menu's signal that the user chose a preset.
    if (label == presetMenu_.get())
        loadCurrentItem();
}

//==============================================================================================
void UMA_TQ3AudioProcessorEditor::stepPreset (bool forward)
{
    if (forward)
        presetMenu_->selectNextItem();
    else
        presetMenu_->selectPreviousItem();

    loadCurrentItem();
}

void UMA_TQ3AudioProcessorEditor::loadCurrentItem()
{
    processor.setCurrentPresetName (presetMenu_->getCurrentItem());

    const auto status = presetMenu_->loadPreset (&processor, processor.getCurrentPresetName());
    if (status == PatchLoadResult::newerVersion)
        showMessage (editorMessages::newerVersion (processor.getCurrentPresetName()), panelArtwork::Icon::warning);

    processor.presetChanged.store (true);
    processor.parametersChanged.store (true);
    processor.updateHostDisplay();
}

void UMA_TQ3AudioProcessorEditor::switchChannel()
{
    const bool isB = abButton_->getToggleState();

    // Makes the channel live, tells the host of all its values and raises the flags.
    processor.switchChannel (isB ? 1 : 0);
    presetMenu_->setCurrentItem (processor.getPresetName (isB ? 1 : 0));
    showCopyPlate (isB);
}

void UMA_TQ3AudioProcessorEditor::copyChannel()
{
    // The live channel's values overwrite the other one's; nothing on the face changes.
    if (abButton_->getToggleState())
        processor.copyChannel (1, 0);
    else
        processor.copyChannel (0, 1);
}

void UMA_TQ3AudioProcessorEditor::showAbout()
{
    aboutContainer_->setVersionText (editorMessages::versionText());
    aboutContainer_->showAbout();
}

//==============================================================================================
juce::PopupMenu UMA_TQ3AudioProcessorEditor::createFileMenu() const
{
    juce::PopupMenu sizes;
    for (const int percent : windowSize::offeredPercents)
        sizes.addItem (windowSizeItemBase + percent, juce::String (percent) + "%", true, percent == windowSizePercent);

    juce::PopupMenu menu;
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (savePresetAsItem, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (userManualItem, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteItem, "Orvane Website");
    menu.addSeparator();
    menu.addSubMenu ("Window size", sizes);
    return menu;
}

void UMA_TQ3AudioProcessorEditor::showFileMenu()
{
    // Plug-ins run without modal loops: the choice arrives once the menu closes.
    createFileMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()),
                                    [safeThis = juce::Component::SafePointer<UMA_TQ3AudioProcessorEditor> (this)] (int id)
                                    {
                                        if (safeThis != nullptr)
                                            safeThis->handleFileMenuResult (id);
                                    });
}

void UMA_TQ3AudioProcessorEditor::handleFileMenuResult (int itemId)
{
    switch (itemId)
    {
        case savePresetItem: savePreset(); break;
        case savePresetAsItem: openSaveBrowser(); break;
        case userManualItem: openUserManual(); break;
        case websiteItem: juce::URL (makerAddresses::website).launchInDefaultBrowser(); break;
        default: chooseWindowSize (itemId - windowSizeItemBase); break;
    }
}

void UMA_TQ3AudioProcessorEditor::savePreset()
{
    // A preset name from host state that would leave the preset folder resolves to no file,
    // so it is saved through the browser instead of being written where it points.
    const auto file = uma::presetFileFor (processor.getCurrentPresetName());
    if (! file.existsAsFile())
    {
        openSaveBrowser();
        return;
    }

    overwritePresetComponent_->targetFile = file.getFullPathName();
    overwritePresetComponent_->setMessage (editorMessages::overwriteQuestion (file.getFileName()));
    overwritePresetComponent_->showAlert (OrvaneAlertComponent::Kind::twoButtons, panelArtwork::Icon::warning);
}

void UMA_TQ3AudioProcessorEditor::openSaveBrowser()
{
    // The toolkit's browser would open in the nearest existing parent of a missing folder,
    // where nothing can be saved: the folder may have been deleted since the first window of
    // this process installed the factory presets.
    uma::ensurePresetFolder();
    saveBrowser().showBrowser();
}

OrvaneUmaTQ3PresetBrowser& UMA_TQ3AudioProcessorEditor::saveBrowser()
{
    // Made on first use: the toolkit's file browser is the costliest part of a window, and
    // most windows never save.
    if (savePresetBrowser_ == nullptr)
    {
        savePresetBrowser_ = std::make_unique<OrvaneUmaTQ3PresetBrowser> (
            "savePresetBrowser_", "Save", uma::presetFolder(), "*.ut3p", &processor, presetMenu_->saverFor (processor));
        // Above the about panel, below the message panels that open over it.
        addChildComponent (*savePresetBrowser_, getIndexOfChildComponent (overwritePresetComponent_.get()));
        savePresetBrowser_->setBounds (editorLayout::wholeFace);
        // The editor itself is never modal, so there is no modal state to hand back.
        savePresetBrowser_->setReturnsModalToParent (false);
    }
    return *savePresetBrowser_;
}

void UMA_TQ3AudioProcessorEditor::openUserManual()
{
    // A missing manual is first written from the copy built into the plug-in.
    const auto manual = userManual::location();
    if (userManual::installIfMissing (manual))
        manual.startAsProcess ({});
    else
        showMessage (editorMessages::manualMissing (manual.getFullPathName()), panelArtwork::Icon::sadFace);
}

void UMA_TQ3AudioProcessorEditor::showMessage (const juce::String& text, panelArtwork::Icon icon)
{
    alert_->setMessage (text);
    alert_->showAlert (OrvaneAlertComponent::Kind::oneButton, icon);
}
