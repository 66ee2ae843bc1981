/*
 * Checks, through a live editor window, that each switch and knob mirrors the processor's
 * parameter values, that user changes reach both the processor and the host, and that the preset
 * name, the A/B button and the copy plate follow the processor's state. The two tables pair a
 * control's component name with its parameter index. distinctValue gives each parameter its own
 * value, so a control wired to the wrong parameter shows a wrong number. Tests drive the window
 * with tick() (one editor refresh), click() and direct setters, then compare each control against
 * value (*processor, ...). fillBothChannels puts different values into each channel, so switching
 * A/B changes every control.
 */
#include "WindowTestSupport.h"

#include "controls/ScaledArtwork.h"

using namespace windowtest;

namespace
{
// One row linking a control, looked up by component name with control<>(), to the parameter index
// it must show and write.
struct ParameterControl
{
    const char* name;
    int parameter;
};

// Two-state buttons. A button counts as on when its parameter is above zero, the same rule
// expectControlsShowProcessor applies.
const ParameterControl switches[] = {
    { "bypassButton_", uma::bypass },
    { "saturationOnButton_", uma::saturationOn },
    { "saturationAutoLevelOnButton_", uma::saturationAutoLevelOn },
    { "meqOnButton_", uma::meqOn },
    { "eqpOnButton_", uma::eqpOn },
    { "phaseOnButton_", uma::phaseOn },
};

// Sliders whose value must equal the parameter's value to within 1e-6, so each knob works on the
// same 0..1 scale as its parameter.
const ParameterControl knobs[] = {
    { "inputVolKnob_", uma::inputVol },
    { "meqLowPeakKnob_", uma::meqLowPeak },
    { "meqMidDipKnob_", uma::meqMidDip },
    { "meqHighPeakKnob_", uma::meqHighPeak },
    { "eqpLowBoostKnob_", uma::eqpLowBoost },
    { "eqpLowAttenKnob_", uma::eqpLowAtten },
    { "eqpHighBoostKnob_", uma::eqpHighBoost },
    { "eqpHighBoostBandwidthKnob_", uma::eqpHighBoostBandwidth },
    { "eqpHighAttenKnob_", uma::eqpHighAtten },
    { "outputVolKnob_", uma::outputVol },
    { "meqLowFreqKnob_", uma::meqLowFreq },
    { "meqMidFreqKnob_", uma::meqMidFreq },
    { "meqHighFreqKnob_", uma::meqHighFreq },
    { "eqpLowFreqKnob_", uma::eqpLowFreq },
    { "eqpHighBoostFreqKnob_", uma::eqpHighBoostFreq },
    { "eqpHighAttenFreqKnob_", uma::eqpHighAttenFreq },
};

// A value on a position of every selector (and anywhere on the continuous knobs), different
// for each parameter and from its default.
float distinctValue (int parameter, int variant)
{
    // A selector with N positions gets position (1 + variant) mod N, scaled by N - 1. For example,
    // with N = 4, variant 0 gives 1/3, variant 2 gives 3/3 = 1.0 and variant 3 gives 0.
    const int positions = uma::selectorPositions (parameter);
    if (positions > 0)
        return static_cast<float> ((1 + variant) % positions) / static_cast<float> (positions - 1);
    // Switches alternate 0 and 1 with parameter + variant, so variants 1 and 2 always differ.
    // Continuous parameters get 0.05 + 0.04·index + 0.01·variant; for example, index 3 with
    // variant 1 gives 0.18.
    return uma::isSwitchParameter (parameter) ? static_cast<float> ((parameter + variant) % 2)
                                              : 0.05f + 0.04f * static_cast<float> (parameter) + 0.01f * static_cast<float> (variant);
}

// The copy button's artwork for each direction, which showsCopyPlate compares against the button's
// drawn frame.
juce::Image copyPlate (bool bToA)
{
    return embeddedArtwork (bToA ? "ab_copy_b_to_a" : "ab_copy_a_to_b").standardImage();
}

// A host that automates a value just after the editor's refresh has read it, as automation from
// another thread can arrive in the middle of a timer tick.
class ProcessorChangedDuringRefresh : public UMA_TQ3AudioProcessor
{
public:
    // Overrides the deprecated getParameter, so only the deprecation warning is silenced around
    // it.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    float getParameter (int index) override
    {
        // The value is read before the change, so the caller gets the old value while the
        // processor already holds the new one. This is the mid-refresh race the test reproduces.
        const float read = UMA_TQ3AudioProcessor::getParameter (index);
        if (changeOnNextRead)
        {
            // Disarmed before calling setParameter, so one arming changes exactly one read.
            changeOnNextRead = false;
            changedParameter = index;
            // Variant 2 differs from the variant 1 the test set, switches included.
            setParameter (index, distinctValue (index, 2));
        }
        return read;
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    bool changeOnNextRead = false;
    // Stays -1 until an armed read has fired; the test asserts that it was set.
    int changedParameter = -1;
};

class EditorWiringTest : public EditorFixture
{
protected:
    // Every control shows the processor's live values.
    void expectControlsShowProcessor()
    {
        // Each expectation streams the row's name, so a failure says which control is wrong.
        for (const auto& row : switches)
            EXPECT_EQ (control<juce::Button> (row.name).getToggleState(), value (*processor, row.parameter) > 0.0f) << row.name;
        for (const auto& row : knobs)
            EXPECT_NEAR (control<juce::Slider> (row.name).getValue(), value (*processor, row.parameter), 1e-6) << row.name;
    }

    void setAllValues (int variant)
    {
        for (int i = 0; i < uma::numParameters; ++i)
            setValue (*processor, i, distinctValue (i, variant));
    }

    // True when the copy button currently draws the plate for the given direction (true means B to
    // A).
    bool showsCopyPlate (bool bToA) { return showsFrame (control<juce::Component> ("abCopyButton_"), copyPlate (bToA), 2, 0); }

    // Channel A gets variant 0 and preset "A.ut3p", channel B variant 1 and "B.ut3p"; A stays live.
    void fillBothChannels()
    {
        // Values and the preset name are set while each channel is live, so each channel keeps its
        // own. Switching back to channel 0 at the end leaves A live.
        setAllValues (0);
        processor->setCurrentPresetName ("A.ut3p");
        processor->switchChannel (1);
        setAllValues (1);
        processor->setCurrentPresetName ("B.ut3p");
        processor->switchChannel (0);
    }
};
} // namespace

// Everything is set on the processor before the window exists, so only the first refresh can bring
// it onto the controls.
TEST_F (EditorWiringTest, FirstTickShowsValuesChannelAndPresetSetBeforeTheEditorOpened)
{
    processor->setCurrentProgram (3);
    // Channel B is live, so the AB button must show on and the plate must show the B-to-A copy.
    processor->switchChannel (1);
    setAllValues (2);
    writePreset ("Warm.ut3p", {});
    processor->setCurrentPresetName ("Warm.ut3p");

    openEditor();
    tick();

    expectControlsShowProcessor();
    EXPECT_TRUE (control<juce::Button> ("abButton_").getToggleState());
    EXPECT_TRUE (showsCopyPlate (true));
    // The file holds the defaults, the processor other values.
    EXPECT_EQ (shownPresetName(), "Warm*");
}

TEST_F (EditorWiringTest, AHostChangeArrivingDuringARefreshShowsOnTheNextTick)
{
    // The processor is swapped for the subclass before the window opens, so the editor reads
    // through the overridden getParameter. The reference is taken before the move so the test can
    // still arm and inspect it.
    auto changing = std::make_unique<ProcessorChangedDuringRefresh>();
    auto& host = *changing;
    processor = std::move (changing);
    openEditor();
    tick();

    setAllValues (1);
    host.changeOnNextRead = true;
    // During this refresh, the first parameter read is changed just after being read, so the
    // window shows its old value.
    tick();
    ASSERT_GE (host.changedParameter, 0);
    // Confirms the processor now holds a value other than the one the window just read.
    ASSERT_NE (value (*processor, host.changedParameter), distinctValue (host.changedParameter, 1));
    // The next refresh must still pick up that change. If a change arriving mid-refresh were lost,
    // the controls would stay behind the processor.
    tick();

    expectControlsShowProcessor();
}

// Three windows on one processor. With no Init file the name is marked, with a file holding the
// defaults it is plain, and with a file whose meqMidDip differs it is marked again.
TEST_F (EditorWiringTest, AFreshInstanceShowsInitMarkedOnlyWhenTheFolderHasNoMatchingInit)
{
    openEditor();
    tick();
    EXPECT_EQ (shownPresetName(), "Init*");
    // A fresh instance starts on channel A, so the AB button is off and the plate copies A to B.
    EXPECT_FALSE (control<juce::Button> ("abButton_").getToggleState());
    EXPECT_TRUE (showsCopyPlate (false));
    expectControlsShowProcessor();

    writePreset ("Init.ut3p", {});
    openEditor();
    tick();
    EXPECT_EQ (shownPresetName(), "Init");

    writePreset ("Init.ut3p", { { uma::meqMidDip, 0.25f } });
    openEditor();
    tick();
    EXPECT_EQ (shownPresetName(), "Init*");
}

TEST_F (EditorWiringTest, ThePresetNameFollowsAPresetChangeOnThreeTicksOnly)
{
    writePreset ("Init.ut3p", {});
    openEditor();
    tick();
    ASSERT_EQ (shownPresetName(), "Init");

    // A preset file appearing while the refresh runs is picked up; after three ticks it rests.
    processor->setCurrentPresetName ("Later.ut3p");
    // Both flags are set by hand, as a preset load would set them, to start the three-tick name
    // refresh. Tick one shows Later* because no file exists yet, tick two finds the file just
    // written, and tick three ends the refresh, so the fourth tick ignores the name change.
    processor->presetChanged.store (true);
    processor->parametersChanged.store (true);
    tick();
    EXPECT_EQ (shownPresetName(), "Later*");
    writePreset ("Later.ut3p", {});
    tick();
    EXPECT_EQ (shownPresetName(), "Later");
    tick();
    processor->setCurrentPresetName ("Init.ut3p");
    tick();
    EXPECT_EQ (shownPresetName(), "Later");
}

TEST_F (EditorWiringTest, TurningAKnobReachesProcessorAndHostAndMarksTheNameOnce)
{
    writePreset ("Init.ut3p", {});
    openEditor();
    tick();
    ASSERT_EQ (shownPresetName(), "Init");

    for (const auto& row : knobs)
    {
        SCOPED_TRACE (row.name);
        auto& knob = control<juce::Slider> (row.name);
        host.changes.clear();
        // Moves each knob to the far end from where it is (0 above 0.5, else 1), so the value
        // always changes.
        const double target = knob.getValue() > 0.5 ? 0.0 : 1.0;
        knob.setValue (target, juce::sendNotificationSync);

        EXPECT_EQ (value (*processor, row.parameter), static_cast<float> (target));
        // One move must reach the host exactly once, with the same index and value.
        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].first, row.parameter);
        EXPECT_EQ (host.changes[0].second, static_cast<float> (target));

        tick();
        EXPECT_EQ (shownPresetName(), "Init*");
    }
}

TEST_F (EditorWiringTest, ClickingASwitchTogglesItsParameterAndTellsTheHost)
{
    openEditor();
    tick();

    for (const auto& row : switches)
    {
        SCOPED_TRACE (row.name);
        auto& button = control<juce::Button> (row.name);
        const bool wasOn = value (*processor, row.parameter) > 0.0f;
        host.changes.clear();

        click (button);

        EXPECT_EQ (button.getToggleState(), ! wasOn);
        EXPECT_EQ (value (*processor, row.parameter), wasOn ? 0.0f : 1.0f);
        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].first, row.parameter);
        EXPECT_EQ (host.changes[0].second, wasOn ? 0.0f : 1.0f);
    }

    // All switches are toggled before this tick, yet the name carries a single mark; indexOf
    // ("**") checks that repeated changes don't stack marks.
    tick();
    EXPECT_EQ (shownPresetName(), "Init*");
    EXPECT_EQ (shownPresetName().indexOf ("**"), -1);
}

TEST_F (EditorWiringTest, ReturnAfterAClickOnAFaceButtonClicksNothing)
{
    openEditor();
    tick();
    auto* window = editor->getPeer();
    ASSERT_NE (window, nullptr);

    // For each face button, a real press and release arrive through the window peer, then Return.
    // Return must not toggle the button, change the preset or notify the host, and the button must
    // not hold keyboard focus.
    for (const char* name : { "phaseOnButton_", "bypassButton_", "meqOnButton_", "abButton_", "presetIncButton_" })
    {
        SCOPED_TRACE (name);
        auto& button = control<juce::Button> (name);
        const auto centre = editor->getLocalPoint (&button, button.getLocalBounds().getCentre()).toFloat();
        // Through the window, as the desktop delivers a click, far apart from any other.
        const auto time = juce::Time::getMillisecondCounter() + 10000;
        window->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        window->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, juce::ModifierKeys(),
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time + 10);
        // Delivers the click's queued work before recording the state that Return must leave
        // alone.
        runPendingMessages();
        const auto toggled = button.getToggleState();
        const auto preset = processor->getCurrentPresetName();
        host.changes.clear();

        window->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        runPendingMessages();

        EXPECT_FALSE (button.hasKeyboardFocus (false));
        EXPECT_EQ (button.getToggleState(), toggled);
        EXPECT_EQ (processor->getCurrentPresetName(), preset);
        EXPECT_TRUE (host.changes.empty());
    }
}

TEST_F (EditorWiringTest, HostAutomationMovesTheControlOnTheNextTimerTick)
{
    writePreset ("Init.ut3p", {});
    openEditor();
    // The real 50 ms timer runs here instead of tick(); runMessagesUntil pumps the message loop
    // until its condition holds.
    EXPECT_EQ (editor->getTimerInterval(), 50);
    ASSERT_TRUE (runMessagesUntil ([this]
                                   { return shownPresetName() == "Init"; }));

    // Automation arrives through the processor's setter, from any thread.
    setValue (*processor, uma::meqMidDip, 0.75f);
    setValue (*processor, uma::eqpOn, 0.0f);
    setValue (*processor, uma::eqpHighBoostFreq, 1.0f);
    // Once a timer refresh has cleared parametersChanged, the three automated values must be on
    // the controls.
    EXPECT_TRUE (runMessagesUntil ([this]
                                   { return ! processor->parametersChanged.load(); }));

    EXPECT_DOUBLE_EQ (control<juce::Slider> ("meqMidDipKnob_").getValue(), 0.75);
    EXPECT_FALSE (control<juce::Button> ("eqpOnButton_").getToggleState());
    EXPECT_DOUBLE_EQ (control<juce::Slider> ("eqpHighBoostFreqKnob_").getValue(), 1.0);
    EXPECT_EQ (shownPresetName(), "Init*");
}

TEST_F (EditorWiringTest, SwitchingABChangesEveryControlTheNameAndTheCopyPlate)
{
    writePreset ("A.ut3p", {});
    writePreset ("B.ut3p", {});
    fillBothChannels();
    openEditor();
    tick();
    expectControlsShowProcessor();
    ASSERT_EQ (shownPresetName(), "A*");

    auto& abButton = control<juce::Button> ("abButton_");
    click (abButton);

    EXPECT_EQ (processor->getActiveChannel(), 1);
    // Switching channel reports every parameter to the host, since every value differs between the
    // channels.
    EXPECT_EQ (host.changes.size(), static_cast<size_t> (uma::numParameters));
    for (int i = 0; i < uma::numParameters; ++i)
        EXPECT_EQ (value (*processor, i), distinctValue (i, 1));
    // The plate is checked before any tick, right after the click.
    EXPECT_TRUE (showsCopyPlate (true));
    tick();
    expectControlsShowProcessor();
    EXPECT_EQ (shownPresetName(), "B*");

    click (abButton);
    tick();
    EXPECT_EQ (processor->getActiveChannel(), 0);
    EXPECT_TRUE (showsCopyPlate (false));
    expectControlsShowProcessor();
    EXPECT_EQ (shownPresetName(), "A*");
}

TEST_F (EditorWiringTest, CopyChangesNothingVisibleAndMakesBothChannelsEqual)
{
    fillBothChannels();
    openEditor();
    // Three ticks let the name refresh finish, so the before snapshot is not taken in the middle
    // of it.
    tick();
    tick();
    tick();

    const auto before = editor->createComponentSnapshot (editor->getLocalBounds());
    host.changes.clear();
    auto& copyButton = control<juce::Button> ("abCopyButton_");
    click (copyButton);
    tick();
    // A posted click shows the button pressed for a moment (a 100 ms timer, late on a busy machine).
    ASSERT_TRUE (runMessagesUntil ([&copyButton]
                                   { return copyButton.getState() == juce::Button::buttonNormal; }));
    const auto after = editor->createComponentSnapshot (editor->getLocalBounds());

    // Copying A onto B leaves the live channel A untouched, so neither the host nor any pixel
    // should change.
    EXPECT_TRUE (host.changes.empty());
    bool same = true;
    // The pixel comparison stops at the first difference.
    for (int y = 0; y < before.getHeight() && same; ++y)
        for (int x = 0; x < before.getWidth() && same; ++x)
            same = before.getPixelAt (x, y) == after.getPixelAt (x, y);
    EXPECT_TRUE (same);

    click (control<juce::Button> ("abButton_"));
    tick();
    // After switching to B, B must hold A's variant 0 values, while the preset name stays B's own.
    for (int i = 0; i < uma::numParameters; ++i)
        EXPECT_EQ (value (*processor, i), distinctValue (i, 0));
    expectControlsShowProcessor();
    // The preset name stays the channel's own.
    EXPECT_EQ (processor->getCurrentPresetName(), "B.ut3p");

    // Copy while B is live copies B onto A.
    setValue (*processor, uma::meqLowPeak, 0.875f);
    // With B live, the changed meqLowPeak is copied onto A, so switching to A keeps 0.875.
    click (control<juce::Button> ("abCopyButton_"));
    click (control<juce::Button> ("abButton_"));
    EXPECT_EQ (value (*processor, uma::meqLowPeak), 0.875f);
}

TEST_F (EditorWiringTest, ReopeningTheEditorShowsTheSameState)
{
    fillBothChannels();
    openEditor();
    tick();
    // The channel switch and the knob move are held by the processor, so a second window must show
    // them on its first tick.
    click (control<juce::Button> ("abButton_"));
    control<juce::Slider> ("outputVolKnob_").setValue (0.125, juce::sendNotificationSync);

    openEditor();
    tick();
    EXPECT_TRUE (control<juce::Button> ("abButton_").getToggleState());
    EXPECT_DOUBLE_EQ (control<juce::Slider> ("outputVolKnob_").getValue(), 0.125);
    EXPECT_EQ (shownPresetName(), "B*");
    expectControlsShowProcessor();
}
