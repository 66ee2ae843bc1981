#include "WindowTestSupport.h"

#include "state/PresetFolder.h"

#include <algorithm>

using namespace windowtest;

namespace
{
class EditorPresetTest : public EditorFixture
{
protected:
    // A.ut3p and B.ut3p at the top, C.ut3p in the sub-folder S; each preset's meqMidDip tells
    // which one was loaded.
    void SetUp() override
    {
        EditorFixture::SetUp();
        writePreset ("A.ut3p", { { uma::meqMidDip, 0.25f } });
        writePreset ("B.ut3p", { { uma::meqMidDip, 0.5f } });
        writePreset ("S\\C.ut3p", { { uma::meqMidDip, 0.75f } });
    }

    // Opens the editor on preset `name` as loaded, with the name refresh done.
    void openOn (const juce::String& name)
    {
        processor->setCurrentPresetName (name);
        openEditor();
        tick();
        tick();
        tick();
    }

    void step (bool forward) { click (control<juce::Button> (forward ? "presetIncButton_" : "presetDecButton_")); }

    void expectLoaded (const juce::String& presetName, float midDip)
    {
        EXPECT_EQ (processor->getCurrentPresetName(), presetName);
        EXPECT_EQ (value (*processor, uma::meqMidDip), midDip);
        tick();
        EXPECT_DOUBLE_EQ (control<juce::Slider> ("meqMidDipKnob_").getValue(), midDip);
        EXPECT_EQ (shownPresetName(), uma::presetDisplayName (presetName));
    }

    OrvaneAlertComponent& alert() { return control<OrvaneAlertComponent> ("alert_"); }
};
} // namespace

TEST_F (EditorPresetTest, NextAndPreviousStepThroughTheTreeAndWrapAround)
{
    openOn ("A.ut3p");

    // Sub-folder presets come first: S\C.ut3p, then A.ut3p, B.ut3p.
    step (true);
    expectLoaded ("B.ut3p", 0.5f);
    step (true);
    expectLoaded ("S\\C.ut3p", 0.75f);
    step (false);
    expectLoaded ("B.ut3p", 0.5f);
    step (false);
    expectLoaded ("A.ut3p", 0.25f);
    step (false);
    expectLoaded ("S\\C.ut3p", 0.75f);
    EXPECT_FALSE (alert().isVisible());
}

// A new window shows the name at once and scans the folder on its first tick; a step taken
// before that scans first.
TEST_F (EditorPresetTest, SteppingBeforeTheFirstTickFollowsTheTree)
{
    processor->setCurrentPresetName ("A.ut3p");
    openEditor();
    EXPECT_EQ (shownPresetName(), "A");

    step (true);
    expectLoaded ("B.ut3p", 0.5f);
}

TEST_F (EditorPresetTest, SteppingTellsTheHostOfTheLoadedValues)
{
    openOn ("A.ut3p");
    host.changes.clear();
    step (true);

    EXPECT_EQ (host.changes.size(), static_cast<size_t> (uma::numParameters));
    EXPECT_TRUE (std::find (host.changes.begin(), host.changes.end(), std::make_pair (int (uma::meqMidDip), 0.5f))
                 != host.changes.end());
    EXPECT_EQ (processor->getProgramName (0), "B");
}

TEST_F (EditorPresetTest, ChoosingFromTheTreeMenuLoadsThePreset)
{
    openOn ("A.ut3p");
    auto& menu = control<OrvaneUmaTQ3PresetMenu> ("presetMenu_");
    menu.rebuildMenus();

    int idOfC = 0;
    for (int id = 1; id < menu.getNextItemId(); ++id)
        if (menu.getItemName (id - 1) == "C")
            idOfC = id;
    ASSERT_GT (idOfC, 0);

    menu.menuItemChosen (idOfC);
    expectLoaded ("S\\C.ut3p", 0.75f);
}

TEST_F (EditorPresetTest, SteppingOntoADeletedPresetGoesOnToItsNeighbours)
{
    writePreset ("D.ut3p", { { uma::meqMidDip, 1.0f } });
    openOn ("A.ut3p");
    uma::presetFolder().getChildFile ("B.ut3p").deleteFile();

    // Onto the deleted B: nothing loads, and the three refresh ticks rescan the folder.
    step (true);
    EXPECT_EQ (processor->getCurrentPresetName(), "B.ut3p");
    tick();
    tick();
    tick();
    EXPECT_EQ (shownPresetName(), "B*");

    step (true);
    expectLoaded ("D.ut3p", 1.0f);

    step (false);
    expectLoaded ("A.ut3p", 0.25f);
}

TEST_F (EditorPresetTest, WithAnEmptyFolderSteppingReloadsTheStoredPreset)
{
    freshPresetFolder();
    openOn ("Gone.ut3p");
    setValue (*processor, uma::meqMidDip, 0.125f);

    step (true);

    // Nothing to load: the values stay, and the name shows the missing preset marked.
    EXPECT_EQ (processor->getCurrentPresetName(), "Gone.ut3p");
    EXPECT_EQ (value (*processor, uma::meqMidDip), 0.125f);
    tick();
    EXPECT_EQ (shownPresetName(), "Gone*");
    EXPECT_FALSE (alert().isVisible());
}

TEST_F (EditorPresetTest, APresetFromANewerVersionIsLoadedAndExplained)
{
    writePreset ("Newer.ut3p", { { uma::meqMidDip, 0.625f } }, "1.1");
    openOn ("B.ut3p");
    step (true);
    ASSERT_EQ (processor->getCurrentPresetName(), "Newer.ut3p");

    EXPECT_EQ (value (*processor, uma::meqMidDip), 0.625f);
    ASSERT_TRUE (alert().isVisible());
    EXPECT_EQ (requireChild<juce::Label> (alert(), "titleText_").getText(),
               "\"Newer.ut3p\"\nwas made using a newer version of UMA-TQ3.\n"
               "To use this preset correctly, please install the newest version from: "
               "https://www.example.com/orvane/downloads");
    EXPECT_TRUE (processor->presetChanged.load());
    alert().hideAlert();
}
