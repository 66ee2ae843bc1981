#pragma once

#include "ChildComponents.h"
#include "FreshPresetFolder.h"
#include "MessageLoop.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

namespace windowtest
{
using namespace uma::test;

// A left-button press and release at a point of the component, delivered straight to it.
void pressAndRelease (juce::Component& component, juce::Point<int> at);

// Parameter access through the index-based interface the host and the editor use.
float value (UMA_TQ3AudioProcessor& processor, int index);
void setValue (UMA_TQ3AudioProcessor& processor, int index, float newValue);

// What the host hears of: every parameter notification, in order.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        changes.push_back ({ index, newValue });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};

// Writes a preset file below the preset folder holding the defaults with `values` applied;
// `presetVersion` replaces the version the plug-in writes.
void writePreset (const juce::String& relativePath, const std::map<int, float>& values,
                  const juce::String& presetVersion = "1.0");

// Whether the component's snapshot equals frame `frame` of an image of `frames` vertically
// stacked frames drawn scaled over the whole component.
bool showsFrame (juce::Component& component, const juce::Image& image, int frames, int frame);

// While it lives, a script named xdg-open comes first on PATH, so documents that the editor
// hands to the desktop's default application reach this stand-in, which only records the
// argument it got, instead of a real viewer.
class StandInOpener
{
public:
    StandInOpener();
    ~StandInOpener();

    // The arguments received so far, one per opened document, in order.
    juce::StringArray openedDocuments() const;
    // Runs the message loop until a document was opened (the opener runs as its own process).
    bool waitForDocument();

private:
    juce::File folder;
    juce::File record;
    juce::String originalPath;
};

// Makes the user manual's folder impossible to create (a file takes its name), so no manual
// can be written; returns the manual's place.
juce::File blockUserManualFolder();

// A processor and its editor, the editor on the (virtual) desktop as a host window holds it.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the editor (on the desktop) for the processor as it stands.
    void openEditor();
    void closeEditor();
    // One timer tick, as the editor's 50 ms timer delivers it.
    void tick();
    // Menus close themselves while no component of the process has the keyboard focus,
    // which nothing hands out on a desktop without a window manager.
    void focusWindow();

    template <typename ComponentType>
    ComponentType& control (const juce::String& name)
    {
        return requireChild<ComponentType> (*editor, name);
    }

    juce::String shownPresetName();

    std::unique_ptr<UMA_TQ3AudioProcessor> processor;
    std::unique_ptr<UMA_TQ3AudioProcessorEditor> editor;
    HostRecorder host;
};
} // namespace windowtest
