#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <vector>

// Where the editor places each control on the 800 x 450 face. The face painter
// prints scales, labels and shadows around these places, and the preview puts
// the control strips onto them.
namespace uma::artwork::layout
{
inline constexpr int faceWidth = 800;
inline constexpr int faceHeight = 450;
inline constexpr int railHeight = 36;

inline const juce::Rectangle<int> aboutButton { 11, 4, 24, 24 };
inline const juce::Rectangle<int> fileButton { 47, 0, 78, 33 };
inline const juce::Rectangle<int> presetPrevious { 190, 0, 32, 33 };
inline const juce::Rectangle<int> presetName { 228, 5, 254, 19 };
inline const juce::Rectangle<int> presetNext { 488, 0, 33, 33 };
inline const juce::Rectangle<int> abSwitch { 603, 7, 46, 26 };
inline const juce::Rectangle<int> abCopy { 670, 0, 67, 33 };
inline const juce::Rectangle<int> power { 750, 0, 50, 33 };

inline const juce::Rectangle<int> saturationOn { 28, 295, 29, 21 };
inline const juce::Rectangle<int> saturationAuto { 58, 295, 28, 21 };
inline const juce::Rectangle<int> phase { 130, 241, 33, 35 };
inline const juce::Rectangle<int> meqOn { 382, 170, 36, 17 };
inline const juce::Rectangle<int> eqpOn { 380, 365, 40, 22 };

inline const juce::Rectangle<int> inputVol { 35, 232, 49, 49 };
inline const juce::Rectangle<int> outputVol { 35, 353, 49, 49 };
inline const juce::Rectangle<int> meqLowPeak { 161, 96, 58, 57 };
inline const juce::Rectangle<int> meqMidDip { 434, 75, 58, 57 };
inline const juce::Rectangle<int> meqHighPeak { 694, 96, 58, 57 };
inline const juce::Rectangle<int> eqpLowBoost { 173, 336, 58, 58 };
inline const juce::Rectangle<int> eqpLowAtten { 283, 336, 58, 58 };
inline const juce::Rectangle<int> eqpHighBoost { 459, 336, 58, 58 };
inline const juce::Rectangle<int> eqpHighBoostBandwidth { 569, 336, 59, 58 };
inline const juce::Rectangle<int> eqpHighAtten { 705, 347, 59, 58 };

// Continuous knobs turn through 300 degrees, from 7 o'clock (0) to 5 o'clock (10).
inline constexpr float knobStartAngle = -150.0f * juce::MathConstants<float>::pi / 180.0f;
inline constexpr float knobSweepAngle = 300.0f * juce::MathConstants<float>::pi / 180.0f;

inline float knobAngle (float proportion)
{
    return knobStartAngle + knobSweepAngle * proportion;
}

// A stepped selector: its bounds on the face, where its frame is drawn and the
// click rectangle of each position (both relative to the bounds), the centre of
// the knob and its reach, and the text printed for each position.
struct Selector
{
    juce::Rectangle<int> bounds;
    juce::Rectangle<int> imageArea;
    std::vector<juce::Rectangle<int>> labels;
    juce::Point<float> hub;
    float reach;
    std::vector<juce::String> texts;

    int positions() const { return static_cast<int> (labels.size()); }

    juce::Point<float> hubOnFace() const { return hub + bounds.getPosition().toFloat(); }

    juce::Point<float> hubInFrame() const { return hub - imageArea.getPosition().toFloat(); }

    juce::Rectangle<float> labelOnFace (int position) const
    {
        return labels[static_cast<size_t> (position)].translated (bounds.getX(), bounds.getY()).toFloat();
    }

    // The pointer of position p aims at the middle of that position's label.
    float pointerAngle (int position) const
    {
        const auto target = labels[static_cast<size_t> (position)].toFloat().getCentre();
        return std::atan2 (target.x - hub.x, hub.y - target.y);
    }
};

inline const Selector meqLowFreq {
    { 0, 80, 127, 118 },
    { 0, 0, 109, 118 },
    { { 79, 4, 29, 10 }, { 92, 20, 29, 10 }, { 97, 39, 30, 10 }, { 92, 60, 28, 10 }, { 79, 74, 36, 13 } },
    { 63.5f, 46.0f },
    26.0f,
    { "200", "300", "500", "700", "1000" }
};

inline const Selector meqMidFreq {
    { 273, 54, 123, 140 },
    { 0, 3, 123, 137 },
    { { 25, 79, 22, 13 }, { 10, 66, 23, 10 }, { 3, 43, 25, 10 }, { 9, 23, 24, 10 }, { 35, 7, 11, 13 }, { 55, 0, 16, 14 }, { 79, 6, 13, 13 }, { 91, 24, 12, 9 }, { 96, 44, 12, 9 }, { 92, 65, 10, 11 }, { 79, 78, 11, 13 } },
    { 59.5f, 49.5f },
    25.0f,
    { ".2", ".3", ".5", ".7", "1", "1.5", "2", "3", "4", "5", "7" }
};

inline const Selector meqHighFreq {
    { 535, 77, 132, 118 },
    { 0, 0, 132, 118 },
    { { 77, 7, 19, 10 }, { 90, 23, 13, 9 }, { 95, 43, 11, 8 }, { 90, 63, 12, 10 }, { 77, 77, 11, 13 } },
    { 53.0f, 46.5f },
    27.0f,
    { "1.5", "2", "3", "4", "5" }
};

inline const Selector eqpLowFreq {
    { 199, 218, 115, 118 },
    { 0, 5, 115, 113 },
    { { 1, 43, 22, 11 }, { 10, 22, 19, 10 }, { 26, 4, 15, 14 }, { 47, 0, 21, 14 } },
    { 54.5f, 48.5f },
    25.0f,
    { "20", "30", "60", "100" }
};

inline const Selector eqpHighBoostFreq {
    { 488, 217, 110, 119 },
    { 0, 2, 110, 117 },
    { { 6, 44, 14, 10 }, { 12, 24, 13, 9 }, { 29, 7, 9, 12 }, { 51, 0, 8, 14 }, { 72, 8, 17, 10 }, { 86, 24, 17, 10 }, { 91, 44, 18, 9 } },
    { 56.5f, 50.0f },
    27.0f,
    { "3", "4", "5", "8", "10", "12", "16" }
};

inline const Selector eqpHighAttenFreq {
    { 680, 222, 118, 122 },
    { 2, 0, 118, 122 },
    { { 25, 75, 12, 13 }, { 0, 38, 19, 10 }, { 18, 2, 19, 12 } },
    { 53.5f, 43.5f },
    27.0f,
    { "5", "10", "20" }
};
} // namespace uma::artwork::layout
