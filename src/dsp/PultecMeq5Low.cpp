#include "dsp/PultecMeq5Low.h"

#include "dsp/ControlValue.h"

#include <iterator>

namespace
{
constexpr ResonatorStep<3> steps[] = {
    { 0.52, 1.23e-6, { 1.0, 1.0, 1.0 } },      // 200 Hz
    { 0.42, 0.68e-6, { 0.992, 0.99, 0.98 } },  // 300 Hz
    { 0.2, 0.47e-6, { 1.082, 1.082, 1.072 } }, // 500 Hz
    { 0.2, 0.22e-6, { 1.172, 1.172, 1.156 } }, // 700 Hz
    { 0.12, 0.22e-6, { 0.97, 0.962, 0.962 } }, // 1000 Hz
};
constexpr float bandThresholds[] = { 46000.0f, 68100.0f };
constexpr double loadResistance = 1000.0;
constexpr float potentiometer = 2500.0f;
} // namespace

PultecMeq5Low::PultecMeq5Low() : MidRangeSection (static_cast<int> (std::size (steps)), bandThresholds) {}

SectionElements PultecMeq5Low::elements() const
{
    // The chain may write the field directly; a negative amount would make the
    // network unstable.
    const float a = clampToUnit (amount);
    return resonator (steps[position() - 1], rateBand(), a * potentiometer, (1.0f - a) * potentiometer);
}

AnalogPrototype<2> PultecMeq5Low::analogPrototype() const
{
    return peakPrototype (loadResistance, elements());
}
