#include "WindowTestSupport.h"

#include "editor/EditorLayout.h"
#include "controls/ScaledArtwork.h"
#include "editor/WindowSize.h"

#include <cmath>

using namespace windowtest;

// The editor at its offered sizes: who picks the size, how it is kept, and that the face is
// drawn sharp and answers the mouse at every size.
namespace
{
// Holds the editor the way the plug-in clients of JUCE do: the window is as large as the
// editor's transformed face, follows it when it changes, and hands a host's resize on to the
// editor in the editor's own coordinates.
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editorToHold) : editor (editorToHold)
    {
        addAndMakeVisible (editor);
        fitToEditor();
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override { removeChildComponent (&editor); }

    void childBoundsChanged (juce::Component*) override { fitToEditor(); }

    // The host (or the user through the host) asks for another window size.
    void resizeTo (int width, int height)
    {
        setSize (width, height);
        editor.setBounds (editor.getLocalArea (this, getLocalBounds()).withPosition (0, 0));
        fitToEditor();
    }

    // A left-button press and release at a point of the window, through the window's peer as
    // the desktop delivers it: the hit test and the mapping into the component are JUCE's own.
    void clickAt (juce::Point<int> point)
    {
        auto* peer = getPeer();
        ASSERT_NE (peer, nullptr);
        time += 1000; // far apart: no press counts as a double-click
        const auto position = point.toFloat();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time + 10);
        runPendingMessages();
    }

    // A left-button drag from `facePoint` by `faceDistance` (both in face pixels) in ten steps,
    // delivered through the peer at the window pixels of `scale`.
    void dragAt (juce::Point<int> facePoint, juce::Point<int> faceDistance, float scale)
    {
        auto* peer = getPeer();
        ASSERT_NE (peer, nullptr);
        time += 1000;
        const auto start = facePoint.toFloat() * scale;
        const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);
        const auto event = [&] (juce::Point<float> position, juce::ModifierKeys mods)
        {
            time += 10;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        };
        event (start, held);
        for (int step = 1; step <= 10; ++step)
            event (start + faceDistance.toFloat() * scale * (static_cast<float> (step) / 10.0f), held);
        event (start + faceDistance.toFloat() * scale, {});
        runPendingMessages();
    }

private:
    void fitToEditor()
    {
        const auto area = getLocalArea (&editor, editor.getLocalBounds());
        setSize (area.getWidth(), area.getHeight());
    }

    juce::AudioProcessorEditor& editor;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// The component that took the last press, and where in it.
class PressRecorder : public juce::MouseListener
{
public:
    void mouseDown (const juce::MouseEvent& e) override
    {
        pressed = e.eventComponent;
        position = e.position;
    }

    juce::Component* pressed = nullptr;
    juce::Point<float> position;
};

class WindowSizeTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openInHostWindow();
    }

    void TearDown() override
    {
        host.reset();
        EditorFixture::TearDown();
    }

    void openInHostWindow()
    {
        host.reset();
        openEditor();
        editor->removeFromDesktop();
        host = std::make_unique<HostWindow> (*editor);
        tick();
    }

    void reopen()
    {
        host.reset();
        closeEditor();
        openInHostWindow();
    }

    void choose (int percent)
    {
        editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::windowSizeItemBase + percent);
    }

    // The window's size in screen pixels, and the editor's own.
    void expectShownAt (int percent)
    {
        EXPECT_EQ (editor->getWindowSizePercent(), percent);
        EXPECT_EQ (editor->getWidth(), 800);
        EXPECT_EQ (editor->getHeight(), 450);
        EXPECT_EQ (host->getWidth(), 8 * percent);
        // The smallest window that holds the face.
        EXPECT_EQ (host->getHeight(), static_cast<int> (std::ceil (4.5 * percent)));
    }

    juce::Image snapshot() { return host->createComponentSnapshot (host->getLocalBounds(), true, 1.0f); }

    // Clears what a click may have opened: menus, the about panel.
    void closeWhatTheClickOpened()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        runPendingMessages();
        control<OrvaneSplashScreen> ("aboutContainer_").hideAbout();
    }

    std::unique_ptr<HostWindow> host;
};

std::string percentName (const ::testing::TestParamInfo<int>& info)
{
    return "At" + std::to_string (info.param) + "Percent";
}

//==============================================================================================
struct SnapRow
{
    float scale;
    int percent;
};

TEST (WindowSizes, AnyScaleSnapsToTheNearestOfferedSize)
{
    const SnapRow rows[] = {
        { 1.0f, 100 },
        { 1.12f, 100 },
        { 1.13f, 125 },
        { 1.25f, 125 },
        { 1.4f, 150 },
        { 1.5f, 150 },
        { 1.7f, 175 },
        { 1.9f, 200 },
        { 2.0f, 200 },
        { 0.5f, 100 },
        { 0.0f, 100 },
        { 3.0f, 200 },
        { -1.0f, 100 },
        { std::nanf (""), 100 },
        { INFINITY, 100 },
    };
    for (const auto& row : rows)
        EXPECT_EQ (windowSize::nearestPercent (row.scale), row.percent) << "scale " << row.scale;

    for (const int percent : { 100, 125, 150, 175, 200 })
        EXPECT_TRUE (windowSize::isOffered (percent));
    for (const int percent : { 0, 99, 120, 201, -100 })
        EXPECT_FALSE (windowSize::isOffered (percent));
}

//==============================================================================================
TEST_F (WindowSizeTest, OpensAtTheStandardSizeForAUserWhoNeverChoseOne)
{
    EXPECT_FALSE (windowSize::settingsFile().exists());
    expectShownAt (100);
    EXPECT_TRUE (editor->getTransform().isIdentity());
}

TEST_F (WindowSizeTest, TheFileMenuOffersTheFiveSizesWithTheShownOneTicked)
{
    choose (175);
    const auto menu = editor->createFileMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    const juce::PopupMenu* sizes = nullptr;
    while (items.next())
        if (items.getItem().text == "Window size")
            sizes = items.getItem().subMenu.get();
    ASSERT_NE (sizes, nullptr);

    juce::PopupMenu::MenuItemIterator sizeItems (*sizes);
    for (const int percent : { 100, 125, 150, 175, 200 })
    {
        ASSERT_TRUE (sizeItems.next());
        EXPECT_EQ (sizeItems.getItem().text, juce::String (percent) + "%");
        EXPECT_EQ (sizeItems.getItem().itemID, UMA_TQ3AudioProcessorEditor::windowSizeItemBase + percent);
        EXPECT_EQ (sizeItems.getItem().isTicked, percent == 175);
    }
    EXPECT_FALSE (sizeItems.next());
}

TEST_F (WindowSizeTest, TheUsersChoiceIsKeptAcrossReopeningAndInstancesButNotInHostState)
{
    juce::MemoryBlock stateBefore;
    processor->getStateInformation (stateBefore);

    choose (150);
    expectShownAt (150);
    EXPECT_TRUE (windowSize::settingsFile().existsAsFile());

    juce::MemoryBlock stateAfter;
    processor->getStateInformation (stateAfter);
    EXPECT_EQ (stateAfter, stateBefore);

    reopen();
    expectShownAt (150);

    // Another instance of the plug-in, with an editor of its own.
    host.reset();
    closeEditor();
    processor = std::make_unique<UMA_TQ3AudioProcessor>();
    openInHostWindow();
    expectShownAt (150);

    choose (200);
    reopen();
    expectShownAt (200);
}

TEST_F (WindowSizeTest, ADamagedOrForeignSettingsFileOpensAtTheStandardSize)
{
    for (const char* content : { "", "not xml at all", "<PROPERTIES><VALUE name=\"windowSizePercent\" val=\"137\"/></PROPERTIES>",
                                 "<PROPERTIES><VALUE name=\"windowSizePercent\" val=\"-5\"/></PROPERTIES>" })
    {
        SCOPED_TRACE (content);
        ASSERT_TRUE (windowSize::settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (windowSize::settingsFile().replaceWithText (content));
        reopen();
        expectShownAt (100);
    }
}

TEST_F (WindowSizeTest, MenuIdsOutsideTheOfferedSizesChangeNothing)
{
    for (const int id : { 999, 1000, 1099, 1120, 1201, 2150, -1 })
        editor->handleFileMenuResult (id);
    expectShownAt (100);
    EXPECT_FALSE (windowSize::settingsFile().exists());
}

TEST_F (WindowSizeTest, TheHostsScaleSetsTheSizeUntilTheUserChoosesOne)
{
    editor->setScaleFactor (2.0f);
    expectShownAt (200);
    editor->setScaleFactor (1.3f);
    expectShownAt (125);
    editor->setScaleFactor (1.0f);
    expectShownAt (100);

    choose (150);
    editor->setScaleFactor (2.0f);
    expectShownAt (150);

    // The host's scale reaches a new editor too, and still loses to the user's choice.
    reopen();
    editor->setScaleFactor (1.0f);
    expectShownAt (150);
}

struct ResizeRow
{
    int fromPercent;
    int width;
    int height;
    int snappedPercent;
};

TEST_F (WindowSizeTest, AHostsResizeKeepsTheAspectRatioAndSnapsToAnOfferedSize)
{
    const ResizeRow rows[] = {
        { 100, 1600, 900, 200 },
        { 100, 1300, 700, 150 },
        { 100, 1000, 2000, 125 },
        { 200, 800, 450, 100 },
        { 200, 1400, 790, 175 },
        { 150, 5000, 5000, 200 },
        { 150, 300, 200, 100 },
        { 125, 1020, 560, 125 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.fromPercent) + "% resized to " + juce::String (row.width) + " x " + juce::String (row.height));
        choose (row.fromPercent);
        host->resizeTo (row.width, row.height);
        expectShownAt (row.snappedPercent);
    }
}

//==============================================================================================
class WindowSizeAtEachScale : public WindowSizeTest, public ::testing::WithParamInterface<int>
{
};

// Every control's click rectangle on the face (editor coordinates); the selectors also take
// clicks on each of their position labels.
struct ClickRow
{
    const char* control;
    juce::Rectangle<int> area;
    int selectorPosition = -1;
};

std::vector<ClickRow> clickRows()
{
    std::vector<ClickRow> rows {
        { "fileButton_", { 47, 0, 78, 33 } },
        { "presetDecButton_", { 190, 0, 32, 33 } },
        { "presetIncButton_", { 488, 0, 33, 33 } },
        { "presetMenu_", { 228, 5, 254, 19 } },
        { "abButton_", { 603, 7, 46, 26 } },
        { "abCopyButton_", { 670, 0, 67, 33 } },
        { "bypassButton_", { 750, 0, 50, 33 } },
        { "saturationOnButton_", { 28, 295, 29, 21 } },
        { "saturationAutoLevelOnButton_", { 58, 295, 28, 21 } },
        { "phaseOnButton_", { 130, 241, 33, 35 } },
        { "inputVolKnob_", { 35, 232, 49, 49 } },
        { "meqLowPeakKnob_", { 161, 96, 58, 57 } },
        { "meqMidDipKnob_", { 434, 75, 58, 57 } },
        { "meqHighPeakKnob_", { 694, 96, 58, 57 } },
        { "eqpLowBoostKnob_", { 173, 336, 58, 58 } },
        { "eqpLowAttenKnob_", { 283, 336, 58, 58 } },
        { "eqpHighBoostKnob_", { 459, 336, 58, 58 } },
        { "eqpHighBoostBandwidthKnob_", { 569, 336, 59, 58 } },
        { "eqpHighAttenKnob_", { 705, 347, 59, 58 } },
        { "outputVolKnob_", { 35, 353, 49, 49 } },
        { "meqOnButton_", { 382, 170, 36, 17 } },
        { "eqpOnButton_", { 380, 365, 40, 22 } },
        { "aboutShowButton_", { 11, 4, 24, 24 } },
    };

    const std::pair<const char*, const uma::artwork::layout::Selector*> selectors[] = {
        { "meqLowFreqKnob_", &uma::artwork::layout::meqLowFreq },
        { "meqMidFreqKnob_", &uma::artwork::layout::meqMidFreq },
        { "meqHighFreqKnob_", &uma::artwork::layout::meqHighFreq },
        { "eqpLowFreqKnob_", &uma::artwork::layout::eqpLowFreq },
        { "eqpHighBoostFreqKnob_", &uma::artwork::layout::eqpHighBoostFreq },
        { "eqpHighAttenFreqKnob_", &uma::artwork::layout::eqpHighAttenFreq },
    };
    for (const auto& [name, selector] : selectors)
    {
        // The knob body, where drags start.
        rows.push_back ({ name, selector->imageArea.translated (selector->bounds.getX(), selector->bounds.getY())
                                    .reduced (selector->imageArea.getWidth() / 3, selector->imageArea.getHeight() / 3) });
        for (int position = 0; position < selector->positions(); ++position)
            rows.push_back ({ name, selector->labelOnFace (position).toNearestInt(), position });
    }
    return rows;
}

TEST_P (WindowSizeAtEachScale, EveryClickRectangleTakesThePressWhereItIsDrawn)
{
    const int percent = GetParam();
    choose (percent);
    const auto scale = windowSize::scaleOf (percent);

    // The face follows the processor on the editor's timer; here only the clicks count.
    editor->stopTimer();
    PressRecorder recorder;
    editor->addMouseListener (&recorder, true);
    for (const auto& row : clickRows())
    {
        SCOPED_TRACE (juce::String (row.control) + " at " + row.area.toString());
        auto& target = control<juce::Component> (row.control);
        if (row.selectorPosition >= 0)
            dynamic_cast<juce::Slider&> (target).setValue (row.selectorPosition == 0 ? 1.0 : 0.0, juce::dontSendNotification);

        // The middle of the rectangle, and its corners one face pixel in: where the window
        // shows them at this size.
        const auto inner = row.area.reduced (1);
        for (const auto point : { row.area.getCentre(), inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(),
                                  inner.getBottomRight() })
        {
            // The first window pixel within that face pixel, where a pointer can be.
            const juce::Point<float> inWindow { std::ceil (static_cast<float> (point.x) * scale),
                                                std::ceil (static_cast<float> (point.y) * scale) };
            auto* hit = host->getComponentAt (inWindow);
            EXPECT_TRUE (hit == &target || (hit != nullptr && target.isParentOf (hit)))
                << "at " << point.toString() << " hit " << (hit == nullptr ? juce::String ("nothing") : hit->getName());
        }

        recorder.pressed = nullptr;
        const auto centre = row.area.getCentre();
        host->clickAt ((centre.toFloat() * scale).toInt());
        ASSERT_EQ (recorder.pressed, &target);
        const auto expected = (centre - target.getPosition()).toFloat();
        EXPECT_NEAR (recorder.position.x, expected.x, 1.0f);
        EXPECT_NEAR (recorder.position.y, expected.y, 1.0f);

        if (row.selectorPosition >= 0)
        {
            auto& knob = dynamic_cast<OrvaneUmaKnob&> (target);
            EXPECT_DOUBLE_EQ (knob.getValue(), row.selectorPosition * knob.getInterval());
        }
        closeWhatTheClickOpened();
    }
    editor->removeMouseListener (&recorder);
}

TEST_P (WindowSizeAtEachScale, KnobsTurnAsFarForTheSameDragOnTheFace)
{
    auto& knob = control<OrvaneKnob> ("meqLowPeakKnob_");
    // Drags the knob 40 face pixels upward, in window pixels at the size shown.
    const auto turnAt = [&] (int percent)
    {
        choose (percent);
        knob.setValue (0.0, juce::dontSendNotification);
        host->dragAt (knob.getBounds().getCentre(), { 0, -40 }, windowSize::scaleOf (percent));
        return knob.getValue();
    };

    const auto atStandardSize = turnAt (100);
    EXPECT_GT (atStandardSize, 0.05);
    EXPECT_NEAR (turnAt (GetParam()), atStandardSize, 0.01);
}

TEST_P (WindowSizeAtEachScale, PanelsOpenOverTheFaceAndTakeTheirClicks)
{
    const int percent = GetParam();
    choose (percent);
    const auto scale = windowSize::scaleOf (percent);
    auto toWindow = [&] (juce::Component& c, juce::Point<int> local)
    {
        return host->getLocalPoint (&c, local.toFloat()).toInt();
    };

    // The message panel, shown as the manual cannot be written: its "OK" button closes it.
    blockUserManualFolder();
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::userManualItem);
    auto& alert = control<OrvaneAlertComponent> ("alert_");
    ASSERT_TRUE (alert.isVisible());
    EXPECT_EQ (host->getLocalArea (&alert, alert.getLocalBounds()).getWidth(), juce::roundToInt (486 * scale));
    auto& ok = requireChild<juce::Button> (alert, "OK");
    host->clickAt (toWindow (ok, ok.getLocalBounds().getCentre()));
    EXPECT_FALSE (alert.isVisible());

    // The about panel closes on a click anywhere on it.
    host->clickAt (toWindow (*editor, { 23, 16 }));
    auto& about = control<OrvaneSplashScreen> ("aboutContainer_");
    ASSERT_TRUE (about.isVisible());
    host->clickAt (toWindow (about, { 300, 200 }));
    EXPECT_FALSE (about.isVisible());

    // The save browser: a name typed into its text field, then "CANCEL".
    editor->handleFileMenuResult (UMA_TQ3AudioProcessorEditor::savePresetAsItem);
    auto& browser = control<OrvaneUmaTQ3PresetBrowser> ("savePresetBrowser_");
    ASSERT_TRUE (browser.isVisible());
    juce::TextEditor* nameBox = nullptr;
    for (auto* c : browser.getChildren())
        if (auto* files = dynamic_cast<juce::FileBrowserComponent*> (c))
            for (auto* part : files->getChildren())
                if (auto* text = dynamic_cast<juce::TextEditor*> (part))
                    nameBox = text;
    ASSERT_NE (nameBox, nullptr);
    host->clickAt (toWindow (*nameBox, nameBox->getLocalBounds().getCentre()));
    EXPECT_TRUE (nameBox->hasKeyboardFocus (false));
    host->getPeer()->handleKeyPress (juce::KeyPress ('L', {}, 'L'));
    EXPECT_EQ (nameBox->getText(), "L");

    auto& cancel = requireChild<juce::Button> (browser, "CANCEL");
    host->clickAt (toWindow (cancel, cancel.getLocalBounds().getCentre()));
    EXPECT_FALSE (browser.isVisible());
}

TEST_P (WindowSizeAtEachScale, MenusOpenAtTheSizeOfTheFace)
{
    focusWindow();
    const auto menuWidthAt = [this] (int percent)
    {
        choose (percent);
        const int before = juce::Desktop::getInstance().getNumComponents();
        click (control<juce::Button> ("fileButton_"));
        runMessages (100);
        int width = 0;
        auto& desktop = juce::Desktop::getInstance();
        if (desktop.getNumComponents() > before)
            width = desktop.getComponent (desktop.getNumComponents() - 1)->getScreenBounds().getWidth();
        juce::PopupMenu::dismissAllActiveMenus();
        runMessages (50);
        return width;
    };

    const int standard = menuWidthAt (100);
    ASSERT_GT (standard, 0);
    EXPECT_NEAR (menuWidthAt (GetParam()), standard * windowSize::scaleOf (GetParam()), 0.1 * standard);
}

// The image controls with the artwork they draw, its frame count and where inside the
// control the frame goes (null: the whole control).
struct ArtworkRow
{
    const char* control;
    const char* artwork;
    int frames;
    const uma::artwork::layout::Selector* selector = nullptr;
};

const ArtworkRow artworkRows[] = {
    { "fileButton_", "file_button", 2 },
    { "presetDecButton_", "preset_previous_button", 2 },
    { "presetIncButton_", "preset_next_button", 2 },
    { "abButton_", "ab_switch", 2 },
    { "abCopyButton_", "ab_copy_a_to_b", 2 },
    { "bypassButton_", "power_switch", 2 },
    { "saturationOnButton_", "saturation_on_button", 2 },
    { "saturationAutoLevelOnButton_", "saturation_auto_button", 2 },
    { "phaseOnButton_", "phase_button", 2 },
    { "inputVolKnob_", "knob_red_49", 101 },
    { "meqLowPeakKnob_", "knob_white_58x57", 101 },
    { "meqMidDipKnob_", "knob_white_58x57", 101 },
    { "meqHighPeakKnob_", "knob_white_58x57", 101 },
    { "eqpLowBoostKnob_", "knob_teal_58", 101 },
    { "eqpLowAttenKnob_", "knob_teal_58", 101 },
    { "eqpHighBoostKnob_", "knob_red_58", 101 },
    { "eqpHighBoostBandwidthKnob_", "knob_red_59", 101 },
    { "eqpHighAttenKnob_", "knob_red_59", 101 },
    { "outputVolKnob_", "knob_red_49", 101 },
    { "meqLowFreqKnob_", "selector_meq_low_freq", 5, &uma::artwork::layout::meqLowFreq },
    { "meqMidFreqKnob_", "selector_meq_mid_freq", 11, &uma::artwork::layout::meqMidFreq },
    { "meqHighFreqKnob_", "selector_meq_high_freq", 5, &uma::artwork::layout::meqHighFreq },
    { "eqpLowFreqKnob_", "selector_eqp_low_freq", 4, &uma::artwork::layout::eqpLowFreq },
    { "eqpHighBoostFreqKnob_", "selector_eqp_high_boost_freq", 7, &uma::artwork::layout::eqpHighBoostFreq },
    { "eqpHighAttenFreqKnob_", "selector_eqp_high_atten_freq", 3, &uma::artwork::layout::eqpHighAttenFreq },
    { "meqOnButton_", "lamp_switch_meq", 2 },
    { "eqpOnButton_", "lamp_switch_eqp", 2 },
};

// At 100 % the face is the standard artwork and at 200 % the double artwork, pixel for
// pixel: the background, and every control's first frame in its place.
// The sizes drawn unscaled from the embedded artwork; in between, the double artwork is
// scaled down.
class WindowSizeAtEmbeddedResolution : public WindowSizeAtEachScale
{
};

TEST_P (WindowSizeAtEmbeddedResolution, TheFaceIsTheEmbeddedArtworkPixelForPixel)
{
    const int percent = GetParam();

    choose (percent);
    const int scale = percent / 100;
    const auto pick = [scale] (const ScaledArtwork& artwork)
    { return scale == 2 ? artwork.doubleImage() : artwork.standardImage(); };

    auto expected = pick (embeddedArtwork ("face_background")).createCopy();
    ASSERT_EQ (expected.getWidth(), 800 * scale);
    {
        juce::Graphics g (expected);
        for (const auto& row : artworkRows)
        {
            SCOPED_TRACE (row.control);
            // Every control at its first frame: knobs and selectors at 0, switches off.
            if (auto* knob = dynamic_cast<juce::Slider*> (&control<juce::Component> (row.control)))
                knob->setValue (0.0, juce::dontSendNotification);
            if (auto* button = dynamic_cast<juce::Button*> (&control<juce::Component> (row.control)))
                button->setToggleState (false, juce::dontSendNotification);

            const auto strip = pick (embeddedArtwork (row.artwork));
            ASSERT_TRUE (strip.isValid());
            const auto bounds = control<juce::Component> (row.control).getBounds();
            const auto area = row.selector == nullptr ? bounds : row.selector->imageArea.translated (bounds.getX(), bounds.getY());
            g.drawImage (strip, area.getX() * scale, area.getY() * scale, area.getWidth() * scale, area.getHeight() * scale,
                         0, 0, strip.getWidth(), strip.getHeight() / row.frames);
        }
    }

    const auto shown = snapshot();
    ASSERT_EQ (shown.getWidth(), 800 * scale);
    ASSERT_EQ (shown.getHeight(), 450 * scale);
    // The preset name is text, not artwork. The two saturation buttons are one pixel wider or
    // narrower than their images, so they are drawn resampled at every size: rounding may
    // differ by one step there.
    const auto nameField = control<juce::Component> ("presetMenu_").getBounds() * scale;
    const auto resampled = control<juce::Component> ("saturationOnButton_").getBounds().getUnion (control<juce::Component> ("saturationAutoLevelOnButton_").getBounds()) * scale;
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1
               && std::abs (a.getBlue() - b.getBlue()) <= 1 && a.getAlpha() == b.getAlpha();
    };
    int differing = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
        {
            const auto pixel = shown.getPixelAt (x, y);
            const auto wanted = expected.getPixelAt (x, y);
            if (! nameField.contains (x, y) && pixel != wanted && ! (resampled.contains (x, y) && near (pixel, wanted)))
                ++differing;
        }
    EXPECT_EQ (differing, 0);
}

INSTANTIATE_TEST_SUITE_P (Sizes, WindowSizeAtEachScale, ::testing::Values (100, 150, 200), percentName);
INSTANTIATE_TEST_SUITE_P (Sizes, WindowSizeAtEmbeddedResolution, ::testing::Values (100, 200), percentName);
} // namespace
