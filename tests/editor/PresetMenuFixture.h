#pragma once

#include "FreshPresetFolder.h"
#include "editor/OrvaneUmaTQ3PresetMenu.h"

#include <gtest/gtest.h>

namespace editortest
{
struct LabelChanges : juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++count; }
    int count = 0;
};

// A preset menu over the real preset folder, which lies in the tests' temporary home.
class PresetMenuTree : public ::testing::Test
{
protected:
    PresetMenuTree()
    {
        menu.setRootFolder (folder.getFullPathName());
        menu.setFilePattern ("*.ut3p");
        menu.addListener (&changes);
    }

    ~PresetMenuTree() override { folder.deleteRecursively(); }

    juce::File addFile (const juce::String& relativePath, const juce::String& content = "<orvanePatch/>") const
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (content);
        return file;
    }

    // The menu files of the worked example: A.ut3p and B.ut3p, and C.ut3p in sub-folder S.
    void addExampleTree() const
    {
        addFile ("B.ut3p");
        addFile ("S/C.ut3p");
        addFile ("A.ut3p");
    }

    const juce::File folder = uma::test::freshPresetFolder();
    LabelChanges changes;
    OrvaneUmaTQ3PresetMenu menu { "presetMenu_" };
};
} // namespace editortest
