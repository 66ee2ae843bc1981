/*
 * Builds the dip's second-order prototype: the amount, through a mirrored taper, splits the 2500
 * ohm potentiometer, and the resonator row for the position has only its capacitance scaled by the
 * rate band's factor, over eleven positions and bands 0 ... 3.
 */
#include "dsp/PultecMeq5Mid.h"

#include "dsp/AudioTaper.h"
#include "dsp/ControlValue.h"

#include <iterator>

namespace
{
constexpr ResonatorStep<4> steps[] = {
    { 0.42, 1.515e-6, { 1.0, 1.0, 1.0, 1.0 } },         // 0.2 kHz
    { 0.277, 1.008e-6, { 1.0, 1.0, 1.0, 1.0 } },        // 0.3 kHz
    { 0.145, 0.7032e-6, { 1.0, 1.0, 1.0, 1.0 } },       // 0.5 kHz
    { 0.145, 0.33e-6, { 1.08, 1.082, 1.082, 1.082 } },  // 0.7 kHz
    { 0.1, 0.25432e-6, { 1.0, 1.0, 1.0, 1.0 } },        // 1 kHz
    { 0.061, 0.18394e-6, { 1.0, 1.0, 1.0, 1.0 } },      // 1.5 kHz
    { 0.034, 0.17e-6, { 1.082, 1.082, 1.083, 1.083 } }, // 2 kHz
    { 0.034, 0.06e-6, { 1.348, 1.348, 1.372, 1.372 } }, // 3 kHz
    { 0.034, 0.03e-6, { 1.468, 1.48, 1.54, 1.54 } },    // 4 kHz
    { 0.034, 0.016e-6, { 1.7, 1.72, 1.83, 1.86 } },     // 5 kHz
    { 0.034, 0.01e-6, { 1.274, 1.312, 1.47, 1.515 } },  // 7 kHz
};
constexpr float bandThresholds[] = { 46000.0f, 68100.0f, 136200.0f };
constexpr float potentiometer = 2500.0f;
constexpr double seriesResistor = 510.0;
constexpr double resonatorResistor = 270.0;
} // namespace

PultecMeq5Mid::PultecMeq5Mid() : MidRangeSection (static_cast<int> (std::size (steps)), bandThresholds) {}

SectionElements PultecMeq5Mid::elements() const
{
    // Mirrored logarithmic law: the dip grows quickly over the first part of the control.
    const float o = 1.0f - audioTaper (1.0f - clampToUnit (amount));
    // The two parts always add up to 2500 ohm.
    return resonator (steps[position() - 1], rateBand(), o * potentiometer, (1.0f - o) * potentiometer);
}

AnalogPrototype<2> PultecMeq5Mid::analogPrototype() const
{
    const SectionElements e = elements();
    const double L = e.inductance;
    const double C = e.capacitance;
    const double u = e.bridgedResistance;
    const double w = e.seriesResistance;
    const double r = resonatorResistor;
    const double s = seriesResistor;
    // The denominator comes first, as in AnalogPrototype. With u = 0 both sides share the factor 1
    // + C r p + C L p², leaving the flat gain w / (w + s); with w = 0 the gain at resonance is r u
    // / (r u + s u + r s) = 675000 / 2087700 ≈ 0.32, against 2500 / 3010 ≈ 0.83 away from it.
    return { { u + w + s, C * (u * w + r * (u + w) + s * u + r * s), C * L * (u + w + s) },
             { u + w, C * (u * w + r * (u + w)), C * L * (u + w) } };
}
