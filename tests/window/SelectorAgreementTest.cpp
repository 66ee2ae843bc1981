// Every stepped selector, at and between its steps: the text the host shows, the frame the
// knob draws, the position the equaliser model plays and the position a saved preset holds
// are one and the same.
#include "WindowTestSupport.h"

#include "../editor/EditorTestSupport.h"
#include "controls/OrvaneUmaKnob.h"
#include "state/PatchFormat.h"

#include <cmath>
#include <limits>
#include <string>

using namespace windowtest;

namespace
{
struct Selector
{
    int parameter;
    const char* knob;
    std::vector<std::string> labels; // the texts of positions 0, 1, 2 ...
};

const Selector selectors[] = {
    { uma::meqLowFreq, "meqLowFreqKnob_", { "200 Hz", "300 Hz", "500 Hz", "700 Hz", "1000 Hz" } },
    { uma::meqMidFreq, "meqMidFreqKnob_", { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz", "7 kHz" } },
    { uma::meqHighFreq, "meqHighFreqKnob_", { "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz" } },
    { uma::eqpLowFreq, "eqpLowFreqKnob_", { "20 Hz", "30 Hz", "60 Hz", "100 Hz" } },
    { uma::eqpHighBoostFreq, "eqpHighBoostFreqKnob_", { "3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz" } },
    { uma::eqpHighAttenFreq, "eqpHighAttenFreqKnob_", { "5 kHz", "10 kHz", "20 kHz" } },
};

// The position the equaliser model behind the selector plays (0 = first).
int playedPosition (const OrvanePtc& chain, int parameter)
{
    switch (parameter)
    {
        case uma::meqLowFreq: return chain.getMeqLow().position() - 1;
        case uma::meqMidFreq: return chain.getMeqMid().position() - 1;
        case uma::meqHighFreq: return chain.getMeqHigh().position() - 1;
        case uma::eqpLowFreq: return chain.getEqp().lowFrequencyPosition() - 1;
        case uma::eqpHighBoostFreq: return chain.getEqp().highBoostPosition() - 1;
        case uma::eqpHighAttenFreq: return chain.getEqp().highAttenPosition() - 1;
        default: return -1;
    }
}

struct Case
{
    float value;
    int position; // the position every view must show
};

// Each step as a host sends it (k / (n - 1) in single precision) plays that step; a value
// between two steps, even just above the lower one, plays the upper one. The ends and
// values beyond them play the first and last positions. Subnormal values count as 0, as
// on the audio thread, which flushes them.
std::vector<Case> casesFor (int positions)
{
    const int last = positions - 1;
    std::vector<Case> cases { { -0.5f, 0 }, { 1.5f, last }, { std::numeric_limits<float>::denorm_min(), 0 } };
    for (int k = 0; k <= last; ++k)
    {
        const float step = static_cast<float> (k) / static_cast<float> (last);
        cases.push_back ({ step, k });
        if (k < last)
        {
            cases.push_back ({ k == 0 ? std::numeric_limits<float>::min() : std::nextafter (step, 1.0f), k + 1 });
            cases.push_back ({ (static_cast<float> (k) + 0.5f) / static_cast<float> (last), k + 1 });
            cases.push_back ({ std::nextafter (static_cast<float> (k + 1) / static_cast<float> (last), 0.0f), k + 1 });
        }
    }
    return cases;
}

class SelectorAgreementTest : public EditorFixture
{
};

TEST_F (SelectorAgreementTest, TextKnobFrameSoundAndSavedPresetShowTheSamePosition)
{
    processor->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer midi;
    openEditor();

    for (const auto& selector : selectors)
    {
        const int positions = static_cast<int> (selector.labels.size());
        ASSERT_EQ (uma::selectorPositions (selector.parameter), positions) << selector.knob;

        // Frame k of this strip is coloured k, so the drawn frame can be read back.
        auto& knob = control<OrvaneUmaKnob> (selector.knob);
        knob.setImage (editortest::frameCodedStrip (knob.getWidth(), knob.getHeight(), positions), positions, 0, 0,
                       knob.getWidth(), knob.getHeight());

        for (const auto& c : casesFor (positions))
        {
            SCOPED_TRACE (std::string (selector.knob) + " at " + juce::String (c.value, 9).toStdString());
            setValue (*processor, selector.parameter, c.value);
            block.clear();
            processor->processBlock (block, midi);
            tick();

            JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
            EXPECT_EQ (processor->getParameterText (selector.parameter).toStdString(),
                       selector.labels[static_cast<size_t> (c.position)]);
            JUCE_END_IGNORE_WARNINGS_GCC_LIKE
            EXPECT_EQ (editortest::frameShownAtCentre (knob), c.position);
            EXPECT_EQ (playedPosition (processor->getChain(), selector.parameter), c.position);
            const auto saved = uma::patch::valueText (selector.parameter, c.value);
            if (c.value >= 0.0f && c.value <= 1.0f)
            {
                EXPECT_EQ (saved, juce::String (c.position));
            }
            // Beyond the ends the saved value keeps its distance; read back, it plays the same end.
            EXPECT_EQ (uma::selectorPositionOf (selector.parameter, uma::patch::valueFromText (selector.parameter, saved)),
                       c.position);
        }
    }
}
} // namespace
