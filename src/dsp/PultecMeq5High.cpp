/*
 * Maps the amount linearly onto the 10000 ohm potentiometer around the resonator picked by
 * position and rate band, then builds the peak prototype with the 5100 ohm load. Five positions
 * and three thresholds give bands 0 ... 3, one per factor in each row.
 */
#include "dsp/PultecMeq5High.h"

#include "dsp/ControlValue.h"

#include <iterator>

namespace
{
constexpr ResonatorStep<4> steps[] = {
    { 0.625, 18.016e-9, { 1.0, 1.0, 1.0, 1.0 } },      // 1.5 kHz
    { 0.625, 10.086e-9, { 1.0, 1.0, 1.0, 1.0 } },      // 2 kHz
    { 0.625, 3.9e-9, { 1.126, 1.126, 1.136, 1.145 } }, // 3 kHz
    { 0.477, 3.3e-9, { 0.952, 0.962, 1.0, 1.01 } },    // 4 kHz
    { 0.477, 2e-9, { 0.97, 0.99, 1.04, 1.057 } },      // 5 kHz
};
constexpr float bandThresholds[] = { 46000.0f, 68100.0f, 136200.0f };
constexpr double loadResistance = 5100.0;
constexpr float potentiometer = 10000.0f;
} // namespace

PultecMeq5High::PultecMeq5High() : MidRangeSection (static_cast<int> (std::size (steps)), bandThresholds) {}

SectionElements PultecMeq5High::elements() const
{
    // Amount 0.3 gives 3000 ohm bridged and 7000 ohm in series.
    const float a = clampToUnit (amount);
    return resonator (steps[position() - 1], rateBand(), a * potentiometer, (1.0f - a) * potentiometer);
}

AnalogPrototype<2> PultecMeq5High::analogPrototype() const
{
    return peakPrototype (loadResistance, elements());
}
