/*
 * Builds the alert and the save-mode preset browser inside a desktop window that uses the editor's
 * look. It then steps them through their states and saves a snapshot at each one: two alert kinds,
 * the browser list, the new-folder prompt, its "already exists" alert and the overwrite question.
 * Each step is driven by direct calls and button clicks. Where a timer or the list's background
 * thread must act before painting, the message loop is run first.
 */
#include "PanelTestSupport.h"

#include "editor/OrvaneUmaTQ3PresetMenu.h"
#include "panels/OrvaneAlertComponent.h"
#include "panels/OrvaneUmaTQ3PresetBrowser.h"
#include "processor/PluginProcessor.h"

using namespace paneltest;
using Kind = OrvaneAlertComponent::Kind;
using panelArtwork::Icon;

// Renders the panels as the editor shows them, for looking at: set UMA_SNAPSHOT_DIR to
// a folder to receive the PNG files. Without it the panels are still built and painted.
TEST (PanelSnapshot, RendersTheAlertTheBrowserAndItsPrompts)
{
    DesktopWindow window;
    // Declared after the window, so it is destroyed before it; the window's look-and-feel is reset
    // to nullptr at the end so nothing still points at this object when it goes.
    juce::LookAndFeel_V3 editorLook; // the editor's look, inherited by its panels
    window.setLookAndFeel (&editorLook);
    const auto presets = freshPresetFolder();
    presets.getChildFile ("Bass").createDirectory();
    presets.getChildFile ("Warm.ut3p").create();

    OrvaneAlertComponent alert ("alert_");
    window.addChildComponent (alert);
    alert.setBounds (158, 126, 486, 200);
    alert.setMessage ("User manual on: \"/home/user/Documents/Orvane/User Manuals/UMA-TQ3 Manual.pdf\" is not available.");
    alert.showAlert (Kind::oneButton, Icon::sadFace);
    saveSnapshotIfAsked (alert, "alert_manual.png");
    alert.setMessage ("Are you sure you want to overwrite \"Warm.ut3p\"?");
    alert.showAlert (Kind::twoButtons, Icon::warning);
    saveSnapshotIfAsked (alert, "alert_overwrite.png");
    alert.hideAlert();

    UMA_TQ3AudioProcessor processor;
    OrvaneUmaTQ3PresetMenu presetMenu ("presetMenu_");
    presetMenu.setRootFolder (presets.getFullPathName());
    OrvaneUmaTQ3PresetBrowser browser ("savePresetBrowser_", "Save", presets, "*.ut3p", &processor, presetMenu.saverFor (processor));
    window.addChildComponent (browser);
    browser.setBounds (0, 0, 800, 450);
    browser.showBrowser();
    auto& list = requireChild<juce::FileBrowserComponent> (browser, "fileBrowser_");
    list.setFileName ("Warm");
    runMessages (600); // the list is read by a background thread
    saveSnapshotIfAsked (window, "browser.png");

    // Typing "Bass" names the folder already made above, so clicking OK below raises the prompt's
    // own alert instead of creating a folder.
    browser.newFolderButtonClicked();
    auto& prompt = requireChild<juce::Component> (browser, "newFolderComponent_");
    requireChild<juce::TextEditor> (prompt, "textEditor_").setText ("Bass", true);
    // The prompt's OK button only becomes usable once its timer has seen the typed text, so the
    // loop runs until it is enabled.
    runTimersUntil ([&]
                    { return requireChild<juce::Button> (prompt, "OK").isEnabled(); });
    saveSnapshotIfAsked (window, "browser_new_folder.png");
    requireChild<juce::Button> (prompt, "OK").triggerClick();
    runPendingMessages();
    saveSnapshotIfAsked (window, "browser_new_folder_exists.png");

    EXPECT_TRUE (prompt.isVisible());
    // Dismisses the prompt's alert and then cancels the prompt, leaving the browser on top again
    // for the overwrite step.
    requireChild<juce::Button> (requireChild<juce::Component> (prompt, "alertComponent_"), "OK").triggerClick();
    requireChild<juce::Button> (prompt, "CANCEL").triggerClick();
    runPendingMessages();

    browser.actionButtonClicked(); // "Warm" exists: the overwrite question
    saveSnapshotIfAsked (window, "browser_overwrite.png");
    EXPECT_TRUE (requireChild<juce::Component> (browser, "overwriteComponent_").isVisible());

    browser.hideBrowser();
    window.setLookAndFeel (nullptr);
}
